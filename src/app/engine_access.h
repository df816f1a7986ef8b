#pragma once

#include <QString>
#include <optional>

#include "app/access_options.h"
#include "engine/http/engine_settings.h"

namespace tarnwick {

// Takes the access options into the engine's settings, the cookie file read; `password` is
// TARNWICK_PASSWORD's value when it is set. Why they cannot stand (a cookie file that is not
// one, --auth without a password), or empty: asked before any request is made.
QString ApplyAccess(const AccessOptions& options, bool startsAtHttps,
                    const std::optional<QString>& password, EngineSettings& engine);

// TARNWICK_PASSWORD, where the password of --auth comes from; nothing when unset or empty.
std::optional<QString> PasswordFromEnvironment();

}  // namespace tarnwick
