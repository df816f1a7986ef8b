#pragma once

#include <QString>

namespace tarnwick {

// Where the window's four persisted boxes live in the settings store.
inline constexpr char16_t SettingsApplication[] = u"vosTarnwick";
inline constexpr char16_t SettingsSection[] = u"Main";

class MainScreen;

// The stored text of `key`, or `fallback` when it was never stored.
QString ReadSetting(MainScreen& screen, const QString& key, const QString& fallback);
void WriteSetting(MainScreen& screen, const QString& key, const QString& value);

}  // namespace tarnwick
