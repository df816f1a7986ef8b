/*
 * Keeps a group exclusive by giving each button a list of the members, whose other checked buttons
 * it clears before checking itself.
 */
#pragma once

#include <vector>

#include "ui/control.h"

namespace tarnwick {

// An option button of a group: setting one clears the others.
class OptionButton : public Control {
public:
    using Control::Control;

    bool checked() const { return checked_; }
    // Unchecking leaves the others alone, so a group can have no button checked.
    void setChecked(bool checked) {
        if (checked) {
            for (OptionButton* other : group_)
                if (other != this && other->checked_) {
                    other->checked_ = false;
                    other->changed();
                }
        }
        checked_ = checked;
        changed();
    }

    static void MakeGroup(const std::vector<OptionButton*>& members) {
        // Each copied list includes its own button, hence the test against this in setChecked.
        for (OptionButton* member : members) member->group_ = members;
    }

private:
    bool checked_ = false;
    std::vector<OptionButton*> group_;
};

}  // namespace tarnwick
