#include "ui/qt/layout_widgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <cmath>
#include <limits>

#include "ui/qt/line_widget.h"
#include "ui/qt/list_row_delegate.h"

namespace tarnwick {
namespace {

// Captions mark no access keys: an ampersand is shown as itself.
QString PlainCaption(QStringView caption) {
    return caption.toString().replace(u'&', QStringLiteral("&&"));
}

// Enter on a focused button clicks it, as Space does. The button stays no default button:
// Enter in a text box clicks nothing.
class EnterClicks : public QObject {
public:
    explicit EnterClicks(QPushButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        button_->click();
        return true;
    }

private:
    QPushButton* button_;
};

QWidget* MakeButton(const ControlLayout& layout, QWidget* parent) {
    auto* button = new QPushButton(PlainCaption(layout.caption), parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    new EnterClicks(button);
    return button;
}

QWidget* MakeTextBox(const ControlLayout& layout, QWidget* parent) {
    const ControlLooks& looks = layout.looks;
    if (!looks.multiLine) {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(std::numeric_limits<int>::max());  // no box is limited in length
        if (looks.alignRight) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    }
    auto* edit = new QPlainTextEdit(parent);
    edit->setTabChangesFocus(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (looks.scrollBars == ScrollBars::Both) {
        // With a horizontal scroll bar the lines run on instead of wrapping.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return edit;
}

// A list box: one column of rows of one height, without headers or grid. Rows of one height
// need no layout: a list of 100,000 lines grows and draws its visible rows at the same cost as
// one of ten.
QWidget* MakeList(QWidget* parent) {
    auto* view = new QTableView(parent);
    auto* delegate = new ListRowDelegate(view);
    view->setItemDelegate(delegate);
    view->horizontalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(ListRowDelegate::RowHeight(*view));
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    // A row too long for the list shows whole in its tooltip; a scroll bar across a list of two
    // rows would hide the second.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Arrows move through the rows; Tab and Shift+Tab leave the list, as in any list box.
    view->setTabKeyNavigation(false);
    return view;
}

// The gap between a check box or an option button and its caption, as narrow as the captions
// were fitted to: with the style's wider gap "Limit" runs under the page limit box beside it.
class NarrowCaptionGap : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* CaptionGapStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new NarrowCaptionGap;
        style->setParent(QCoreApplication::instance());  // goes with the application
    }
    return style.data();
}

QWidget* MakeLabel(const ControlLayout& layout, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(layout.caption.toString());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void ApplyLooks(const ControlLooks& looks, QWidget* widget) {
    if (!looks.font.family.isEmpty()) {
        QFont font = widget->font();
        font.setFamilies({looks.font.family.toString(), font.family()});
        // The layout is drawn at 96 dots per inch, and so are its fonts.
        font.setPixelSize(static_cast<int>(std::lround(looks.font.points * 96 / 72)));
        font.setBold(looks.font.bold);
        widget->setFont(font);
    }
    if (looks.hasColour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText,
                         QColor(looks.colour.red, looks.colour.green, looks.colour.blue));
        widget->setPalette(palette);
    }
}

}  // namespace

QRect PixelPlace(const ControlLayout& layout) {
    const TwipRect& place = layout.place;
    const int left = TwipsToPixels(place.left);
    const int top = TwipsToPixels(place.top);
    if (layout.kind != ControlKind::Line)
        return {left, top, TwipsToPixels(place.width), TwipsToPixels(place.height)};
    // A line is horizontal or vertical; its width spreads to both sides of its path.
    const int thickness = layout.looks.lineWidth;
    if (place.height == 0)
        return {left, top - thickness / 2, TwipsToPixels(place.width), thickness};
    return {left - thickness / 2, top, thickness, TwipsToPixels(place.height)};
}

QWidget* MakeLayoutWidget(const ControlLayout& layout, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (layout.kind) {
        case ControlKind::CommandButton:
            widget = MakeButton(layout, parent);
            break;
        case ControlKind::TextBox:
            widget = MakeTextBox(layout, parent);
            break;
        case ControlKind::ListBox:
            widget = MakeList(parent);
            break;
        case ControlKind::CheckBox:
            widget = new QCheckBox(PlainCaption(layout.caption), parent);
            widget->setStyle(CaptionGapStyle());
            break;
        case ControlKind::OptionButton:
            widget = new QRadioButton(PlainCaption(layout.caption), parent);
            widget->setStyle(CaptionGapStyle());
            break;
        case ControlKind::Label:
            widget = MakeLabel(layout, parent);
            break;
        case ControlKind::Line:
            widget = new LineWidget(parent);
            break;
    }
    widget->setObjectName(layout.name.toString());
    widget->setToolTip(layout.toolTip.toString());
    widget->setGeometry(PixelPlace(layout));
    ApplyLooks(layout.looks, widget);
    // Labels and lines are drawn on the window itself, beneath every control that overlaps them.
    if (layout.kind == ControlKind::Label || layout.kind == ControlKind::Line) widget->lower();
    return widget;
}

}  // namespace tarnwick
