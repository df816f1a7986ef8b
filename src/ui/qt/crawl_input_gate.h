#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace tarnwick {

class MainScreen;
class SyncQueue;

// While a crawl command runs, the window keeps drawing, moving and resizing, and takes only two
// inputs: Escape, which ends "Crawl all" after the page in progress (and GoTo's wait for
// robots.txt), and closing the window, which ends the program after it. Every other click and
// key press is dropped: delivered once the crawl ended, it would act on a window the user no
// longer saw (a GoTo would wipe the crawl).
class CrawlInputGate : public QObject {
public:
    CrawlInputGate(QWidget& window, MainScreen& screen, SyncQueue& queue);

    // Runs `command` with the gate shut, and drops the input that came meanwhile. Tells whether
    // the user closed the window meanwhile; the window is still open then.
    bool run(const std::function<void()>& command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window events that came since the last frame, and the frame's paint.
    void paintFrame();

    QWidget& window_;
    MainScreen& screen_;
    SyncQueue& queue_;
    bool stopAsked_ = false;
    bool closeAsked_ = false;
    bool painting_ = false;
};

}  // namespace tarnwick
