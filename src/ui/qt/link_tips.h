#pragma once

#include "ui/qt/list_box_model.h"

namespace tarnwick {

class MainScreen;

// What the tooltip of each line of lstFail and lstOutbound tells beside the URL: why a failed
// link failed, and how many pages link to it, naming the first few (or the first page that
// linked, from an engine that keeps no more). Line i of either list is the
// engine's entry i as of the list's last refill. Nothing for the other lists.
ListBoxModel::RowTip LinkTip(MainScreen& screen, const ListBox& list);

}  // namespace tarnwick
