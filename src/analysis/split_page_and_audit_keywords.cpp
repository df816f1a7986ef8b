#include "analysis/split_page_and_audit_keywords.h"

#include <stdexcept>

#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// Lists in lstProblem each keyword of the page's meta keywords that its body lacks; the body
// starts at `bodyStart` of the lower-cased page.
void AuditKeywords(MainScreen& screen, const QString& lowerPage, int bodyStart) {
    // 1. Too short a list, or the audit switched off: nothing changes.
    const QString keywords = LowerCase(screen.Spider1.PageKeywords());
    if (keywords.size() < 3 || !screen.chkKeyMatch.checked()) return;

    const QString body = CutFrom(lowerPage, bodyStart);

    // 2. s is where the next keyword starts; c only has to start above 1.
    int s = 1;
    int c = 3;
    // 3. A comma at position 1 counts as no comma at all: such a list is one keyword.
    while (c > 1) {
        c = Find(keywords, QStringLiteral(","), s);
        QString keyword = c > 1 ? Cut(keywords, s, c - s) : CutFrom(keywords, s);
        s = c + 1;
        keyword = LowerCase(TrimBlanks(keyword));
        // An empty keyword is found in any body, so it is never reported.
        if (Find(body, keyword) == 0) {
            screen.lstProblem.append(screen.Spider1.PageUrl() + QStringLiteral(" is missing ") +
                                     keyword);
            screen.lstProblem.repaint();
        }
    }

    // 4.
    screen.txtKeyErrorCnt.setText(DecimalText(screen.lstProblem.count()));
    screen.txtKeyErrorCnt.repaint();
}

}  // namespace

void SplitPageAndAuditKeywords(MainScreen& screen) {
    const QString& page = screen.txtHTML.text();

    // 1. Blind to case for the tag only: "<BODY" counts, "< body" does not. Lower-casing maps
    // each character on its own, so the lowered page also gives the audit its lowered body,
    // once for the page rather than once for each keyword.
    const QString lowerPage = LowerCase(page);
    const int p = Find(lowerPage, QStringLiteral("<body"));
    // 2. A frameset page or an empty text: the page step ends here and the page gets no record.
    if (p == 0) throw std::invalid_argument("the page text has no <body tag");
    // 3.
    screen.PageHead = FirstChars(page, p - 1);
    // 4.
    screen.PageBody = CutFrom(page, p);

    AuditKeywords(screen, lowerPage, p);
}

}  // namespace tarnwick
