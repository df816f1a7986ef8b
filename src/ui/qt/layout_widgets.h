#pragma once

#include <QWidget>

#include "ui/window_layout.h"

namespace tarnwick {

// The widget of one row of the window's layout, placed on `parent` with its name, texts and
// looks; the caller binds it to its control.
QWidget* MakeLayoutWidget(const ControlLayout& layout, QWidget* parent);

// The place of a layout row in pixels; a line's place is the band it covers.
QRect PixelPlace(const ControlLayout& layout);

}  // namespace tarnwick
