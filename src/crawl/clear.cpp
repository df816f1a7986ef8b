#include "crawl/scope_actions.h"
#include "ui/main_screen.h"

namespace tarnwick {

// The engine keeps the patterns it was given until the next GoTo, which then sends none.
void Clear(MainScreen& screen) {
    screen.lstReference.clear();
    screen.lstIgnore.clear();
}

}  // namespace tarnwick
