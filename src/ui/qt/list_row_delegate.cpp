/*
 * Paints the rows of a list, works out their height and answers tooltip requests for them.
 * Painting takes a row's display text from the model, has it shortened and laid out through a
 * small cache, and draws the result inside the style's margins. Tooltips skip that cache: they
 * measure the whole text against the list's width and add what the model gives under the tooltip
 * role.
 */
#include "ui/qt/list_row_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QTransform>

#include "ui/qt/row_text.h"

namespace tarnwick {

namespace {

// The room the style keeps on both sides of an item's text.
int TextMargin(const QWidget* widget) {
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

// Whether the row's text shows whole between the row's left edge and the list's right edge.
bool TextFits(const QAbstractItemView& view, const QStyleOptionViewItem& option,
              const QString& text) {
    // Both margins come off: a viewport 200 pixels wide, a row starting at 0 and a margin of 3
    // leave 194 for the text.
    const int room = view.viewport()->width() - option.rect.left() - 2 * TextMargin(&view);
    return option.fontMetrics.horizontalAdvance(text) <= room;
}

}  // namespace

// An empty result means there is nothing to add, which helpEvent() takes as no tip of its own.
QString RowToolTip(const QString& text, bool fits, const QString& facts) {
    QStringList lines;
    if (!fits) lines.append(text);
    if (!facts.isEmpty()) lines.append(facts);
    return lines.join(u'\n');
}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QStyle::State state = option.state;
    QPalette::ColorGroup group = QPalette::Disabled;
    if (state & QStyle::State_Enabled)
        group = (state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
    const bool selected = (state & QStyle::State_Selected) != 0;
    if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));

    const int margin = TextMargin(option.widget);
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    const QStaticText& shown = laidOut(index.data(Qt::DisplayRole).toString(), option.fontMetrics,
                                       option.font, textRect.width());
    // The font, pen and clip last only until restore(), so the focus frame below can cover the
    // whole row, margins included.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(textRect);
    // Centres the line: in a row 19 pixels high, a font 16 high starts 1 pixel down.
    const int top = textRect.top() + (textRect.height() - option.fontMetrics.height()) / 2;
    painter->drawStaticText(QPoint(textRect.left(), top), shown);
    painter->restore();

    if (state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        const QStyle* style =
            option.widget != nullptr ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

// The reference points into the cache, so use it before the next call, which may clear or regrow
// the hash.
const QStaticText& ListRowDelegate::laidOut(const QString& text, const QFontMetrics& metrics,
                                            const QFont& font, int width) const {
    constexpr qsizetype Kept = 256;  // more rows than any list shows at once
    const QString cut = RowTextCut(text, width);
    // A layout made for another width does not count; its entry is overwritten below.
    if (auto found = laidOut_.constFind(cut); found != laidOut_.constEnd() && found->width == width)
        return found->text;
    if (laidOut_.size() >= Kept) laidOut_.clear();
    LaidOutRow& row = laidOut_[cut];
    row.width = width;
    row.text.setTextFormat(Qt::PlainText);
    row.text.setText(ShownRowText(cut, metrics, width));
    // Prepared with the font paint() sets, so that drawing need not lay the text out again.
    row.text.prepare(QTransform(), font);
    return row.text;
}

// MakeList() gives every row this fixed height; the margin is added once, not above and below.
int ListRowDelegate::RowHeight(const QWidget& view) {
    return view.fontMetrics().height() + TextMargin(&view);
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // As wide as the list (a row is cut at its edge), as high as a line and its margins.
    const int margin = TextMargin(option.widget);
    return {2 * margin, option.fontMetrics.height() + margin};
}

bool ListRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || view == nullptr || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString tip =
        RowToolTip(text, TextFits(*view, option, text), index.data(Qt::ToolTipRole).toString());
    // Returning false leaves the event unhandled, so the list's own tooltip can show.
    if (tip.isEmpty()) return false;
    QToolTip::showText(event->globalPos(), tip, view->viewport(), view->visualRect(index));
    return true;
}

}  // namespace tarnwick
