#include <QStringList>
#include <cstdio>

#include "app/command_line.h"
#include "app/run_window.h"
#include "common/version.h"

int main(int argc, char** argv) {
    using namespace tarnwick;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));

    // The arguments are read before any application object, so --version needs no display.
    const Invocation invocation = ParseArguments(arguments);
    switch (invocation.mode) {
        case RunMode::Version: {
            const QString line =
                QString::fromUtf16(ProgramCaption) + QStringLiteral(" - ") + VersionText();
            std::printf("%s\n", line.toLocal8Bit().constData());
            return 0;
        }
        case RunMode::UsageError:
            std::fprintf(stderr, "tarnwick: %s\nusage: tarnwick [--version]\n",
                         invocation.error.toLocal8Bit().constData());
            return 2;
        case RunMode::Window:
            break;
    }
    return RunWindow(argc, argv, invocation.screenshotFile);
}
