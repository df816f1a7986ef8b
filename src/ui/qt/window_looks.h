#pragma once

#include <QFont>
#include <QIcon>

namespace tarnwick {

// The font of every control that does not name its own.
QFont WindowFont();

// The window's own icon: a spider's web, 32 × 32 pixels in a 16-colour palette.
QIcon WindowIcon();

}  // namespace tarnwick
