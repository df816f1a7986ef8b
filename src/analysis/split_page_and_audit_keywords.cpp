#include "analysis/split_page_and_audit_keywords.h"

#include <stdexcept>

#include "analysis/needle_finder.h"
#include "analysis/record_lines.h"
#include "common/body_start.h"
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

// Lists in lstProblem each keyword that the page's body lacks.
void AuditKeywords(MainScreen& screen, const std::optional<QStringList>& misses) {
    // 1. Too short a list, or the audit switched off: nothing changes.
    if (!misses) return;

    // 2. and 3.
    for (const QString& keyword : *misses) {
        screen.lstProblem.append(KeywordProblemLine(screen.Spider1.PageUrl(), keyword));
        screen.lstProblem.repaint();
    }

    // 4.
    screen.txtKeyErrorCnt.setText(DecimalText(screen.lstProblem.count()));
    screen.txtKeyErrorCnt.repaint();
}

}  // namespace

std::optional<PageSplit> FindPageSplit(const QString& text) {
    // 1.
    const int p = BodyStart(text);
    // 2.
    if (p == 0) return std::nullopt;
    // 3. and 4.
    return PageSplit{text, p - 1};
}

bool AuditReadsBody(const QString& keywords, bool auditOn) {
    // Lower-casing keeps the length.
    return auditOn && keywords.size() >= 3;
}

std::optional<QStringList> FindKeywordMisses(const QString& keywords, bool auditOn,
                                             QStringView lowerBody) {
    // 1.
    if (!AuditReadsBody(keywords, auditOn)) return std::nullopt;
    const QString lowered = LowerCase(keywords);
    // 2. and 3. All keywords are looked for in one pass over the body, however many there are;
    // a keyword listed twice is missed twice, in the order of the list.
    const QStringList pieces = KeywordsOf(lowered);
    const std::vector<bool> found = OccurIn(lowerBody, pieces);
    QStringList misses;
    for (qsizetype k = 0; k < pieces.size(); ++k)
        if (!found[static_cast<size_t>(k)]) misses.append(pieces[k]);
    return misses;
}

void SplitPageAndAuditKeywords(MainScreen& screen, const std::optional<PageSplit>& split,
                               const std::optional<QStringList>& misses) {
    // 2. A frameset page or an empty text: the page step ends here and the page gets no record.
    if (!split) throw std::invalid_argument("the page text has no <body tag");
    // 3. and 4.
    screen.PageParts = *split;

    AuditKeywords(screen, misses);
}

}  // namespace tarnwick
