#include "app/run_window.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "engine/web_spider.h"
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

}  // namespace

int RunWindow(int& argc, char** argv, const QString& screenshotFile) {
    QApplication application(argc, argv);
    WebSpider spider;
    // A picture of the layout neither depends on nor touches the user's settings.
    std::unique_ptr<SettingsStore> settings;
    if (screenshotFile.isEmpty())
        settings = std::make_unique<IniSettingsStore>();
    else
        settings = std::make_unique<MemorySettingsStore>();

    MainScreen screen(spider, *settings);
    BindWindowEvents(screen);
    MainWindow window(screen);
    window.show();
    if (!screenshotFile.isEmpty()) SaveScreenshotLater(window, screenshotFile);
    return QApplication::exec();
}

}  // namespace tarnwick
