// Start-up and the stored boxes, on the window's controls with an in-memory store.

#include "settings/settings_events.h"

#include <gtest/gtest.h>

#include "support/test_screen.h"

namespace tarnwick::testing {
namespace {

const QString App = QStringLiteral("vosTarnwick");
const QString Main = QStringLiteral("Main");

class SettingsEventsTest : public ::testing::Test {
protected:
    // The member t is constructed before this body runs, so the handlers are bound to a complete
    // screen. Tests that put their own onClick on a button do so afterwards and replace what was
    // bound there.
    SettingsEventsTest() { BindSettingsEvents(t.screen); }

    void store(const char* key, const QString& value) {
        t.settings.Write(App, Main, QString::fromLatin1(key), value);
    }
    // Gives "<absent>" for a key that was never written, so tests can tell it from a stored empty
    // string.
    QString stored(const char* key) {
        return t.settings.Read(App, Main, QString::fromLatin1(key), QStringLiteral("<absent>"));
    }

    TestScreen t;
};

TEST_F(SettingsEventsTest, AFirstRunShowsTheDefaultDomainAndEmptyBoxes) {
    // Text placed before loading shows that start-up sets the box even when the store has nothing
    // for it, instead of leaving it alone.
    t.screen.txtCache.setText(QStringLiteral("left over"));
    t.screen.frmMainScreen.load();
    EXPECT_EQ(t.screen.frmMainScreen.caption(),
              QStringLiteral("Tarnwick web crawler by Vostrel - 1.3 build:11"));
    EXPECT_EQ(t.screen.txtStartUrl.text(), QStringLiteral("www.example.com"));
    EXPECT_EQ(t.screen.txtCache.text(), QString());
    EXPECT_EQ(t.screen.txtReportPath.text(), QString());
    EXPECT_EQ(t.screen.txtMustMatch.text(), QString());
    for (const char* key : {"Domain", "Cache", "Report", "Match"})
        EXPECT_EQ(stored(key), QStringLiteral("<absent>")) << key;  // nothing written back
}

TEST_F(SettingsEventsTest, StoredValuesFillTheBoxesAndAStoredEmptyDomainStaysEmpty) {
    store("Domain", QString());
    store("Cache", QStringLiteral("/var/cache/site"));
    store("Report", QStringLiteral("/tmp"));
    store("Match", QStringLiteral("*/shop/*"));
    t.screen.frmMainScreen.load();
    EXPECT_EQ(t.screen.txtStartUrl.text(), QString());
    EXPECT_EQ(t.screen.txtCache.text(), QStringLiteral("/var/cache/site"));
    EXPECT_EQ(t.screen.txtReportPath.text(), QStringLiteral("/tmp"));
    EXPECT_EQ(t.screen.txtMustMatch.text(), QStringLiteral("*/shop/*"));
    // A stored path of 4 characters leaves both writers as the layout has them: enabled.
    EXPECT_TRUE(t.screen.cmdWriteReport.enabled());
    EXPECT_TRUE(t.screen.cmdSiteXML.enabled());
    EXPECT_TRUE(t.spider.calls.isEmpty());  // the pattern reaches the engine on GoTo only
}

TEST_F(SettingsEventsTest, StartUpEmptiesTheOutboundPatternLists) {
    // Both lists are filled before loading, as otherwise a count of 0 would prove nothing.
    t.screen.lstReference.append(QStringLiteral("*.example.org*"));
    t.screen.lstIgnore.append(QStringLiteral("*.ads.test*"));
    t.screen.frmMainScreen.load();
    EXPECT_EQ(t.screen.lstReference.count(), 0);
    EXPECT_EQ(t.screen.lstIgnore.count(), 0);
}

TEST_F(SettingsEventsTest, LeavingABoxStoresItsTextEvenWhenUnchanged) {
    struct Case {
        TextBox& box;
        const char* key;
    };
    for (const Case& c : {Case{t.screen.txtStartUrl, "Domain"}, Case{t.screen.txtCache, "Cache"},
                          Case{t.screen.txtReportPath, "Report"}}) {
        c.box.setText(QStringLiteral(" spaced  "));
        c.box.lostFocus();
        EXPECT_EQ(stored(c.key), QStringLiteral(" spaced  ")) << c.key;
        // Changes the store behind the box's back. The box still holds " spaced  ", so leaving it
        // again must write that text over "changed elsewhere"; a handler that compared with the
        // last text and skipped the write would fail here.
        store(c.key, QStringLiteral("changed elsewhere"));
        c.box.lostFocus();
        EXPECT_EQ(stored(c.key), QStringLiteral(" spaced  ")) << c.key;
        c.box.setText(QString());
        c.box.lostFocus();
        EXPECT_EQ(stored(c.key), QString()) << c.key;
    }
}

TEST_F(SettingsEventsTest, LeavingTheReportPathSetsBothWritersByItsLength) {
    struct Case {
        const char* path;
        bool enabled;
    };
    // The limit lies between 4 and 5 characters: "abcde" enables both buttons and "abcd" disables
    // them. The order makes the state flip both ways, so a handler that could only disable would
    // fail at "/tmp/report". The path is stored in either case. The rule applies on leaving the
    // box, not on loading, where a path of 4 characters leaves both enabled.
    for (const Case& c : {Case{"abcde", true}, Case{"abcd", false}, Case{"/tmp/report", true},
                          Case{"", false}, Case{"a", false}, Case{"12345", true}}) {
        t.screen.txtReportPath.setText(QString::fromLatin1(c.path));
        t.screen.txtReportPath.lostFocus();
        EXPECT_EQ(t.screen.cmdWriteReport.enabled(), c.enabled) << '"' << c.path << '"';
        EXPECT_EQ(t.screen.cmdSiteXML.enabled(), c.enabled) << '"' << c.path << '"';
        EXPECT_EQ(stored("Report"), QString::fromLatin1(c.path));
    }
}

TEST_F(SettingsEventsTest, EnterInTheDomainIsCancelledStoresTheDomainThenRunsGoTo) {
    QString storedAtGoTo;
    // Reads the store at the moment of the click. Had the domain been stored after the click, this
    // would capture "<absent>", so the check proves the order and not just the final state.
    t.screen.cmdInit.onClick = [this, &storedAtGoTo] { storedAtGoTo = stored("Domain"); };
    t.screen.txtStartUrl.setText(QStringLiteral("shop.test"));
    // 13 is the carriage return of the Enter key. The returned 0 means the key is swallowed, while
    // other keys come back as their own code.
    EXPECT_EQ(t.screen.txtStartUrl.keyPress(13), 0);
    EXPECT_EQ(storedAtGoTo, QStringLiteral("shop.test"));
    EXPECT_EQ(t.screen.txtStartUrl.text(), QStringLiteral("shop.test"));
}

TEST_F(SettingsEventsTest, AnyOtherKeyPassesAndStoresNothing) {
    int goTo = 0;
    t.screen.cmdInit.onClick = [&goTo] { ++goTo; };
    // Backspace, line feed and Escape are among the keys, so 10 is not treated as Enter although
    // it also ends a line. The int{} casts give the braced list a single element type, which the
    // loop needs.
    for (int key : {int{'a'}, int{' '}, 8, 10, 27})
        EXPECT_EQ(t.screen.txtStartUrl.keyPress(key), key);
    EXPECT_EQ(goTo, 0);
    EXPECT_EQ(stored("Domain"), QStringLiteral("<absent>"));
}

}  // namespace
}  // namespace tarnwick::testing
