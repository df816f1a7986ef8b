#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace tarnwick {

// Draws a list's rows and gives their tooltips. A row is one line of plain text; one too long
// for the list keeps its start and its end, with an ellipsis in its middle. Only the parts that
// can show are laid out, so that a long row costs no more to draw than a short one.
//
// The tooltip: the row's whole text when it does not fit the list's width, then what the model
// tells of the row (for a link, the page it was found on). A row that fits and has nothing
// more to tell shows the list's own tooltip.
class ListRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The height of a row in `view`: a line of its font and the style's margins.
    static int RowHeight(const QWidget& view);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // The rows drawn lately, laid out once: a list repainted during a crawl mostly draws the
    // rows it drew a frame ago.
    const QStaticText& laidOut(const QString& text, const QFontMetrics& metrics, const QFont& font,
                               int width) const;
    struct LaidOutRow {
        int width = 0;
        QStaticText text;
    };
    mutable QHash<QString, LaidOutRow> laidOut_;
};

// The tip of a row of `text`: the text unless it fits, and the row's facts, one to a line.
QString RowToolTip(const QString& text, bool fits, const QString& facts);

}  // namespace tarnwick
