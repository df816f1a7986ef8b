#include "app/window_program.h"

#include <unistd.h>

#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "app/console.h"
#include "app/headless_run.h"

namespace tarnwick {
namespace {

QString PathText(const std::filesystem::path& path) {
    return QString::fromLocal8Bit(path.native().c_str());
}

}  // namespace

std::vector<std::filesystem::path> WindowProgramPlaces(const std::filesystem::path& self) {
    const std::filesystem::path folder = self.parent_path();
    return {folder / TARNWICK_WINDOW_PROGRAM,
            (folder / TARNWICK_WINDOW_FOLDER / TARNWICK_WINDOW_PROGRAM).lexically_normal()};
}

int StartWindowProgram(char** argv) {
    const Console console = StandardConsole();
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    const std::vector<std::filesystem::path> places =
        failure ? std::vector<std::filesystem::path>() : WindowProgramPlaces(self);
    for (const std::filesystem::path& place : places) {
        execv(place.c_str(), argv);
        if (errno == ENOENT) continue;
        console.err(QStringLiteral("tarnwick: the window's program %1 could not start: %2\n")
                        .arg(PathText(place), QString::fromLocal8Bit(std::strerror(errno))));
        return ExitFailed;
    }
    QStringList looked;
    for (const std::filesystem::path& place : places) looked.append(PathText(place));
    if (looked.isEmpty()) looked.append(QStringLiteral("/proc/self/exe unreadable"));
    console.err(QStringLiteral("tarnwick: the window's program is not installed (looked for %1); "
                               "install Tarnwick again, or crawl without a window: "
                               "tarnwick --crawl DOMAIN\n")
                    .arg(looked.join(QStringLiteral(" and "))));
    return ExitFailed;
}

}  // namespace tarnwick
