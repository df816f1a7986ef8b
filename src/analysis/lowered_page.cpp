/*
 * Does a page's case-blind work ahead of its step. PreparePage lowers the text once and derives
 * the audit misses, search hits, snippet and split from it. PreparedFor later accepts that result
 * only for the same string buffer, and PreparedOrLowered otherwise lowers the page afresh.
 */
#include "analysis/lowered_page.h"

#include "analysis/record_page_summary.h"
#include "common/body_start.h"
#include "common/text_rules.h"

namespace tarnwick {

LoweredPage LowerCasePage(const QString& page) {
    LoweredPage lowered{LowerCase(page)};
    // BodyStart counts from 1, with 0 for none: "<html><body>" gives 7, stored as 6, and a page
    // without the tag gets -1.
    lowered.bodyStart = BodyStart(page) - 1;
    return lowered;
}

PreparedPage PreparePage(const QString& page, const QString& keywords,
                         const PageSettings& settings) {
    PreparedPage made{page, LowerCasePage(page), keywords, settings};
    // A page without "<body" ends its step before the audit and the search.
    if (made.lowered.bodyStart < 0) return made;
    const QStringView head = QStringView(page).first(made.lowered.bodyStart);
    const QStringView body = QStringView(page).sliced(made.lowered.bodyStart);
    made.misses = KeywordMisses(keywords, settings.auditKeywords, made.lowered.body());
    made.hits =
        FindSearchText(settings.search, head, body, made.lowered.head(), made.lowered.body());
    made.snippet = Snippet(body);
    made.split = PageSplit{head.toString(), body.toString()};
    return made;
}

const PreparedPage* PreparedFor(const QString& page, const std::any& prepared) {
    // This any_cast yields null for an empty or differently typed value instead of throwing.
    return PreparedFor(page, std::any_cast<PreparedPage>(&prepared));
}

const PreparedPage* PreparedFor(const QString& page, const PreparedPage* prepared) {
    // source shares the page's buffer and keeps it alive, so its address can't be reused; equal
    // text in another buffer doesn't match.
    if (prepared != nullptr && prepared->source.constData() == page.constData() &&
        prepared->source.size() == page.size())
        return prepared;
    return nullptr;
}

LoweredPage PreparedOrLowered(const QString& page, const std::any& prepared) {
    return PreparedOrLowered(page, std::any_cast<PreparedPage>(&prepared));
}

LoweredPage PreparedOrLowered(const QString& page, const PreparedPage* prepared) {
    const PreparedPage* made = PreparedFor(page, prepared);
    return made != nullptr ? made->lowered : LowerCasePage(page);
}

}  // namespace tarnwick
