// GoTo against a site that takes the connection and never answers its robots.txt: the window
// shows Reading while it waits, and Escape ends the wait with the crawl not started.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "engine/spider/web_spider.h"
#include "events/window_events.h"
#include "settings/memory_settings_store.h"
#include "support/qt_printers.h"
#include "testsite/test_site.h"
#include "ui/main_screen.h"
#include "ui/qt/main_window.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

// An Escape that never arrives leaves the test waiting for this, not for the site's 30 seconds.
EngineSettings GivingUpAfterTenSeconds() {
    EngineSettings settings;
    settings.totalTimeout = 10s;
    return settings;
}

class GoToWaitTest : public ::testing::Test {
protected:
    GoToWaitTest() {
        site.SetRule("/robots.txt", testsite::ParseRuleWords("hang"));
        BindWindowEvents(screen);
        window = std::make_unique<MainWindow>(screen);
        screen.txtStartUrl.setText(QString::fromStdString(site.domain()));
        window->show();
    }
    ~GoToWaitTest() override {
        window.reset();
        site.Stop();
    }

    template <typename WidgetType = QWidget>
    WidgetType* widget(const char* name) {
        return window->findChild<WidgetType*>(QString::fromLatin1(name));
    }

    testsite::TestSite site{{}};
    WebSpider spider{GivingUpAfterTenSeconds()};
    MemorySettingsStore settings;
    MainScreen screen{spider, settings};
    std::unique_ptr<MainWindow> window;
};

TEST_F(GoToWaitTest, EscapeWhileReadingShowsEndsTheWaitWithTheCrawlNotStarted) {
    auto* reading = widget<QCheckBox>("chkReading");
    ASSERT_NE(reading, nullptr);
    // Runs whenever the window handles its events during GoTo, as a user's eye would.
    bool escaped = false;
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (escaped || !reading->isChecked()) return;
        escaped = true;
        QTest::keyClick(widget("txtStartUrl"), Qt::Key_Escape);
    });
    user.start();

    widget<QAbstractButton>("cmdInit")->click();
    user.stop();

    ASSERT_TRUE(escaped) << "Reading never showed while robots.txt was awaited";
    EXPECT_FALSE(reading->isChecked());
    EXPECT_FALSE(widget<QCheckBox>("chkReady")->isChecked());
    EXPECT_EQ(widget<QAbstractItemView>("lstUnspidered")->model()->rowCount(), 0);
    EXPECT_EQ(spider.CrawledCount(), 0);
    const QString told = QStringLiteral(
                             "The crawl was not started: Escape was pressed while "
                             "robots.txt of %1/ was awaited.")
                             .arg(QString::fromStdString(site.origin()));
    const auto boxes = window->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), told);
}

}  // namespace
}  // namespace tarnwick
