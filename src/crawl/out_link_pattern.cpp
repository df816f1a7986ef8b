/*
 * Turns the typed text into a wildcard line: "shop" is appended as "*shop*", while "abc" adds
 * nothing.
 */
#include "crawl/out_link_pattern.h"

#include "ui/main_screen.h"

namespace tarnwick {

void AppendOutLinkPattern(MainScreen& screen, ListBox& patterns) {
    const QString text = screen.txtOutLinkEdit.text();
    // 1.
    if (text.size() < 4) return;
    // 2.
    patterns.append(u'*' + text + u'*');
    patterns.repaint();
}

}  // namespace tarnwick
