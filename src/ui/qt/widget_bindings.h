#pragma once

// The views of the control objects: each keeps one widget in step with its control. A change
// of a control marks its widget dirty; dirty widgets are brought up to date after each event
// handler (or at the next pass of the event loop), and a control's repaint brings its widget
// up to date and paints it at once, in the middle of a long handler.

#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/control.h"

class QCheckBox;
class QLineEdit;
class QListView;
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

// The widgets waiting to show their controls' new state.
class SyncQueue {
public:
    explicit SyncQueue(QWidget* window) : window_(window) {}

    void markDirty(WidgetBinding* binding);
    void flush();

private:
    QPointer<QWidget> window_;
    std::vector<WidgetBinding*> dirty_;
    bool flushPosted_ = false;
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

protected:
    virtual void sync() {}
    virtual void paintNow();
    // A repaint asked for within a frame of the last one: the widget is brought up to date at
    // its next repaint, or when the handler returns.
    virtual void deferRepaint() { stateChanged(); }

    QWidget& widget() { return widget_; }

private:
    SyncQueue& queue_;
    Control& control_;
    QWidget& widget_;
    bool dirty_ = false;
    std::chrono::steady_clock::time_point lastPaint_{};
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
    ListBinding(SyncQueue& queue, ListBox& list, QListView& view);

    // Gives each line a tooltip, asked for with the line's index.
    void setRowTip(std::function<QString(int32_t row)> rowTip);

private:
    void sync() override;
    void paintNow() override;
    void deferRepaint() override;
    ListBox& list_;
    QListView& view_;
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
