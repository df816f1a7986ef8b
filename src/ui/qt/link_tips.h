#pragma once

#include "ui/qt/list_box_model.h"

namespace tarnwick {

class MainScreen;

// The tooltip of each line of lstFail and lstOutbound: the page on which the engine found the
// link. Line i of either list is the engine's entry i as of the list's last refill. No tip for
// the other lists.
ListBoxModel::RowTip LinkTip(MainScreen& screen, const ListBox& list);

}  // namespace tarnwick
