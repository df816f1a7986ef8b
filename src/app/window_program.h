#pragma once

#include <filesystem>
#include <vector>

namespace tarnwick {

// Where the window's own program may lie, for the program at `self`: beside it (the build tree)
// and where the install lays it out, relative to the folder of the programs; never on PATH or
// in the working folder.
std::vector<std::filesystem::path> WindowProgramPlaces(const std::filesystem::path& self);

// Replaces this process with the window's program, with the same arguments and environment, so
// that its signals, exit status and standard streams are the window's own. Returns only when it
// could not be started, after saying why on stderr, with the exit status of a failure.
int StartWindowProgram(char** argv);

}  // namespace tarnwick
