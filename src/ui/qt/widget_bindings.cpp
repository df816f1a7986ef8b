#include "ui/qt/widget_bindings.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <utility>

#include "ui/main_screen.h"
#include "ui/qt/list_box_model.h"

namespace tarnwick {

void SyncQueue::markDirty(WidgetBinding* binding) {
    dirty_.push_back(binding);
    // A change made outside any event handler shows at the next pass of the event loop.
    if (handlerRunning_ || flushPosted_ || window_.isNull()) return;
    flushPosted_ = true;
    QTimer::singleShot(0, window_.data(), [this] { flush(); });
}

void SyncQueue::flush() {
    flushPosted_ = false;
    std::vector<WidgetBinding*> asked;
    asked.swap(toRepaint_);
    for (WidgetBinding* binding : asked) binding->prepareFrame();
    // A sync may mark further widgets dirty (an option button clears its neighbours).
    while (!dirty_.empty()) {
        std::vector<WidgetBinding*> batch;
        batch.swap(dirty_);
        for (WidgetBinding* binding : batch) binding->syncIfDirty();
    }
}

namespace {

// A display shows a frame every 16 ms or so; a window drawn more often than that shows nothing
// more, and a crawl of thousands of pages a second would be bound by drawing.
constexpr std::chrono::milliseconds Frame{16};

}  // namespace

void SyncQueue::repaintSoon(WidgetBinding* binding) {
    if (binding != nullptr) toRepaint_.push_back(binding);
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPaint_ < Frame) return;
    lastPaint_ = now;
    paintFrame();
}

void SyncQueue::paintFrame() {
    std::vector<WidgetBinding*> batch;
    batch.swap(toRepaint_);
    for (WidgetBinding* binding : batch) binding->prepareFrame();
    if (framePainter_)
        framePainter_();
    else if (!window_.isNull())
        PaintWindow(*window_);
}

void SyncQueue::PaintWindow(QWidget& window) {
    // The window's one paint of its changed regions, flushed to the screen once; no other event
    // is delivered meanwhile.
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &paint);
}

WidgetBinding::WidgetBinding(SyncQueue& queue, Control& control, QWidget& widget)
    : queue_(queue), control_(control), widget_(widget) {
    control_.setView(this);
}

WidgetBinding::~WidgetBinding() { control_.setView(nullptr); }

void WidgetBinding::stateChanged() {
    if (dirty_) return;
    dirty_ = true;
    queue_.markDirty(this);
}

void WidgetBinding::repaintNow() {
    // Once asked, the widget waits for the next frame; a later repaint may be the one due.
    queue_.repaintSoon(std::exchange(repaintAsked_, true) ? nullptr : this);
}

void WidgetBinding::prepareFrame() {
    if (!repaintAsked_) return;
    repaintAsked_ = false;
    // A widget whose state changed asks for its own paint; one that shows what it showed
    // needs none.
    syncIfDirty();
}

void WidgetBinding::syncIfDirty() {
    if (dirty_) syncNow();
}

void WidgetBinding::syncNow() {
    dirty_ = false;
    widget_.setEnabled(control_.enabled());
    sync();
}

CaptionBinding::CaptionBinding(SyncQueue& queue, Form& form, QWidget& window)
    : WidgetBinding(queue, form, window), form_(form) {}

void CaptionBinding::sync() { widget().setWindowTitle(form_.caption()); }

LineEditBinding::LineEditBinding(SyncQueue& queue, TextBox& box, QLineEdit& edit)
    : WidgetBinding(queue, box, edit), box_(box), edit_(edit) {
    QObject::connect(&edit_, &QLineEdit::textEdited,
                     [this](const QString& text) { box_.setTextFromView(text); });
}

void LineEditBinding::sync() {
    if (edit_.text() != box_.text()) edit_.setText(box_.text());
}

namespace {

// A multi-line box holds its lines ended by CR LF, as the system writes them; the editor
// gives its lines ended by LF.
QString WithCrLf(QString text) { return text.replace(u'\n', QStringLiteral("\r\n")); }

}  // namespace

PlainTextBinding::PlainTextBinding(SyncQueue& queue, TextBox& box, QPlainTextEdit& edit)
    : WidgetBinding(queue, box, edit), box_(box), edit_(edit) {
    QObject::connect(&edit_, &QPlainTextEdit::textChanged, [this] {
        if (syncing_) return;
        shown_ = WithCrLf(edit_.toPlainText());
        box_.setTextFromView(shown_);
    });
}

void PlainTextBinding::sync() {
    if (box_.text() == shown_) return;
    syncing_ = true;
    edit_.setPlainText(box_.text());
    syncing_ = false;
    shown_ = box_.text();
}

ListBinding::ListBinding(SyncQueue& queue, ListBox& list, QAbstractItemView& view)
    : WidgetBinding(queue, list, view),
      list_(list),
      view_(view),
      model_(new ListBoxModel(list, &view)) {
    view_.setModel(model_);
    QObject::connect(view_.selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
        if (syncing_) return;
        const QModelIndexList rows = view_.selectionModel()->selectedRows();
        list_.setSelectedIndexFromView(rows.isEmpty() ? -1 : rows.first().row());
    });
}

void ListBinding::setRowTip(std::function<QString(int32_t row)> rowTip) {
    model_->setRowTip(std::move(rowTip));
}

void ListBinding::sync() {
    syncing_ = true;
    model_->refresh();
    QItemSelectionModel* selection = view_.selectionModel();
    const int32_t selected = list_.selectedIndex();
    if (selected < 0)
        selection->clearSelection();
    else if (!selection->isRowSelected(selected, QModelIndex()))
        selection->setCurrentIndex(model_->index(selected), QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
}

CheckBinding::CheckBinding(SyncQueue& queue, CheckBox& box, QCheckBox& check)
    : WidgetBinding(queue, box, check), box_(box), check_(check) {
    // Toggled comes before Clicked, so the Click handler reads the new value.
    QObject::connect(&check_, &QCheckBox::toggled,
                     [this](bool checked) { box_.setValueFromView(checked ? 1 : 0); });
}

void CheckBinding::sync() { check_.setChecked(box_.value() != 0); }

OptionBinding::OptionBinding(SyncQueue& queue, OptionButton& option, QRadioButton& radio)
    : WidgetBinding(queue, option, radio), option_(option), radio_(radio) {
    QObject::connect(&radio_, &QRadioButton::toggled, [this](bool checked) {
        if (checked && !option_.checked()) option_.setChecked(true);
    });
}

void OptionBinding::sync() {
    if (radio_.isChecked() == option_.checked()) return;
    // An exclusive group refuses to clear its checked button; the group may hold none.
    radio_.setAutoExclusive(false);
    radio_.setChecked(option_.checked());
    radio_.setAutoExclusive(true);
}

}  // namespace tarnwick
