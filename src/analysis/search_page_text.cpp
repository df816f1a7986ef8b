/*
 * Decides whether a search text occurs in a page's head and body, then lists the hits on the
 * screen. FindSearchText works on plain text and touches no screen, while SearchPageText takes its
 * result and must run while the search box still holds the same text.
 */
#include "analysis/search_page_text.h"

#include <utility>

#include "analysis/record_lines.h"
#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

bool SearchReadsLowerCase(const QString& text) {
    // "cat" equals its own lower-cased, trimmed form and ignores case; "Cat" and "cat " differ
    // from it and are searched as typed.
    return !text.isEmpty() && text == TrimBlanks(LowerCase(text));
}

SearchFindings FindSearchText(const QString& text, QStringView head, QStringView body,
                              QStringView lowerHead, QStringView lowerBody) {
    if (text.isEmpty()) return {};
    // 2.
    const bool blindToCase = SearchReadsLowerCase(text);
    // 3. and 4. A text that the part begins with is never listed for that part.
    return {Find(blindToCase ? lowerHead : head, text) > 1,
            Find(blindToCase ? lowerBody : body, text) > 1};
}

void SearchPageText(MainScreen& screen, const SearchFindings& found) {
    // 1.
    const QString& text = screen.txtSearch.text();
    // The shown count stays as it was.
    if (text.isEmpty()) return;

    // 2. to 4.
    for (const auto& [hit, part] :
         {std::pair{found.head, PagePart::Head}, {found.body, PagePart::Body}})
        if (hit) screen.lstFound.append(SearchHitLine(text, screen.Spider1.PageUrl(), part));

    // 5.
    screen.txtStringCnt.setText(DecimalText(screen.lstFound.count()));
    screen.lstFound.repaint();
    screen.txtStringCnt.repaint();
}

}  // namespace tarnwick
