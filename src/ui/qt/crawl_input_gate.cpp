#include "ui/qt/crawl_input_gate.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/main_screen.h"
#include "ui/qt/widget_bindings.h"

namespace tarnwick {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::NativeGesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

CrawlInputGate::CrawlInputGate(QWidget& window, MainScreen& screen, SyncQueue& queue)
    : window_(window), screen_(screen), queue_(queue) {}

bool CrawlInputGate::run(const std::function<void()>& command) {
    stopAsked_ = false;
    closeAsked_ = false;
    QCoreApplication::instance()->installEventFilter(this);
    queue_.setFramePainter([this] { paintFrame(); });
    // Between two page steps: Escape, or a close, that came during the step stops the crawl.
    screen_.crawlHooks = {[] { QCoreApplication::processEvents(); }, [this] { return stopAsked_; }};

    command();
    // What came while the last page was read is dropped too, not run once the command ended.
    QCoreApplication::processEvents();

    screen_.crawlHooks = {};
    queue_.setFramePainter({});
    QCoreApplication::instance()->removeEventFilter(this);
    SyncQueue::PaintWindow(window_);  // the paint asked for meanwhile was held back
    return closeAsked_;
}

void CrawlInputGate::paintFrame() {
    QCoreApplication::processEvents();
    painting_ = true;
    SyncQueue::PaintWindow(window_);
    painting_ = false;
}

bool CrawlInputGate::eventFilter(QObject* watched, QEvent* event) {
    // The window is painted once a frame, by paintFrame, however often its widgets change.
    if (event->type() == QEvent::UpdateRequest && watched == &window_) return !painting_;
    if (event->type() == QEvent::Close && watched == &window_) {
        event->ignore();  // the window stays until the page in progress is through
        closeAsked_ = true;
        stopAsked_ = true;
        return true;
    }
    if (!IsUserInput(event->type())) return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        stopAsked_ = true;
    return true;
}

}  // namespace tarnwick
