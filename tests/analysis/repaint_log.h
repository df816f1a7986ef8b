#pragma once

// Records every immediate repaint of the watched controls, with what the control showed at
// that moment, so that a test sees which repaints came and whether each followed its change.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ui/list_box.h"
#include "ui/text_box.h"

namespace tarnwick::testing {

class RepaintLog {
public:
    // Logs "name=line count" for a list and "name=text" for a box.
    void Watch(ListBox& list);
    void Watch(TextBox& box);

    QStringList entries;

private:
    struct Listener : ControlView {
        std::function<void()> onRepaint;
        void stateChanged() override {}
        void repaintNow() override { onRepaint(); }
    };
    void Watch(Control& control, std::function<QString()> state);

    std::vector<std::unique_ptr<Listener>> listeners_;
};

}  // namespace tarnwick::testing
