#include "ui/qt/list_box_model.h"

namespace tarnwick {

ListBoxModel::ListBoxModel(const ListBox& list, QObject* parent)
    : QAbstractListModel(parent),
      list_(list),
      shownRows_(list.count()),
      shownClears_(list.clearCount()) {}

void ListBoxModel::refresh() {
    const int32_t rows = list_.count();
    if (list_.clearCount() == shownClears_ && rows >= shownRows_) {
        if (rows == shownRows_) return;
        beginInsertRows(QModelIndex(), shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
        return;
    }
    beginResetModel();
    shownRows_ = rows;
    shownClears_ = list_.clearCount();
    endResetModel();
}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return list_.line(index.row());
}

}  // namespace tarnwick
