#pragma once

namespace tarnwick {

class MainScreen;

// LostFocus of txtStartUrl, txtCache and txtReportPath: each writes its box's text to its key,
// changed or not.
void StoreDomain(MainScreen& screen);
void StoreCache(MainScreen& screen);
// Writes "Report", then enables both writer buttons for a path of more than 4 characters and
// disables both otherwise.
void StoreReportPath(MainScreen& screen);

// KeyPress of txtStartUrl: Enter (13) is cancelled, the domain stored, and GoTo clicked.
// Every other key passes to the box unchanged.
void StartUrlKeyPress(MainScreen& screen, int& keyAscii);

}  // namespace tarnwick
