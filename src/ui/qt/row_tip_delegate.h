#pragma once

#include <QStyledItemDelegate>

namespace tarnwick {

// The tooltip of a list's row: the row's whole text when it does not fit the list's width,
// then what the model tells of the row (for a link, the page it was found on). A row that
// fits and has nothing more to tell shows the list's own tooltip.
class RowTipDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// The tip of a row of `text`: the text unless it fits, and the row's facts, one to a line.
QString RowToolTip(const QString& text, bool fits, const QString& facts);

}  // namespace tarnwick
