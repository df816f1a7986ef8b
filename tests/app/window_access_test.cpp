// The window's access settings: read from the settings file's Access keys in the command
// line's forms, a value that cannot stand named and left out.

#include "app/window_access.h"

#include <gtest/gtest.h>

#include "settings/memory_settings_store.h"
#include "support/qt_printers.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

// Puts one value under the Access group of vosTarnwick, so each test names just the key and its
// text; values go in as strings, numbers included.
void Store(SettingsStore& store, const QString& key, const QString& value) {
    store.Write(u"vosTarnwick"_s, u"Access"_s, key, value);
}

TEST(WindowAccess, TheAccessKeysOfTheSettingsFileReachTheEngine) {
    MemorySettingsStore store;
    Store(store, u"UserAgent"_s, u"Checker/2"_s);
    Store(store, u"Header1"_s, u"X-Env: staging"_s);
    Store(store, u"Header2"_s, u"X-Team: web"_s);
    // Header3 is never stored, so the numbered run ends at Header2: this value must reach neither
    // the headers nor the problems.
    Store(store, u"Header4"_s, u"X-After-A-Gap: no"_s);
    Store(store, u"Cookie1"_s, u"sid=1"_s);
    Store(store, u"Timeout"_s, u"5"_s);
    Store(store, u"ConnectTimeout"_s, u"2"_s);
    Store(store, u"Proxy"_s, u"http://proxy.test:3128"_s);
    QStringList problems;
    const EngineSettings engine = WindowEngineSettings(store, problems);
    EXPECT_EQ(problems, QStringList());
    EXPECT_EQ(engine.userAgent, "Checker/2");
    EXPECT_EQ(engine.access.headers, (std::vector<std::string>{"X-Env: staging", "X-Team: web"}));
    EXPECT_EQ(engine.access.cookies, std::vector<std::string>{"sid=1"});
    // The stored text counts seconds and the engine holds milliseconds, so "5" becomes 5000.
    EXPECT_EQ(engine.totalTimeout, std::chrono::milliseconds(5000));
    EXPECT_EQ(engine.connectTimeout, std::chrono::milliseconds(2000));
    EXPECT_EQ(engine.proxy, "http://proxy.test:3128");
    // No key for these two was stored, so they show what an otherwise filled group leaves in
    // place.
    EXPECT_TRUE(engine.verifyTls);
    EXPECT_FALSE(engine.access.signIn);
}

TEST(WindowAccess, AValueThatCannotStandIsNamedAndLeftOut) {
    MemorySettingsStore store;
    // A line break ends a header line in HTTP, so this one value would otherwise be sent as two
    // headers.
    Store(store, u"Header1"_s, u"X-Env: a\r\nHost: evil.test"_s);
    Store(store, u"Timeout"_s, u"0"_s);
    Store(store, u"CookieFile"_s, u"/nonexistent/cookies.txt"_s);
    QStringList problems;
    const EngineSettings engine = WindowEngineSettings(store, problems);
    // The list is compared in order: Timeout comes last although it was stored before CookieFile,
    // so reordering the checks breaks this test.
    EXPECT_EQ(problems,
              (QStringList{u"The setting Access\\Header1 must not hold a line break or control "
                           u"character, so it is left out."_s,
                           u"The setting Access\\CookieFile does not exist, so it is left out."_s,
                           u"The setting Access\\Timeout must be a number of seconds from 0.001 to "
                           u"86400, like 30 or 2.5, so it is left out."_s}));
    EXPECT_TRUE(engine.access.headers.empty());
    // The refused "0" leaves the total at 30 seconds rather than setting it to zero.
    EXPECT_EQ(engine.totalTimeout, std::chrono::milliseconds(30'000));
}

}  // namespace
}  // namespace tarnwick
