#include "app/command_line.h"

namespace tarnwick {

Invocation ParseArguments(const QStringList& arguments) {
    Invocation invocation;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--version") {
            invocation.mode = RunMode::Version;
            return invocation;
        }
        if (argument == u"--screenshot") {
            if (i + 1 == arguments.size()) {
                invocation.mode = RunMode::UsageError;
                invocation.error = QStringLiteral("--screenshot needs the name of a PNG file");
                return invocation;
            }
            invocation.screenshotFile = arguments[++i];
            continue;
        }
        if (argument.startsWith(u"--")) {
            invocation.mode = RunMode::UsageError;
            invocation.error = QStringLiteral("unknown option ") + argument;
            return invocation;
        }
    }
    return invocation;
}

}  // namespace tarnwick
