/*
 * Connects the window's controls to the crawl and scope actions: buttons and check boxes act on a
 * click, text boxes on losing the focus. The handlers hold the screen by reference, so it must
 * outlive them.
 */
#include "crawl/crawl_events.h"

#include "crawl/crawl_all.h"
#include "crawl/crawl_one.h"
#include "crawl/go_to.h"
#include "crawl/re_crawl.h"
#include "crawl/scope_actions.h"
#include "ui/main_screen.h"

namespace tarnwick {

void BindCrawlEvents(MainScreen& screen) {
    // The crawl commands.
    screen.cmdInit.onClick = [&screen] { GoTo(screen); };
    screen.cmdCrawlOne.onClick = [&screen] { CrawlOne(screen); };
    // The returned outcome is dropped: CrawlAll has already reported an engine failure to the
    // user.
    screen.cmdWholeWeb.onClick = [&screen] { CrawlAll(screen); };
    screen.cmdReCrawl.onClick = [&screen] { ReCrawl(screen); };

    // The scope actions.
    screen.txtAddURL.onLostFocus = [&screen] { AddUrl(screen); };
    // Also runs when the box is left empty; Avoid ignores patterns shorter than two characters.
    screen.txtAvoid.onLostFocus = [&screen] { Avoid(screen); };
    screen.txtMustMatch.onLostFocus = [&screen] { MustMatch(screen); };
    screen.cmdIsRef.onClick = [&screen] { Reference(screen); };
    screen.cmdIgnore.onClick = [&screen] { Ignore(screen); };
    screen.cmdClearOutLists.onClick = [&screen] { Clear(screen); };
    screen.cmdSkipQ.onClick = [&screen] { Skip(screen); };
    screen.chkCache.onClick = [&screen] { FromCache(screen); };
    screen.chkQuery.onClick = [&screen] { NoQuerys(screen); };
}

}  // namespace tarnwick
