#include <QStringList>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/console.h"
#include "app/engine_access.h"
#include "app/headless_run.h"
#include "app/interrupt.h"
#include "app/output_folders.h"
#include "app/run_window.h"
#include "app/start_engine.h"
#include "app/usage_text.h"
#include "common/version.h"
#include "engine/check_cache/check_cache.h"
#include "engine/spider/web_spider.h"

namespace {

using namespace tarnwick;

// Retries, pace, status policy and depth.
void SetPolicy(EngineSettings& engine, const CrawlOptions& options) {
    engine.retries = options.retries;
    engine.maxRetryAfter = std::chrono::seconds(options.maxRetryWait);
    engine.hostRate = options.rate;
    engine.hostDelay = std::chrono::milliseconds(options.delayMs);
    engine.accept = options.accept;
    engine.maxDepth = options.maxDepth;
}

EngineSettings EngineSettingsOf(const CrawlOptions& crawl, CheckCache* checkCache) {
    EngineSettings engine;
    engine.checkMemory = checkCache;
    engine.honourRobots = !crawl.ignoreRobots;
    engine.inFlight = crawl.parallel;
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
    if (crawl.checkCache.isEmpty()) return true;
    checkCache.emplace(crawl.checkCache, crawl.checkCacheAgeSeconds);
    if (!checkCache->refusal().isEmpty()) {
        console.err(UsageErrorText(checkCache->refusal()));
        return false;
    }
    if (!checkCache->warning().isEmpty())
        console.err(QStringLiteral("tarnwick: ") + checkCache->warning() + u'\n');
    return true;
}

int RunCrawl(const CrawlOptions& crawl, const Console& console) {
    if (const QString problem = OutputFolderProblem(crawl); !problem.isEmpty()) {
        console.err(UsageErrorText(problem));
        return ExitUsage;
    }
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
    const std::unique_ptr<Spider> spider =
        StartEngine([&engine] { return std::make_unique<WebSpider>(engine); },
                    [&console](const QString& sentence) {
                        console.err(QStringLiteral("tarnwick: ") + sentence + u'\n');
                    });
    if (!spider) return ExitFailed;
    CatchInterrupt();
    const int status = RunHeadless(crawl, *spider, console, InterruptRequested);
    if (const QString failure = checkCache ? checkCache->Save() : QString(); !failure.isEmpty()) {
        console.err(QStringLiteral("tarnwick: ") + failure + u'\n');
        return status == ExitDone ? ExitFailed : status;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));

    // The arguments are read before any application object, so only the window needs a display.
    const Invocation invocation = ParseArguments(arguments);
    const Console console = StandardConsole();
    switch (invocation.mode) {
        case RunMode::Version:
            console.out(QString::fromUtf16(ProgramCaption) + QStringLiteral(" - ") + VersionText() +
                        u'\n');
            return ExitDone;
        case RunMode::Help:
            console.out(UsageText());
            return ExitDone;
        case RunMode::UsageError:
            console.err(UsageErrorText(invocation.error));
            return ExitUsage;
        case RunMode::Crawl:
            return RunCrawl(invocation.crawl, console);
        case RunMode::Window:
            break;
    }
    return RunWindow(
        argc, argv,
        [](const EngineSettings& engine) { return std::make_unique<WebSpider>(engine); },
        invocation.screenshotFile, invocation.windowCrawlDomain);
}
