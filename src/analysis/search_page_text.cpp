#include "analysis/search_page_text.h"

#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// A hit counts only when the first occurrence starts after position 1, so a text that the
// part begins with is never listed for that part.
void SearchPart(MainScreen& screen, const QString& text, QStringView part,
                const QString& partName) {
    if (Find(part, text) > 1)
        screen.lstFound.append(text + QStringLiteral(" in ") + screen.Spider1.PageUrl() + u' ' +
                               partName);
}

}  // namespace

void SearchPageText(MainScreen& screen) {
    if (screen.txtSearch.text().isEmpty()) return;  // nothing to lower-case for
    SearchPageText(screen, LowerCase(screen.PageHead), LowerCase(screen.PageBody));
}

void SearchPageText(MainScreen& screen, QStringView lowerHead, QStringView lowerBody) {
    // 1.
    const QString& text = screen.txtSearch.text();
    if (text.isEmpty()) return;

    // 2. No capital letter and no blank at either end: the search is blind to case.
    const bool blindToCase = text == TrimBlanks(LowerCase(text));
    const QStringView head = blindToCase ? lowerHead : QStringView(screen.PageHead);
    const QStringView body = blindToCase ? lowerBody : QStringView(screen.PageBody);

    // 3. and 4.
    SearchPart(screen, text, head, QStringLiteral("Head"));
    SearchPart(screen, text, body, QStringLiteral("Body"));

    // 5.
    screen.txtStringCnt.setText(DecimalText(screen.lstFound.count()));
    screen.lstFound.repaint();
    screen.txtStringCnt.repaint();
}

}  // namespace tarnwick
