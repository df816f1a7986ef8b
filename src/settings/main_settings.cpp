/*
 * Fixes the application and section, so callers name just the key, and passes straight through to
 * the screen's store. A problem the store notes is not collected here.
 */
#include "settings/main_settings.h"

#include "ui/main_screen.h"

namespace tarnwick {

QString ReadSetting(MainScreen& screen, const QString& key, const QString& fallback) {
    return screen.Settings.Read(QString::fromUtf16(SettingsApplication),
                                QString::fromUtf16(SettingsSection), key, fallback);
}

void WriteSetting(MainScreen& screen, const QString& key, const QString& value) {
    screen.Settings.Write(QString::fromUtf16(SettingsApplication),
                          QString::fromUtf16(SettingsSection), key, value);
}

}  // namespace tarnwick
