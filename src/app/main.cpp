#include <QStringList>

#include "app/command_line.h"
#include "app/console.h"
#include "app/headless_run.h"
#include "app/interrupt.h"
#include "app/run_window.h"
#include "common/version.h"
#include "engine/web_spider.h"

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
            console.err(QStringLiteral("tarnwick: ") + invocation.error + QStringLiteral("\n\n") +
                        UsageText());
            return ExitUsage;
        case RunMode::Crawl: {
            EngineSettings engine;
            engine.honourRobots = !invocation.crawl.ignoreRobots;
            engine.inFlight = invocation.crawl.parallel;
            engine.checkResources = invocation.crawl.checkResources;
            engine.checkOutbound = invocation.crawl.checkOutbound;
            WebSpider spider(engine);
            CatchInterrupt();
            return RunHeadless(invocation.crawl, spider, console, InterruptRequested);
        }
        case RunMode::Window:
            break;
    }
    return RunWindow(argc, argv, invocation.screenshotFile, invocation.windowCrawlDomain);
}
