#pragma once

namespace tarnwick {

class ListBox;
class MainScreen;

// The Click of cmdPortSpidered, cmdPortOutlink, cmdPortFindUrl, cmdPortFailure and
// cmdPortProblem: the copy box gets the entries of `list` in order, one a line.
void CopyListToPortal(MainScreen& screen, const ListBox& list);

}  // namespace tarnwick
