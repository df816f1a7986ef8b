#pragma once

#include <functional>

#include "app/command_line.h"

namespace tarnwick {

// What opens the window once the arguments asked for it: in the program without the window's
// libraries, the window's own program; in that program, the window itself.
using WindowOpener = std::function<int(int& argc, char** argv, const Invocation& invocation)>;

// The whole program: reads the arguments before any application object, answers --version,
// --help, a usage error and a crawl without a window itself, and hands the window to
// `openWindow`. Returns the exit status.
int RunProgram(int argc, char** argv, const WindowOpener& openWindow);

}  // namespace tarnwick
