/*
 * Finishes the link checks that outlast the pages and words their result. RunFinalChecks runs them
 * in short steps, looking for a stop request before each and reporting progress after it.
 * ChecksFoundText then counts broken links from the engine's facts, so it belongs after
 * RunFinalChecks. An engine without these abilities yields empty results.
 */
#include "app/final_checks.h"

#include "app/command_line.h"
#include "app/crawl_progress.h"
#include "engine/spider_abilities.h"
#include "export/export_files.h"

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
        // Asked before the first step, so a stop that is already requested lets no timed step run.
        if (stopRequested()) {
            // A step of no length serves to get the counts of what is left, taken before
            // StopChecks ends the checks.
            const ChecksLeft left = checks->RunChecks(std::chrono::milliseconds(0));
            checks->StopChecks();
            return left;
        }
        const ChecksLeft left = checks->RunChecks(kStep);
        if (left.none()) return {};
        if (progress != nullptr) progress->checking(left);
    }
}

QString ChecksFoundText(Spider& spider, const CrawlOptions& options) {
    if (!options.checkResources && !options.checkOutbound) return {};
    SpiderAbilities* more = AbilitiesOf(spider);
    // Complete once the checks ran or stopped.
    const CrawlFacts* facts = more ? more->FactsSoFar() : nullptr;
    if (facts == nullptr) return {};
    const LinkTally tally = TallyLinks(*facts);
    // The noun follows the broken count, not the checked one: 1 of 40 gives ", 1 broken resource
    // of 40 checked".
    const auto found = [](const CheckTally& kind, const char* one, const char* many) {
        return QStringLiteral(", %1 %2 of %3 checked")
            .arg(kind.broken)
            .arg(QString::fromLatin1(kind.broken == 1 ? one : many))
            .arg(kind.checked);
    };
    QString text;
    if (options.checkResources)
        text += found(tally.resources, "broken resource", "broken resources");
    if (options.checkOutbound)
        text += found(tally.outbound, "broken outbound link", "broken outbound links");
    return text;
}

}  // namespace tarnwick
