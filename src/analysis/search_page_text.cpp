/*
 * Looks for the search text in the head and body of the current page, adds a line to the found
 * list for each part that holds it, then shows the list's new count. The short form lower-cases
 * both parts itself; the full one takes them ready made and can reuse hits found earlier.
 */
#include "analysis/search_page_text.h"

#include "analysis/lowered_page.h"
#include "analysis/page_findings.h"
#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

void ListHit(MainScreen& screen, const QString& text, const QString& partName) {
    screen.lstFound.append(text + QStringLiteral(" in ") + screen.Spider1.PageUrl() + u' ' +
                           partName);
}

}  // namespace

void SearchPageText(MainScreen& screen) {
    if (screen.txtSearch.text().isEmpty()) return;  // nothing to lower-case for
    SearchPageText(screen, LowerCase(screen.PageHead), LowerCase(screen.PageBody));
}

void SearchPageText(MainScreen& screen, QStringView lowerHead, QStringView lowerBody,
                    const PreparedPage* prepared) {
    // 1.
    const QString& text = screen.txtSearch.text();
    // An empty search text leaves the list and the count as they are.
    if (text.isEmpty()) return;

    // 2. to 4. The worker's hits when it searched for this very text.
    const SearchHits hits =
        prepared != nullptr && prepared->settings.search == text
            ? prepared->hits
            : FindSearchText(text, screen.PageHead, screen.PageBody, lowerHead, lowerBody);
    // A page with the text in both parts gives two lines, head first, so the count is of lines,
    // not pages.
    if (hits.head) ListHit(screen, text, QStringLiteral("Head"));
    if (hits.body) ListHit(screen, text, QStringLiteral("Body"));

    // 5.
    screen.txtStringCnt.setText(DecimalText(screen.lstFound.count()));
    screen.lstFound.repaint();
    screen.txtStringCnt.repaint();
}

}  // namespace tarnwick
