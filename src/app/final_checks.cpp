#include "app/final_checks.h"

#include "app/crawl_progress.h"
#include "engine/spider_abilities.h"

namespace tarnwick {

namespace {

// How long the checks run between two looks at the progress line and at Ctrl-C.
constexpr std::chrono::milliseconds kStep = CrawlProgress::TerminalPace;

}  // namespace

ChecksLeft RunFinalChecks(Spider& spider, const std::function<bool()>& stopRequested,
                          CrawlProgress* progress) {
    SpiderAbilities* more = AbilitiesOf(spider);
    LinkChecks* checks = more ? more->Checks() : nullptr;
    if (checks == nullptr) return {};
    for (;;) {
        if (stopRequested()) {
            const ChecksLeft left = checks->RunChecks(std::chrono::milliseconds(0));
            checks->StopChecks();
            return left;
        }
        const ChecksLeft left = checks->RunChecks(kStep);
        if (left.none()) return {};
        if (progress != nullptr) progress->checking(left);
    }
}

}  // namespace tarnwick
