#include "analysis/lowered_page.h"

#include "common/text_rules.h"

namespace tarnwick {

LoweredPage LowerCasePage(const QString& page) {
    LoweredPage lowered{LowerCase(page)};
    // Blind to case for the tag only: "<BODY" counts, "< body" does not.
    lowered.bodyStart = Find(lowered.text, u"<body") - 1;
    return lowered;
}

std::any PreparePage(const QString& page) { return PreparedPage{page, LowerCasePage(page)}; }

LoweredPage PreparedOrLowered(const QString& page, const std::any& prepared) {
    const auto* made = std::any_cast<PreparedPage>(&prepared);
    if (made != nullptr && made->source.constData() == page.constData() &&
        made->source.size() == page.size())
        return made->lowered;
    return LowerCasePage(page);
}

}  // namespace tarnwick
