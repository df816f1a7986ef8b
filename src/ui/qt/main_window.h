#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/qt/widget_bindings.h"
#include "ui/window_layout.h"

namespace tarnwick {

class CrawlInputGate;
class MainScreen;
class SpiderAbilities;
class TextBoxEvents;

// The window frmMainScreen: one widget per control of `screen`, at its place, bound to its
// control both ways. It holds no logic of its own: the handlers are the ones bound to the
// controls' events (BindWindowEvents), and the window only delivers the events to them.
class MainWindow : public QWidget {
public:
    // Builds the window and runs its Load event; the window shows when the caller shows it.
    explicit MainWindow(MainScreen& screen);
    ~MainWindow() override;

    // Runs one event handler, then shows what it changed and what went wrong with the
    // settings store meanwhile. Handlers run one at a time: none starts inside another.
    void runEvent(const std::function<void()>& handler);
    // Runs the handler of a command that crawls, during which the window takes no input but
    // Escape and closing; a close asked for meanwhile closes the window once it ended.
    void runCrawlCommand(const std::function<void()>& handler);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bindControl(const ControlLayout& layout, QWidget* widget);
    void followTabOrder();
    void showProblem(const QString& message);
    // What the engine has to tell, each sentence once.
    QString EngineNotices(SpiderAbilities& engine);
    void openProblemBox(const QString& message);

    MainScreen& screen_;
    SyncQueue queue_;
    std::vector<std::unique_ptr<WidgetBinding>> bindings_;
    std::unique_ptr<TextBoxEvents> textBoxEvents_;
    std::unique_ptr<CrawlInputGate> crawlInput_;
    QStringList problemsBeforeShow_;
    bool closing_ = false;
    bool handlerRunning_ = false;
};

}  // namespace tarnwick
