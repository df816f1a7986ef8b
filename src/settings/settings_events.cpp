#include "settings/settings_events.h"

#include "ui/main_screen.h"

namespace tarnwick {

void BindSettingsEvents(MainScreen& screen) { (void)screen; }

}  // namespace tarnwick
