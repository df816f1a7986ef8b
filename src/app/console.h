#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace tarnwick {

// Where a run without a window speaks: results on one stream, progress and problems on the
// other, and the clock that paces the progress line.
struct Console {
    std::function<void(const QString&)> out;
    std::function<void(const QString&)> err;
    // A terminal gets one progress line that updates in place; a log gets a line now and then.
    bool errIsTerminal = false;
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

// stdout and stderr, each text flushed at once.
Console StandardConsole();

}  // namespace tarnwick
