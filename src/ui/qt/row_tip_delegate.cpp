#include "ui/qt/row_tip_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace tarnwick {

namespace {

// Whether the row's text shows whole between the row's left edge and the list's right edge,
// with the margins the style keeps on both sides of an item's text.
bool TextFits(const QAbstractItemView& view, const QStyleOptionViewItem& option,
              const QString& text) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int room = view.viewport()->width() - option.rect.left() - 2 * margin;
    return option.fontMetrics.horizontalAdvance(text) <= room;
}

}  // namespace

QString RowToolTip(const QString& text, bool fits, const QString& facts) {
    QStringList lines;
    if (!fits) lines.append(text);
    if (!facts.isEmpty()) lines.append(facts);
    return lines.join(u'\n');
}

bool RowTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || view == nullptr || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString tip =
        RowToolTip(text, TextFits(*view, option, text), index.data(Qt::ToolTipRole).toString());
    if (tip.isEmpty()) return false;
    QToolTip::showText(event->globalPos(), tip, view->viewport(), view->visualRect(index));
    return true;
}

}  // namespace tarnwick
