// The window opening over the user's settings file, in a folder of the test's own.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include "events/window_events.h"
#include "settings/ini_settings_store.h"
#include "support/fake_spider.h"
#include "ui/main_screen.h"
#include "ui/qt/main_window.h"
#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

// Runs the real window, screen and settings store together over an ini file in a temporary folder,
// with only the spider faked. A test first prepares the file, or leaves it absent, then calls
// open() and reads the boxes and the message boxes found under the window. Changes are saved by
// setting or typing a text and running the box's lostFocus event through the window. A later start
// is imitated by tearing the three objects down, window first, and opening again over the same
// file.
class WindowStartUpTest : public ::testing::Test {
protected:
    QString settingsFile() const { return folder.filePath(QStringLiteral("tarnwick.ini")); }

    // The file is closed when the local QFile goes out of scope, so the content is on disk before
    // open() reads it.
    void writeSettingsFile(const QByteArray& content) {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Opens the window the way the program does, over the settings file at `fileName`.
    void open(const QString& fileName) {
        // Each object is built on the one before it. For a second start, reset window, screen and
        // store in that order first; otherwise this assignment would destroy the store while the
        // earlier screen still exists.
        store = std::make_unique<IniSettingsStore>(fileName);
        screen = std::make_unique<MainScreen>(spider, *store);
        BindWindowEvents(*screen);
        window = std::make_unique<MainWindow>(*screen);
        window->show();
        QApplication::processEvents();
    }

    QString shown(const char* name) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        return edit == nullptr ? QStringLiteral("<missing>") : edit->text();
    }

    // Finds boxes at any depth below the window, shown or not, for as long as the objects exist.
    QList<QMessageBox*> messages() const { return window->findChildren<QMessageBox*>(); }

    // Members are destroyed in reverse order, so the folder is removed last, after the window,
    // screen and store are gone.
    QTemporaryDir folder;
    FakeSpider spider;
    std::unique_ptr<IniSettingsStore> store;
    std::unique_ptr<MainScreen> screen;
    std::unique_ptr<MainWindow> window;
};

TEST_F(WindowStartUpTest, AFirstRunShowsTheDefaultDomainAndEmptyBoxes) {
    open(settingsFile());
    EXPECT_EQ(shown("txtStartUrl"), QStringLiteral("www.example.com"));
    EXPECT_EQ(shown("txtCache"), QString());
    EXPECT_EQ(shown("txtReportPath"), QString());
    EXPECT_EQ(shown("txtMustMatch"), QString());
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Tarnwick web crawler by Vostrel - 1.3 build:11"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFile::exists(settingsFile()));  // opening writes nothing
}

TEST_F(WindowStartUpTest, StoredValuesFillTheirBoxes) {
    writeSettingsFile(
        "[vosTarnwick]\nMain\\Domain=shop.test\nMain\\Cache=/tmp/cache\n"
        "Main\\Report=/tmp/out/site\nMain\\Match=*/products/*\n");
    open(settingsFile());
    EXPECT_EQ(shown("txtStartUrl"), QStringLiteral("shop.test"));
    EXPECT_EQ(shown("txtCache"), QStringLiteral("/tmp/cache"));
    EXPECT_EQ(shown("txtReportPath"), QStringLiteral("/tmp/out/site"));
    EXPECT_EQ(shown("txtMustMatch"), QStringLiteral("*/products/*"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WindowStartUpTest, ADomainLeftEmptyStaysEmptyAtTheNextStart) {
    open(settingsFile());
    screen->txtStartUrl.setText(QString());
    // Setting the text alone is not the whole step: the event that follows is what a user leaving
    // the box would cause.
    window->runEvent([this] { screen->txtStartUrl.lostFocus(); });
    window.reset();
    screen.reset();
    store.reset();

    open(settingsFile());
    EXPECT_EQ(shown("txtStartUrl"), QString());
}

TEST_F(WindowStartUpTest, ACorruptFileGivesOneMessageAndTheWindowWorksOn) {
    // The group header lacks its closing bracket, which makes the file malformed.
    writeSettingsFile("[vosTarnwick\nMain\\Domain=shop.test\n");
    open(settingsFile());
    // Stops the test when the count is wrong, since first() must not be called on an empty list.
    ASSERT_EQ(messages().size(), 1);
    const QString text = messages().first()->text();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(settingsFile())));
    EXPECT_TRUE(text.contains(QStringLiteral("not a valid settings file")));

    QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("txtCache")),
                     QStringLiteral("/tmp/c"));
    window->runEvent([this] { screen->txtCache.lostFocus(); });
    QApplication::processEvents();
    EXPECT_EQ(messages().size(), 1);
    // A new store reads the value back with an empty default, so only text that went from the
    // keyboard through the screen into the file can match.
    EXPECT_EQ(IniSettingsStore(settingsFile())
                  .Read(QStringLiteral("vosTarnwick"), QStringLiteral("Main"),
                        QStringLiteral("Cache"), QString()),
              QStringLiteral("/tmp/c"));
}

TEST_F(WindowStartUpTest, AFileThatCannotBeReadOrWrittenGivesOneMessage) {
    // A folder cannot be opened as a file, so reading and writing both fail without relying on
    // permissions, which an administrator account may bypass.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("tarnwick.ini")));  // a folder in the way
    open(settingsFile());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first()->text().contains(QDir::toNativeSeparators(settingsFile())));
    EXPECT_EQ(shown("txtStartUrl"), QStringLiteral("www.example.com"));

    screen->txtReportPath.setText(QStringLiteral("/tmp/out/site"));
    window->runEvent([this] { screen->txtReportPath.lostFocus(); });
    QApplication::processEvents();
    // The failed save adds no second message, and the typed path stays in its box.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(shown("txtReportPath"), QStringLiteral("/tmp/out/site"));
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("cmdWriteReport"))->isEnabled());
}

}  // namespace
}  // namespace tarnwick::testing
