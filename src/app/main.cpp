// The program: every mode without a window, linked against Qt Core alone; the window is the
// program beside it, started in this one's place.
#include "app/allocator_settings.h"
#include "app/program.h"
#include "app/window_program.h"

int main(int argc, char** argv) {
    tarnwick::SetAllocatorOptions();
    return tarnwick::RunProgram(argc, argv,
                                [](int&, char** arguments, const tarnwick::Invocation&) {
                                    return tarnwick::StartWindowProgram(arguments);
                                });
}
