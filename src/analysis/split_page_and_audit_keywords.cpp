#include "analysis/split_page_and_audit_keywords.h"

#include <stdexcept>

#include "analysis/page_findings.h"
#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// Lists in lstProblem each keyword of the page's meta keywords that its lower-cased body lacks;
// the misses the worker found when they were found for these very keywords and settings.
void AuditKeywords(MainScreen& screen, QStringView lowerBody, const PreparedPage* prepared) {
    // 1. Too short a list, or the audit switched off: nothing changes.
    const QString keywords = screen.Spider1.PageKeywords();
    const bool auditOn = screen.chkKeyMatch.checked();
    const std::optional<QStringList> misses = prepared != nullptr &&
                                                      prepared->keywords == keywords &&
                                                      prepared->settings.auditKeywords == auditOn
                                                  ? prepared->misses
                                                  : KeywordMisses(keywords, auditOn, lowerBody);
    if (!misses) return;

    // 2. and 3.
    for (const QString& keyword : *misses) {
        screen.lstProblem.append(screen.Spider1.PageUrl() + QStringLiteral(" is missing ") +
                                 keyword);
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

void SplitPageAndAuditKeywords(MainScreen& screen, const LoweredPage& lowered,
                               const PreparedPage* prepared) {
    const QString& page = screen.txtHTML.text();

    // 1. BodyStart, found once with the lowered page that the later stages share.
    const int p = static_cast<int>(lowered.bodyStart) + 1;
    // 2. A frameset page or an empty text: the page step ends here and the page gets no record.
    if (p == 0) throw std::invalid_argument("the page text has no <body tag");
    // 3. and 4. The worker's cut shares its characters instead of copying the page again.
    const bool cut = prepared != nullptr && prepared->split;
    screen.PageHead = cut ? prepared->split->head : FirstChars(page, p - 1);
    screen.PageBody = cut ? prepared->split->body : CutFrom(page, p);

    AuditKeywords(screen, lowered.body(), prepared);
}

}  // namespace tarnwick
