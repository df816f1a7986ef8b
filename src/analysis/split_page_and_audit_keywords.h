#pragma once

#include "analysis/lowered_page.h"

namespace tarnwick {

class MainScreen;

// Step 8 of the page step: cuts the text of txtHTML into PageHead and PageBody at the first
// "<body" (in any case) and, while chkKeyMatch is checked, lists in lstProblem each meta
// keyword that the body lacks. Throws std::invalid_argument when the text has no "<body".
void SplitPageAndAuditKeywords(MainScreen& screen);

// The same, with the page step's lower-cased text of txtHTML, which the later stages share, and
// what the engine's worker prepared of that text, if anything.
void SplitPageAndAuditKeywords(MainScreen& screen, const LoweredPage& lowered,
                               const PreparedPage* prepared = nullptr);

}  // namespace tarnwick
