#pragma once

// The views of the control objects: each keeps one widget in step with its control. A change
// of a control marks its widget dirty; dirty widgets are brought up to date after each event
// handler (or at the next pass of the event loop). A control's repaint brings its widget up to
// date and paints it in the middle of a long handler: at once, or with the other repaints of
// the same frame, so that the window is drawn and flushed to the screen at most once a frame.
// A widget is brought up to date only for the frame it is painted in: setting a text into a
// widget lays the text out, and a crawl may run many page steps in one frame.

#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/control.h"

class QCheckBox;
class QLineEdit;
class QAbstractItemView;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace tarnwick {

class CheckBox;
class Form;
class ListBox;
class ListBoxModel;
class OptionButton;
class TextBox;

class WidgetBinding;

// The widgets waiting to show their controls' new state, and the repaints asked for.
class SyncQueue {
public:
    explicit SyncQueue(QWidget* window) : window_(window) {}

    void markDirty(WidgetBinding* binding);
    void flush();

    // While a handler runs, changes wait for its end (or for a repaint of their control).
    void setHandlerRunning(bool running) { handlerRunning_ = running; }

    // A handler asked to see `binding`'s control now (or, with nullptr, a control already
    // waiting): the widgets asked for are brought up to date and the window painted, unless it
    // was painted less than a frame ago; then they wait for the next repaint a frame later, or
    // for the handler's end.
    void repaintSoon(WidgetBinding* binding);

    // What paints the window once the widgets of a frame are up to date; by default only the
    // window's pending paint is delivered, no other event.
    using FramePainter = std::function<void()>;
    void setFramePainter(FramePainter painter) { framePainter_ = std::move(painter); }

    // Paints what changed in `window` and flushes it to the screen, now.
    static void PaintWindow(QWidget& window);

private:
    void paintFrame();

    QPointer<QWidget> window_;
    std::vector<WidgetBinding*> dirty_;
    std::vector<WidgetBinding*> toRepaint_;
    bool flushPosted_ = false;
    bool handlerRunning_ = false;
    std::chrono::steady_clock::time_point lastPaint_{};
    FramePainter framePainter_;
};

class WidgetBinding : public ControlView {
public:
    WidgetBinding(SyncQueue& queue, Control& control, QWidget& widget);
    ~WidgetBinding() override;
    WidgetBinding(const WidgetBinding&) = delete;
    WidgetBinding& operator=(const WidgetBinding&) = delete;

    void stateChanged() override;
    void repaintNow() override;

    // Shows the control's state in the widget: always, or when it changed since last shown.
    void syncNow();
    void syncIfDirty();

    // Brings the widget up to date for the frame that the queue is about to paint.
    void prepareFrame();

protected:
    virtual void sync() {}

    QWidget& widget() { return widget_; }

private:
    SyncQueue& queue_;
    Control& control_;
    QWidget& widget_;
    bool dirty_ = false;
    bool repaintAsked_ = false;
};

class CaptionBinding : public WidgetBinding {
public:
    CaptionBinding(SyncQueue& queue, Form& form, QWidget& window);

private:
    void sync() override;
    Form& form_;
};

class LineEditBinding : public WidgetBinding {
public:
    LineEditBinding(SyncQueue& queue, TextBox& box, QLineEdit& edit);

private:
    void sync() override;
    TextBox& box_;
    QLineEdit& edit_;
};

class PlainTextBinding : public WidgetBinding {
public:
    PlainTextBinding(SyncQueue& queue, TextBox& box, QPlainTextEdit& edit);

private:
    void sync() override;
    TextBox& box_;
    QPlainTextEdit& edit_;
    QString shown_;  // the text as the control holds it, line ends included
    bool syncing_ = false;
};

class ListBinding : public WidgetBinding {
public:
    ListBinding(SyncQueue& queue, ListBox& list, QAbstractItemView& view);

    // Gives each line a tooltip, asked for with the line's index.
    void setRowTip(std::function<QString(int32_t row)> rowTip);

private:
    void sync() override;
    ListBox& list_;
    QAbstractItemView& view_;
    ListBoxModel* model_;
    bool syncing_ = false;
};

class CheckBinding : public WidgetBinding {
public:
    CheckBinding(SyncQueue& queue, CheckBox& box, QCheckBox& check);

private:
    void sync() override;
    CheckBox& box_;
    QCheckBox& check_;
};

class OptionBinding : public WidgetBinding {
public:
    OptionBinding(SyncQueue& queue, OptionButton& option, QRadioButton& radio);

private:
    void sync() override;
    OptionButton& option_;
    QRadioButton& radio_;
};

}  // namespace tarnwick
