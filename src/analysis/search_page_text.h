#pragma once

#include <QStringView>

namespace tarnwick {

class MainScreen;

// Step 9 of the page step: looks for the text of txtSearch in PageHead and PageBody and lists
// the hits in lstFound.
void SearchPageText(MainScreen& screen);

// The same, with PageHead and PageBody lower-cased once for the whole page step.
void SearchPageText(MainScreen& screen, QStringView lowerHead, QStringView lowerBody);

}  // namespace tarnwick
