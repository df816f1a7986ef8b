/*
 * Ties the window's load, focus and key events to the settings handlers, through a pointer to the
 * screen, which must outlive them.
 */
#include "settings/settings_events.h"

#include "settings/start_up.h"
#include "settings/stored_boxes.h"
#include "ui/main_screen.h"

namespace tarnwick {

void BindSettingsEvents(MainScreen& screen) {
    MainScreen* s = &screen;
    screen.frmMainScreen.onLoad = [s] { StartUp(*s); };
    screen.txtStartUrl.onLostFocus = [s] { StoreDomain(*s); };
    // The key code is passed on by reference so that the handler can cancel it.
    screen.txtStartUrl.onKeyPress = [s](int& keyAscii) { StartUrlKeyPress(*s, keyAscii); };
    screen.txtCache.onLostFocus = [s] { StoreCache(*s); };
    screen.txtReportPath.onLostFocus = [s] { StoreReportPath(*s); };
}

}  // namespace tarnwick
