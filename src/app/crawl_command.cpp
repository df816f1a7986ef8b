/*
 * Runs one crawl from parsed options to exit status. RunCrawl settles what can be refused first:
 * output folders, check cache, then access options, each ending with ExitUsage before an engine
 * exists. The settings gathered on the way build the spider, RunHeadless drives it, and the check
 * cache is saved at the end.
 */
#include "app/crawl_command.h"

#include <memory>
#include <optional>

#include "app/engine_access.h"
#include "app/headless_run.h"
#include "app/interrupt.h"
#include "app/output_folders.h"
#include "app/start_engine.h"
#include "app/usage_text.h"
#include "engine/check_cache/check_cache.h"
#include "engine/spider/web_spider.h"

namespace tarnwick {
namespace {

// Retries, pace, status policy and depth.
void SetPolicy(EngineSettings& engine, const CrawlOptions& options) {
    // The special values pass through unchanged: a rate of 0 and a depth of -1 both mean no limit
    // in the options.
    engine.retries = options.retries;
    engine.maxRetryAfter = std::chrono::seconds(options.maxRetryWait);
    engine.hostRate = options.rate;
    engine.hostDelay = std::chrono::milliseconds(options.delayMs);
    engine.accept = options.accept;
    engine.maxDepth = options.maxDepth;
}

// `checkCache` may be null, for a crawl that keeps no answers. The settings hold only the pointer,
// so the cache must outlive the engine made from them.
EngineSettings EngineSettingsOf(const CrawlOptions& crawl, CheckCache* checkCache) {
    EngineSettings engine;
    engine.checkMemory = checkCache;
    engine.honourRobots = !crawl.ignoreRobots;
    engine.inFlight = crawl.parallel;
    // The cast needs a count that is not negative: -1 would become the largest size_t.
    engine.maxKnownUrls = static_cast<std::size_t>(crawl.maxUrls);
    engine.checkResources = crawl.checkResources;
    engine.checkOutbound = crawl.checkOutbound;
    engine.keepAnchors = crawl.checkFragments;
    // Only the outputs that list the issues judge the canonical and hreflang targets.
    engine.checkAuditTargets = !crawl.jsonFile.isEmpty() || !crawl.htmlFile.isEmpty();
    SetPolicy(engine, crawl);
    return engine;
}

// The crawl's check cache, opened before the crawl so that one that cannot be read is told
// first; false when the file named is refused.
bool OpenCheckCache(const CrawlOptions& crawl, const Console& console,
                    std::optional<CheckCache>& checkCache) {
    // With no file named, the optional stays empty and the crawl goes on without a cache.
    if (crawl.checkCache.isEmpty()) return true;
    checkCache.emplace(crawl.checkCache, crawl.checkCacheAgeSeconds);
    if (!checkCache->refusal().isEmpty()) {
        console.err(UsageErrorText(checkCache->refusal()));
        return false;
    }
    // Unlike a refusal, a warning leaves the cache in use and the crawl going.
    if (!checkCache->warning().isEmpty())
        console.err(QStringLiteral("tarnwick: ") + checkCache->warning() + u'\n');
    return true;
}

}  // namespace

int RunCrawl(const CrawlOptions& crawl, const Console& console) {
    if (const QString problem = OutputFolderProblem(crawl); !problem.isEmpty()) {
        console.err(UsageErrorText(problem));
        return ExitUsage;
    }
    // Declared before the spider, and so destroyed after it, since the engine's settings point
    // into it.
    std::optional<CheckCache> checkCache;
    if (!OpenCheckCache(crawl, console, checkCache)) return ExitUsage;
    EngineSettings engine = EngineSettingsOf(crawl, checkCache ? &*checkCache : nullptr);
    if (const QString problem = ApplyAccess(crawl.access, crawl.startScheme == u"https://",
                                            PasswordFromEnvironment(), engine);
        !problem.isEmpty()) {
        console.err(UsageErrorText(problem));
        return ExitUsage;
    }
    if (crawl.access.insecure)
        console.err(QStringLiteral(
            "tarnwick: warning: --insecure: the certificate of the crawl's own site is "
            "not verified, so anyone on the way can pose as it\n"));
    // The factory captures `engine` by reference, so the settings must be complete by now. A null
    // spider means that no engine started.
    const std::unique_ptr<Spider> spider =
        StartEngine([&engine] { return std::make_unique<WebSpider>(engine); },
                    [&console](const QString& sentence) {
                        console.err(QStringLiteral("tarnwick: ") + sentence + u'\n');
                    });
    if (!spider) return ExitFailed;
    CatchInterrupt();
    const int status = RunHeadless(crawl, *spider, console, InterruptRequested);
    // Saved whatever the crawl's status, so the answers of an interrupted or failed run are
    // offered to the file too.
    if (const QString failure = checkCache ? checkCache->Save() : QString(); !failure.isEmpty()) {
        console.err(QStringLiteral("tarnwick: ") + failure + u'\n');
        // A failed save turns only a successful run into ExitFailed. A status such as ExitBroken
        // or ExitInterrupted says more and is kept.
        return status == ExitDone ? ExitFailed : status;
    }
    return status;
}

}  // namespace tarnwick
