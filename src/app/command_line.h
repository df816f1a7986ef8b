#pragma once

#include <QString>
#include <QStringList>

namespace tarnwick {

enum class RunMode { Window, Version, UsageError };

struct Invocation {
    RunMode mode = RunMode::Window;
    QString screenshotFile;  // --screenshot FILE: save a picture of the window and end
    QString error;           // for a usage error
};

// Reads the program's arguments (without the program's name) before any application object
// exists, so that a run without a window needs no display. Options of the toolkit take a
// single dash and are left to it.
Invocation ParseArguments(const QStringList& arguments);

}  // namespace tarnwick
