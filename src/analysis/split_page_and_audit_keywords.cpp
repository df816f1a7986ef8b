#include "analysis/split_page_and_audit_keywords.h"

#include <stdexcept>

#include "analysis/needle_finder.h"
#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// The keywords of a lower-cased keyword list, in their order: the pieces between commas, each
// trimmed and lower-cased, also empty ones.
QStringList KeywordsOf(const QString& keywords) {
    QStringList pieces;
    // 2. s is where the next keyword starts; c only has to start above 1.
    int s = 1;
    int c = 3;
    // 3. A comma at position 1 counts as no comma at all: such a list is one keyword.
    while (c > 1) {
        c = Find(keywords, u",", s);
        const QString keyword = c > 1 ? Cut(keywords, s, c - s) : CutFrom(keywords, s);
        s = c + 1;
        pieces.append(LowerCase(TrimBlanks(keyword)));
    }
    return pieces;
}

// Lists in lstProblem each keyword of the page's meta keywords that its lower-cased body lacks.
void AuditKeywords(MainScreen& screen, QStringView lowerBody) {
    // 1. Too short a list, or the audit switched off: nothing changes.
    const QString keywords = LowerCase(screen.Spider1.PageKeywords());
    if (keywords.size() < 3 || !screen.chkKeyMatch.checked()) return;

    // 2. and 3. All keywords are looked for in one pass over the body, however many there are;
    // a keyword listed twice is reported twice, in the order of the list.
    const QStringList pieces = KeywordsOf(keywords);
    const std::vector<bool> found = OccurIn(lowerBody, pieces);
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        if (found[static_cast<size_t>(k)]) continue;
        screen.lstProblem.append(screen.Spider1.PageUrl() + QStringLiteral(" is missing ") +
                                 pieces[k]);
        screen.lstProblem.repaint();
    }

    // 4.
    screen.txtKeyErrorCnt.setText(DecimalText(screen.lstProblem.count()));
    screen.txtKeyErrorCnt.repaint();
}

}  // namespace

void SplitPageAndAuditKeywords(MainScreen& screen) {
    SplitPageAndAuditKeywords(screen, LowerCasePage(screen.txtHTML.text()));
}

void SplitPageAndAuditKeywords(MainScreen& screen, const LoweredPage& lowered) {
    const QString& page = screen.txtHTML.text();

    // 1. Found in the lower-cased page, so blind to case for the tag only.
    const int p = static_cast<int>(lowered.bodyStart) + 1;
    // 2. A frameset page or an empty text: the page step ends here and the page gets no record.
    if (p == 0) throw std::invalid_argument("the page text has no <body tag");
    // 3.
    screen.PageHead = FirstChars(page, p - 1);
    // 4.
    screen.PageBody = CutFrom(page, p);

    AuditKeywords(screen, lowered.body());
}

}  // namespace tarnwick
