#pragma once

// Toolkit-neutral controls of the window: each keeps its state and offers exactly the operations
// the handlers use. A view (a Qt widget, or nothing on the command line) watches it through
// ControlView and shows the state.

#include <QString>

namespace tarnwick {

class ControlView {
public:
    virtual ~ControlView() = default;
    // The control's state changed; a view may show it now or at its next repaint.
    virtual void stateChanged() = 0;
    // Show the control's current state at once, even in the middle of a long handler.
    virtual void repaintNow() = 0;
};

class Control {
public:
    explicit Control(QString name) : name_(std::move(name)) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const QString& name() const { return name_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        enabled_ = enabled;
        changed();
    }

    // The immediate repaint that long handlers ask for.
    void repaint() {
        if (view_ != nullptr) view_->repaintNow();
        if (repaintListener_ != nullptr) repaintListener_->repaintNow();
    }

    void setView(ControlView* view) { view_ = view; }
    // A second watcher of repaints only, such as the command line's progress line.
    void setRepaintListener(ControlView* listener) { repaintListener_ = listener; }

protected:
    void changed() {
        if (view_ != nullptr) view_->stateChanged();
    }

private:
    QString name_;
    bool enabled_ = true;
    ControlView* view_ = nullptr;
    ControlView* repaintListener_ = nullptr;
};

}  // namespace tarnwick
