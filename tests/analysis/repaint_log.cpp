/*
 * Turns the repaints of watched controls into text entries. The public overloads differ only in
 * how they read a control's state, and the private one wraps that reader in a listener that calls
 * it at each repaint, not when watching starts.
 */
#include "repaint_log.h"

namespace tarnwick::testing {

void RepaintLog::Watch(ListBox& list) {
    Watch(list, [&list] { return QString::number(list.count()); });
}

void RepaintLog::Watch(TextBox& box) {
    Watch(box, [&box] { return box.text(); });
}

void RepaintLog::Watch(Control& control, std::function<QString()> state) {
    auto listener = std::make_unique<Listener>();
    // The lambda refers to the log and the control, so both must still exist whenever a repaint
    // comes.
    listener->onRepaint = [this, &control, state = std::move(state)] {
        entries.append(control.name() + u'=' + state());
    };
    control.setRepaintListener(listener.get());
    // The control holds a bare pointer to the listener, which stays valid when the vector grows,
    // as only the unique_ptr moves.
    listeners_.push_back(std::move(listener));
}

}  // namespace tarnwick::testing
