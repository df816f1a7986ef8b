#pragma once

namespace tarnwick {

// Replaces this process with the window's own program, with the same arguments and environment,
// so that its signals, exit status and standard streams are the window's. The program is looked
// for from this one's own path: beside it (the build tree), then where the install lays it out;
// never on PATH or in the working folder. Returns only when it could not be started, after
// saying why on stderr, with the exit status of a failure.
int StartWindowProgram(char** argv);

}  // namespace tarnwick
