/*
 * Tests one URL against a halt text, with Find above 0 as a hit.
 */
#include "crawl/halt_text.h"

#include "common/text_rules.h"

namespace tarnwick {

bool HaltTextMatches(const QString& haltText, const QString& url) {
    return !haltText.isEmpty() && Find(url, haltText) > 0;
}

}  // namespace tarnwick
