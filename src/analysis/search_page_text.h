#pragma once

namespace tarnwick {

class MainScreen;

// Step 9 of the page step: looks for the text of txtSearch in PageHead and PageBody and lists
// the hits in lstFound.
void SearchPageText(MainScreen& screen);

}  // namespace tarnwick
