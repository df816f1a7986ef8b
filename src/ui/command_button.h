/*
 * A click runs the handler held in onClick and does nothing while that is empty.
 */
#pragma once

#include <functional>

#include "ui/control.h"

namespace tarnwick {

class CommandButton : public Control {
public:
    using Control::Control;

    std::function<void()> onClick;
    void click() {
        if (onClick) onClick();
    }
};

}  // namespace tarnwick
