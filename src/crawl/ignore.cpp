/*
 * Adds the typed outbound-link pattern to lstIgnore, whose lines GoTo sends on.
 */
#include "crawl/out_link_pattern.h"
#include "crawl/scope_actions.h"
#include "ui/main_screen.h"

namespace tarnwick {

void Ignore(MainScreen& screen) { AppendOutLinkPattern(screen, screen.lstIgnore); }

}  // namespace tarnwick
