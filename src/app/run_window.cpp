#include "app/run_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/display_guard.h"
#include "app/headless_run.h"
#include "app/sign_in_dialog.h"
#include "app/start_engine.h"
#include "app/window_access.h"
#include "common/version.h"
#include "engine/spider.h"
#include "events/window_events.h"
#include "settings/ini_settings_store.h"
#include "settings/memory_settings_store.h"
#include "ui/main_screen.h"
#include "ui/qt/main_window.h"

namespace tarnwick {
namespace {

// Saves the window as it opened, once the first paint is through.
void SaveScreenshotLater(MainWindow& window, const QString& fileName) {
    QTimer::singleShot(0, &window, [&window, fileName] {
        const bool saved = window.grab().save(fileName, "PNG");
        if (!saved)
            std::fprintf(stderr, "could not write the screenshot %s\n",
                         fileName.toLocal8Bit().constData());
        QApplication::exit(saved ? 0 : 1);
    });
}

// Runs `then` once the window has been painted on the screen for the first time.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Once this paint is through and flushed to the screen.
            QTimer::singleShot(0, this, then_);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// Clicks "ReCrawl" on `domain` once the window is painted, as a user would, prints how long the
// crawl took until its last state was painted, and ends.
void CrawlWhenPainted(MainWindow& window, MainScreen& screen, const QString& domain) {
    new AfterFirstPaint(window, [&window, &screen, domain] {
        QElapsedTimer clock;
        clock.start();
        screen.txtStartUrl.setText(domain);
        // The button's crawl ends with its last state painted.
        window.findChild<QPushButton*>(QStringLiteral("cmdReCrawl"))->click();
        std::printf("crawled %s pages in the window in %.3f s\n",
                    screen.txtDidCount.text().toLocal8Bit().constData(),
                    static_cast<double>(clock.nsecsElapsed()) / 1e9);
        std::fflush(stdout);
        QApplication::exit(0);
    });
}

}  // namespace

int RunWindow(int& argc, char** argv, const WindowSpiderFactory& makeSpider,
              const QString& screenshotFile, const QString& windowCrawlDomain) {
    std::unique_ptr<QApplication> application;
    {
        DisplayGuard guard;
        application = std::make_unique<QApplication>(argc, argv);
    }
    // A picture of the layout or a timed crawl neither depends on nor touches the user's
    // settings.
    std::unique_ptr<SettingsStore> settings;
    if (screenshotFile.isEmpty() && windowCrawlDomain.isEmpty())
        settings = std::make_unique<IniSettingsStore>();
    else
        settings = std::make_unique<MemorySettingsStore>();
    QStringList problems;
    EngineSettings engine = WindowEngineSettings(*settings, problems);
    if (!problems.isEmpty())
        QMessageBox::warning(nullptr, QString::fromUtf16(ProgramCaption), problems.join(u'\n'));
    engine.askSignIn = AskSignIn;
    const std::unique_ptr<Spider> spider = StartEngine(
        [&] { return makeSpider(engine); },
        [](const QString& sentence) {
            QMessageBox::critical(nullptr, QString::fromUtf16(ProgramCaption), sentence);
        });
    if (!spider) return ExitFailed;

    MainScreen screen(*spider, *settings);
    BindWindowEvents(screen);
    MainWindow window(screen);
    window.show();
    if (!screenshotFile.isEmpty()) SaveScreenshotLater(window, screenshotFile);
    if (!windowCrawlDomain.isEmpty()) CrawlWhenPainted(window, screen, windowCrawlDomain);
    return QApplication::exec();
}

}  // namespace tarnwick
