/*
 * Turns the command line into one run mode and returns that mode's exit status. Version, help and
 * usage errors are answered on the console and a crawl goes to RunCrawl; the window mode alone
 * leaves the switch and reaches openWindow.
 */
#include "app/program.h"

#include <QStringList>

#include "app/console.h"
#include "app/crawl_command.h"
#include "app/headless_run.h"
#include "app/usage_text.h"
#include "common/version.h"

namespace tarnwick {

int RunProgram(int argc, char** argv, const WindowOpener& openWindow) {
    QStringList arguments;
    // Starts at 1 to leave out the program's own name; argv itself stays as it was for openWindow.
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
    return openWindow(argc, argv, invocation);
}

}  // namespace tarnwick
