#pragma once

#include <functional>

#include "ui/control.h"

namespace tarnwick {

class TextBox : public Control {
public:
    using Control::Control;

    const QString& text() const { return text_; }
    void setText(const QString& text) {
        text_ = text;
        changed();
    }
    // What the user typed; the view already shows it.
    void setTextFromView(const QString& text) { text_ = text; }

    // Events. KeyPress may cancel the key by setting it to 0.
    std::function<void()> onLostFocus;
    std::function<void(int& keyAscii)> onKeyPress;

    void lostFocus() {
        if (onLostFocus) onLostFocus();
    }
    // Returns the key as it stands after the handler: 0 when the handler cancelled it.
    int keyPress(int keyAscii) {
        if (onKeyPress) onKeyPress(keyAscii);
        return keyAscii;
    }

private:
    QString text_;
};

}  // namespace tarnwick
