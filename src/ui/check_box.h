#pragma once

#include <functional>

#include "ui/control.h"

namespace tarnwick {

// A check box: 0 unchecked, 1 checked; the system sets only these two values.
class CheckBox : public Control {
public:
    using Control::Control;

    int value() const { return value_; }
    bool checked() const { return value_ != 0; }
    void setValue(int value) {
        value_ = value;
        changed();
    }
    void setChecked(bool checked) { setValue(checked ? 1 : 0); }
    void setValueFromView(int value) { value_ = value; }

    // The Click event, which follows the user's change of the value.
    std::function<void()> onClick;
    void click() {
        if (onClick) onClick();
    }

private:
    int value_ = 0;
};

}  // namespace tarnwick
