#pragma once

#include <QString>

namespace tarnwick {

// Opens the window over the engine and the user's settings and runs it until it is closed.
// With a screenshot file, saves a picture of the window as it opens instead, and ends.
int RunWindow(int& argc, char** argv, const QString& screenshotFile);

}  // namespace tarnwick
