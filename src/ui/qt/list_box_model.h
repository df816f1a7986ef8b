#pragma once

#include <QAbstractListModel>
#include <cstdint>
#include <functional>

#include "ui/list_box.h"

namespace tarnwick {

// Shows a ListBox in an item view without copying its lines: the view asks for the rows it
// draws. The model follows the list only when told to, so that the rows it announced stay
// the rows the view believes in between two refreshes.
class ListBoxModel : public QAbstractListModel {
public:
    ListBoxModel(const ListBox& list, QObject* parent);

    // Catches up with the list: a list that only lost rows at its front and grew at its end
    // since the last refresh gets those rows removed and inserted (the view keeps its scroll
    // place); any other change resets the view.
    void refresh();

    // The tooltip of each row: asked with the row's index when the view shows its tip.
    using RowTip = std::function<QString(int32_t row)>;
    void setRowTip(RowTip rowTip) { rowTip_ = std::move(rowTip); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ListBox& list_;
    RowTip rowTip_;
    int32_t shownRows_ = 0;
    uint64_t shownClears_ = 0;
    uint64_t shownRemovedFromFront_ = 0;
};

}  // namespace tarnwick
