/*
 * Feeds a list's lines to a Qt item view straight from the list, while the row count it reports is
 * a remembered one that moves in refresh(). There the list's counters of clears and of lines lost
 * at the front are compared with the values last shown, to choose between removing, inserting and
 * resetting.
 */
#include "ui/qt/list_box_model.h"

namespace tarnwick {

ListBoxModel::ListBoxModel(const ListBox& list, QObject* parent)
    : QAbstractListModel(parent),
      list_(list),
      shownRows_(list.count()),
      shownClears_(list.clearCount()),
      shownRemovedFromFront_(list.removedFromFrontCount()) {}

void ListBoxModel::refresh() {
    const int32_t rows = list_.count();
    // A mirror that lost lines at its front: remove those rows, then insert the new ones.
    const uint64_t removed = list_.removedFromFrontCount() - shownRemovedFromFront_;
    // With 10 rows shown, 3 lost at the front and 5 added, the list holds 12: rows 0 to 2 go, 7
    // stay, then rows 7 to 11 are inserted below.
    if (list_.clearCount() == shownClears_ && removed > 0 &&
        removed <= static_cast<uint64_t>(shownRows_)) {
        beginRemoveRows(QModelIndex(), 0, static_cast<int>(removed) - 1);
        shownRows_ -= static_cast<int32_t>(removed);
        shownRemovedFromFront_ = list_.removedFromFrontCount();
        endRemoveRows();
    }
    if (list_.clearCount() == shownClears_ &&
        list_.removedFromFrontCount() == shownRemovedFromFront_ && rows >= shownRows_) {
        if (rows == shownRows_) return;
        beginInsertRows(QModelIndex(), shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
        return;
    }
    beginResetModel();
    shownRows_ = rows;
    shownClears_ = list_.clearCount();
    shownRemovedFromFront_ = list_.removedFromFrontCount();
    endResetModel();
}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return list_.line(index.row());
    if (role == Qt::ToolTipRole && rowTip_) return rowTip_(index.row());
    return {};
}

}  // namespace tarnwick
