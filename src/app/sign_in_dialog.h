#pragma once

#include <optional>
#include <string>

#include "engine/http/site_access.h"

namespace tarnwick {

// Asks for the user and the password of `origin` in a small dialog over the active window,
// the password not shown; nothing when the user cancels.
std::optional<SignIn> AskSignIn(const std::string& origin);

}  // namespace tarnwick
