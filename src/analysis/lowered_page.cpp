#include "analysis/lowered_page.h"

#include "common/text_rules.h"

namespace tarnwick {

LoweredPage LowerCasePage(const QString& page) {
    LoweredPage lowered{LowerCase(page)};
    // Blind to case for the tag only: "<BODY" counts, "< body" does not.
    lowered.bodyStart = Find(lowered.text, u"<body") - 1;
    return lowered;
}

}  // namespace tarnwick
