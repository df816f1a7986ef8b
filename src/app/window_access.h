#pragma once

// How the window's crawls reach a site: read from the settings file's Access keys, which the
// user writes and the window never does, in the command line's forms; a password never.

#include <QStringList>

#include "common/settings_store.h"
#include "engine/http/engine_settings.h"

namespace tarnwick {

// The engine's settings with the stored access; each stored value that cannot stand is left
// out and named in `problems`, one sentence each.
EngineSettings WindowEngineSettings(SettingsStore& store, QStringList& problems);

}  // namespace tarnwick
