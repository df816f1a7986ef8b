#include "app/window_program.h"

#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/console.h"
#include "app/headless_run.h"

namespace tarnwick {
namespace {

QString PathText(const std::filesystem::path& path) {
    return QString::fromLocal8Bit(path.native().c_str());
}

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

int StartWindowProgram(char** argv) {
    const Console console = StandardConsole();
    std::error_code failure;
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe", failure).parent_path();
    if (failure) {
        console.err(
            QStringLiteral("tarnwick: the window's program cannot be found: /proc/self/exe: ") +
            QString::fromStdString(failure.message()) + u'\n');
        return ExitFailed;
    }
    const std::filesystem::path places[] = {
        folder / TARNWICK_WINDOW_PROGRAM,
        (folder / TARNWICK_WINDOW_FOLDER / TARNWICK_WINDOW_PROGRAM).lexically_normal()};
    for (const std::filesystem::path& place : places) {
        execv(place.c_str(), argv);
        if (errno == ENOENT || errno == ENOTDIR) continue;
        console.err(QStringLiteral("tarnwick: the window's program %1 could not start: %2\n")
                        .arg(PathText(place), ErrorText(errno)));
        return ExitFailed;
    }
    console.err(QStringLiteral("tarnwick: the window's program is not installed (looked for %1 "
                               "and %2); install Tarnwick again, or crawl without a window: "
                               "tarnwick --crawl DOMAIN\n")
                    .arg(PathText(places[0]), PathText(places[1])));
    return ExitFailed;
}

}  // namespace tarnwick
