#include "analysis/lowered_page.h"

#include "analysis/record_page_summary.h"
#include "common/text_rules.h"

namespace tarnwick {

LoweredPage LowerCasePage(const QString& page) {
    LoweredPage lowered{LowerCase(page)};
    // Blind to case for the tag only: "<BODY" counts, "< body" does not.
    lowered.bodyStart = Find(lowered.text, u"<body") - 1;
    return lowered;
}

std::any PreparePage(const QString& page, const QString& keywords, const PageSettings& settings) {
    PreparedPage made{page, LowerCasePage(page), keywords, settings};
    // A page without "<body" ends its step before the audit and the search.
    if (made.lowered.bodyStart < 0) return made;
    const QStringView head = QStringView(page).first(made.lowered.bodyStart);
    const QStringView body = QStringView(page).sliced(made.lowered.bodyStart);
    made.misses = KeywordMisses(keywords, settings.auditKeywords, made.lowered.body());
    made.hits =
        FindSearchText(settings.search, head, body, made.lowered.head(), made.lowered.body());
    made.snippet = Snippet(body);
    return made;
}

const PreparedPage* PreparedFor(const QString& page, const std::any& prepared) {
    const auto* made = std::any_cast<PreparedPage>(&prepared);
    if (made != nullptr && made->source.constData() == page.constData() &&
        made->source.size() == page.size())
        return made;
    return nullptr;
}

LoweredPage PreparedOrLowered(const QString& page, const std::any& prepared) {
    const PreparedPage* made = PreparedFor(page, prepared);
    return made != nullptr ? made->lowered : LowerCasePage(page);
}

}  // namespace tarnwick
