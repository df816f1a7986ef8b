#pragma once

namespace tarnwick {

class MainScreen;

// The Click of cmdCopyExtended: the copy box gets three lines per page record, its URL, its
// keywords line and its description or snippet line.
void CopyExtendedRecords(MainScreen& screen);

}  // namespace tarnwick
