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

// Retries, pace, status policy and depth.
void SetPolicy(tarnwick::EngineSettings& engine, const tarnwick::CrawlOptions& options) {
    engine.retries = options.retries;
    engine.maxRetryAfter = std::chrono::seconds(options.maxRetryWait);
    engine.hostRate = options.rate;
    engine.hostDelay = std::chrono::milliseconds(options.delayMs);
    engine.accept = options.accept;
    engine.maxDepth = options.maxDepth;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarnwick;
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
        case RunMode::Crawl: {
            if (const QString problem = OutputFolderProblem(invocation.crawl); !problem.isEmpty()) {
                console.err(UsageErrorText(problem));
                return ExitUsage;
            }
            // Opened before the crawl, so that a cache that cannot be read is told first.
            std::optional<CheckCache> checkCache;
            if (!invocation.crawl.checkCache.isEmpty()) {
                checkCache.emplace(invocation.crawl.checkCache,
                                   invocation.crawl.checkCacheAgeSeconds);
                if (!checkCache->refusal().isEmpty()) {
                    console.err(UsageErrorText(checkCache->refusal()));
                    return ExitUsage;
                }
                if (!checkCache->warning().isEmpty())
                    console.err(QStringLiteral("tarnwick: ") + checkCache->warning() + u'\n');
            }
            EngineSettings engine;
            engine.checkMemory = checkCache ? &*checkCache : nullptr;
            engine.honourRobots = !invocation.crawl.ignoreRobots;
            engine.inFlight = invocation.crawl.parallel;
            engine.maxKnownUrls = static_cast<std::size_t>(invocation.crawl.maxUrls);
            engine.checkResources = invocation.crawl.checkResources;
            engine.checkOutbound = invocation.crawl.checkOutbound;
            engine.keepAnchors = invocation.crawl.checkFragments;
            // Only the outputs that list the issues judge the canonical and hreflang targets.
            engine.checkAuditTargets =
                !invocation.crawl.jsonFile.isEmpty() || !invocation.crawl.htmlFile.isEmpty();
            SetPolicy(engine, invocation.crawl);
            if (const QString problem = ApplyAccess(invocation.crawl.access,
                                                    invocation.crawl.startScheme == u"https://",
                                                    PasswordFromEnvironment(), engine);
                !problem.isEmpty()) {
                console.err(UsageErrorText(problem));
                return ExitUsage;
            }
            if (invocation.crawl.access.insecure)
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
            const int status = RunHeadless(invocation.crawl, *spider, console, InterruptRequested);
            if (const QString failure = checkCache ? checkCache->Save() : QString();
                !failure.isEmpty()) {
                console.err(QStringLiteral("tarnwick: ") + failure + u'\n');
                return status == ExitDone ? ExitFailed : status;
            }
            return status;
        }
        case RunMode::Window:
            break;
    }
    return RunWindow(
        argc, argv,
        [](const EngineSettings& engine) { return std::make_unique<WebSpider>(engine); },
        invocation.screenshotFile, invocation.windowCrawlDomain);
}
