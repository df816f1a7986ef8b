#pragma once

// The canonical and hreflang targets on the crawl's domain that the crawl did not read, each
// fetched once as a check after the crawl (EngineSettings::checkAuditTargets), so that a site
// audit can judge them: their status, a redirect's target, and what their head says.

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/crawl_facts.h"
#include "engine/spider.h"

namespace tarnwick {

struct TargetFacts {
    QString url;          // as the pages name it
    int32_t status = -1;  // HTTP status; 0 when no answer came; -1 not fetched (reason says why)
    QString reason;       // the network reason, or why it was not fetched
    QString redirect;     // a redirect's target, resolved against the URL
    // Read from an HTML answer's head:
    bool noindex = false;
    QString canonical;
    std::vector<HreflangLink> hreflang;
};

class AuditTargetChecks {
public:
    virtual ~AuditTargetChecks() = default;
    // In the order the pages named them; complete once the link checks have run.
    virtual std::vector<TargetFacts> CheckedTargets() const = 0;
};

inline const AuditTargetChecks* AuditTargetChecksOf(Spider& spider) {
    return dynamic_cast<const AuditTargetChecks*>(&spider);
}

}  // namespace tarnwick
