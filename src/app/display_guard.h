#pragma once

#include <QString>

namespace tarnwick {

// What a user without a display is told when the window cannot open.
QString NoDisplayText();

// Held while the application object is built. Qt ends the program with abort() when no
// platform plugin can open a display; then this prints NoDisplayText() alone, without Qt's
// own lines, and ends with the usage status instead of a core dump. Once the guard is gone,
// Qt's messages of the start go to stderr as usual.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace tarnwick
