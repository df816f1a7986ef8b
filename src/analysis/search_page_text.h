#pragma once

#include <QStringView>

namespace tarnwick {

class MainScreen;
struct PreparedPage;

// Step 9 of the page step: looks for the text of txtSearch in PageHead and PageBody and lists
// the hits in lstFound.
void SearchPageText(MainScreen& screen);

// The same, with PageHead and PageBody lower-cased once for the whole page step, and what the
// engine's worker prepared of the page, if anything.
void SearchPageText(MainScreen& screen, QStringView lowerHead, QStringView lowerBody,
                    const PreparedPage* prepared = nullptr);

}  // namespace tarnwick
