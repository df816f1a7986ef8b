// How a crawl reaches its site, from the command line and a --config file: each value checked
// before any request, secrets kept out of the file and out of the JSON's options.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "app/engine_access.h"
#include "app/run_options.h"
#include "support/qt_printers.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

// Gives each test a folder of its own, which QTemporaryDir deletes with its files when the fixture
// is destroyed.
class AccessOptionsTest : public ::testing::Test {
protected:
    // A file of the folder with `text` in it; its path.
    QString Write(const QString& name, const QByteArray& text) {
        // Opening for writing empties a file that is already there, so a test may write the same
        // name again. The file is closed when this object goes out of scope, so the text is on
        // disk before the caller uses the path.
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    QTemporaryDir folder;
};

// Follows the values through both steps: ParseArguments turns the command line into options, and
// ApplyAccess turns those into EngineSettings.
TEST_F(AccessOptionsTest, EachOptionReachesTheEnginesSettings) {
    // A cookie line has seven fields apart by tabs; the sixth, sid, is the name looked for below.
    const QString cookies = Write(u"cookies.txt"_s, "a.test\tFALSE\t/\tFALSE\t0\tsid\t7\n");
    // The text is no certificate, and need not be: the option is passed on as a path, and here the
    // file only has to exist.
    const QString authority = Write(u"ca.pem"_s, "pem");
    // Values are given both as the next argument and after an equals sign, as in
    // --connect-timeout=3, and --header is repeated to show that it adds up.
    const Invocation run = ParseArguments({u"--crawl"_s,
                                           u"https://a.test"_s,
                                           u"--user-agent"_s,
                                           u"Checker/2"_s,
                                           u"--header"_s,
                                           u"X-Env:staging"_s,
                                           u"--header"_s,
                                           u"Accept: text/html"_s,
                                           u"--cookie"_s,
                                           u"a=1"_s,
                                           u"--cookie-file"_s,
                                           cookies,
                                           u"--auth"_s,
                                           u"ann"_s,
                                           u"--timeout"_s,
                                           u"2.5"_s,
                                           u"--connect-timeout=3"_s,
                                           u"--ca-file"_s,
                                           authority,
                                           u"--insecure"_s,
                                           u"--proxy"_s,
                                           u"http://proxy.test:3128"_s});
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    EngineSettings engine;
    // An empty text means that the settings were taken. The password is an argument of its own
    // because --auth holds the user name alone, and the true arrives as httpsOnly.
    ASSERT_EQ(ApplyAccess(run.crawl.access, true, u"s3cret"_s, engine), QString());
    EXPECT_EQ(engine.userAgent, "Checker/2");
    // Headers keep their order and get one blank after the colon: "X-Env:staging" becomes "X-Env:
    // staging".
    EXPECT_EQ(engine.access.headers,
              (std::vector<std::string>{"X-Env: staging", "Accept: text/html"}));
    EXPECT_EQ(engine.access.cookies, std::vector<std::string>{"a=1"});
    ASSERT_EQ(engine.access.fileCookies.size(), 1u);
    EXPECT_EQ(engine.access.fileCookies[0].name, "sid");
    EXPECT_TRUE(engine.access.signIn);
    EXPECT_EQ(engine.access.credentials.user, "ann");
    EXPECT_EQ(engine.access.credentials.password, "s3cret");
    EXPECT_TRUE(engine.access.httpsOnly);
    // Seconds become milliseconds with their fraction kept: 2.5 gives 2500.
    EXPECT_EQ(engine.totalTimeout, std::chrono::milliseconds(2500));
    EXPECT_EQ(engine.connectTimeout, std::chrono::milliseconds(3000));
    EXPECT_EQ(engine.caFile, authority.toStdString());
    EXPECT_FALSE(engine.verifyTls);
    EXPECT_EQ(engine.proxy, "http://proxy.test:3128");

    // Not given, nothing changes: the program's agent, today's timeouts, verification on.
    EngineSettings plain;
    // The missing password is no error here, since no user name was given that would need one.
    ASSERT_EQ(ApplyAccess(ParseArguments({u"--crawl"_s, u"a.test"_s}).crawl.access, false,
                          std::nullopt, plain),
              QString());
    EXPECT_EQ(plain.userAgent, DefaultUserAgent());
    EXPECT_EQ(plain.totalTimeout, std::chrono::milliseconds(30'000));
    EXPECT_EQ(plain.connectTimeout, std::chrono::milliseconds(10'000));
    EXPECT_TRUE(plain.verifyTls);
    EXPECT_FALSE(plain.access.any());
}

TEST_F(AccessOptionsTest, EachBadValueIsAUsageErrorThatSaysWhy) {
    // This path is never written to, so it stands for a file that does not exist.
    const QString missing = folder.filePath(u"missing"_s);
    // Each text is only a part of the message expected. The timeouts try both ends of the range,
    // with 0 below it and 86401 above it, and a word that is no number. The headers try a missing
    // colon, an empty name, a blank in the name and line breaks in the value.
    const std::pair<QStringList, const char*> cases[] = {
        {{u"--header"_s, u"X-Env staging"_s}, "--header HEADER must be a name, a colon"},
        {{u"--header"_s, u": staging"_s}, "must start with a header name"},
        {{u"--header"_s, u"X Env: staging"_s}, "must start with a header name"},
        {{u"--header"_s, u"X-Env: a\r\nHost: evil.test"_s}, "must not hold a line break"},
        {{u"--header"_s, u"X-Env: a\nb"_s}, "must not hold a line break"},
        {{u"--user-agent"_s, u"Bot\r\nX-Injected: 1"_s}, "--user-agent TEXT must not hold"},
        {{u"--cookie"_s, u"novalue"_s}, "--cookie NAME=VALUE must be a name, ="},
        {{u"--cookie"_s, u"a=1; b=2"_s}, "must not hold a ;"},
        {{u"--cookie-file"_s, missing}, "--cookie-file FILE does not exist"},
        {{u"--cookie-file"_s, folder.path()}, "--cookie-file FILE is a folder"},
        {{u"--ca-file"_s, missing}, "--ca-file FILE does not exist"},
        {{u"--auth"_s, u"ann:s3cret"_s}, "--auth USER is a user name alone"},
        {{u"--timeout"_s, u"0"_s}, "--timeout SECONDS must be a number of seconds from 0.001 to"},
        {{u"--timeout"_s, u"86401"_s}, "--timeout SECONDS must be a number of seconds from 0.001"},
        {{u"--timeout"_s, u"soon"_s}, "--timeout SECONDS must be a number"},
        {{u"--connect-timeout"_s, u"-1"_s}, "--connect-timeout SECONDS must be a number"},
        {{u"--proxy"_s, u"http://"_s}, "--proxy URL must be a proxy's address"},
        {{u"--insecure=yes"_s}, "--insecure takes no value"},
        {{u"--config"_s, missing}, "--config "},
    };
    // The arguments follow a crawl that is valid by itself, so the error can only come from what
    // the case adds.
    for (const auto& [arguments, says] : cases) {
        const Invocation run = ParseArguments(QStringList{u"--crawl"_s, u"a.test"_s} + arguments);
        EXPECT_EQ(run.mode, RunMode::UsageError) << says;
        EXPECT_TRUE(run.error.contains(QString::fromUtf8(says)))
            << run.error.toStdString() << " / " << says;
        // The message stays on one line even where the refused value holds a line break.
        EXPECT_FALSE(run.error.contains(u'\n')) << run.error.toStdString();
    }
}

// These faults depend on the password or on what a file holds, so ApplyAccess finds them and
// returns the message as its result.
TEST_F(AccessOptionsTest, WhatTheEngineCannotTakeIsRefusedBeforeTheCrawl) {
    AccessOptions access;
    access.authUser = u"ann"_s;
    EngineSettings engine;
    EXPECT_TRUE(ApplyAccess(access, false, std::nullopt, engine)
                    .startsWith(u"--auth needs the password in TARNWICK_PASSWORD"_s));
    access.netrc = true;  // .netrc has it
    EXPECT_EQ(ApplyAccess(access, false, std::nullopt, engine), QString());
    // The options are carried on with netrc still true, so the sign-in no longer fails and the
    // cookie file is the one fault left.
    access.cookieFile = Write(u"bad.txt"_s, "not a cookie\n");
    EXPECT_EQ(ApplyAccess(access, false, std::nullopt, engine),
              u"--cookie-file "_s + access.cookieFile +
                  u" is not a cookie file: line 1 is not a cookie: not 7 fields apart by tabs"_s);
}

TEST_F(AccessOptionsTest, AConfigFileGivesOptionsThatTheCommandLineReplaces) {
    // Options stand here without their dashes. A line starting with # and an empty line are
    // skipped, blanks around a name and its value are dropped, so "  parallel = 4  " gives 4, and
    // a name alone turns a switch on.
    const QString config = Write(u"crawl.conf"_s,
                                 "# staging\n"
                                 "crawl = staging.example.com\n"
                                 "  parallel = 4  \n"
                                 "header = X-Env: staging\n"
                                 "header = X-Team: web\n"
                                 "avoid = *.pdf\n"
                                 "check-outbound\n"
                                 "\n"
                                 "timeout = 12\n");
    // For an option that can be repeated, the command line's values replace the file's instead of
    // joining them: the file's two headers give way to X-Run, and *.pdf to *.zip. Options named
    // only in the file, such as parallel, stay.
    const Invocation run = ParseArguments({u"--config"_s, config, u"--header"_s, u"X-Run: 7"_s,
                                           u"--timeout"_s, u"3"_s, u"--avoid"_s, u"*.zip"_s});
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    EXPECT_EQ(run.crawl.domain, u"staging.example.com"_s);
    EXPECT_EQ(run.crawl.parallel, 4);
    EXPECT_TRUE(run.crawl.checkOutbound);
    EXPECT_EQ(run.crawl.access.headers, QStringList{u"X-Run: 7"_s});
    EXPECT_EQ(run.crawl.avoid, QStringList{u"*.zip"_s});
    EXPECT_EQ(run.crawl.access.timeoutMs, 3000);
    // With no header on the command line, both of the file's lines count, in their order.
    EXPECT_EQ(ParseArguments({u"--config"_s, config}).crawl.access.headers,
              (QStringList{u"X-Env: staging"_s, u"X-Team: web"_s}));
}

TEST_F(AccessOptionsTest, AConfigFilesWrongLineOrSecretIsNamedByFileAndLine) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"parallel = 4\nspeed = 9\n", ":2: unknown option speed"},
        {"parallel = 40\n", ":1: parallel N must be a whole number from 1 to 16"},
        {"check-outbound = yes\n", ":1: check-outbound takes no value"},
        {"# a\nparallel\n", ":2: parallel needs N"},
        {"= 4\n", ":1: a line needs an option's name"},
        {"config = other.conf\n", ":1: a settings file cannot name another"},
        {"password = s3cret\n", ":1: a password does not belong in a settings file"},
        {"cookie = session=abc\n", ":1: a cookie is a secret"},
        {"header = authorization: Basic YW5u\n", ":1: the header Authorization is a secret"},
        {"header = Cookie: a=1\n", ":1: the header Cookie is a secret"},
        {"header = Proxy-Authorization: x\n", ":1: the header Proxy-Authorization is a secret"},
        {"proxy = http://ann:pw@proxy.test:3128\n", ":1: a proxy with a password is a secret"},
    };
    for (const auto& [text, says] : cases) {
        // The same file is written anew for each case, so its path is the same in all the
        // messages.
        const QString config = Write(u"wrong.conf"_s, text);
        const Invocation run = ParseArguments({u"--crawl"_s, u"a.test"_s, u"--config"_s, config});
        EXPECT_EQ(run.mode, RunMode::UsageError) << says;
        // The message must begin with the file and the line, where the earlier test accepts its
        // text anywhere.
        EXPECT_TRUE(run.error.startsWith(config + QString::fromUtf8(says)))
            << run.error.toStdString() << " / " << says;
    }
    // The repeated option is what gets reported, not a failure to read a or b.
    EXPECT_EQ(
        ParseArguments({u"--crawl"_s, u"a.test"_s, u"--config"_s, u"a"_s, u"--config"_s, u"b"_s})
            .error,
        u"--config can be given once"_s);
}

TEST_F(AccessOptionsTest, TheJsonsOptionsSayThatASecretWasSetAndNotWhatItIs) {
    // Each secret has a value of its own, and the proxy's lies in its address, as ann:pw.
    const Invocation run = ParseArguments(
        {u"--crawl"_s, u"a.test"_s, u"--header"_s, u"X-Token: t0k3n"_s, u"--cookie"_s,
         u"sid=c00k1e"_s, u"--auth"_s, u"ann"_s, u"--proxy"_s, u"http://ann:pw@proxy.test"_s,
         u"--user-agent"_s, u"Checker/2"_s, u"--insecure"_s});
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    // Looking up a name that RunOptions did not give would create a false, the variant's first
    // type. Reading that as a QString throws, so a missing option fails the test instead of
    // passing as empty.
    std::map<QString, std::variant<bool, QString, QStringList>> options;
    for (const RunOption& option : RunOptions(run.crawl)) options[option.name] = option.value;
    // The header is hidden whole, its name included, and the user name of --auth is hidden as
    // well.
    for (const char* name : {"header", "cookie", "auth", "proxy"})
        EXPECT_EQ(std::get<QString>(options[QString::fromUtf8(name)]), u"set"_s) << name;
    // An option that was not given stays empty, which tells it apart from one that is set and
    // hidden.
    EXPECT_EQ(std::get<QString>(options[u"cookie_file"_s]), QString());
    EXPECT_EQ(std::get<QString>(options[u"user_agent"_s]), u"Checker/2"_s);
    EXPECT_EQ(std::get<bool>(options[u"insecure"_s]), true);
    // No timeout was given, so this is the default in seconds, the same 30 that the engine holds
    // as 30'000 milliseconds.
    EXPECT_EQ(std::get<QString>(options[u"timeout"_s]), u"30"_s);
}

}  // namespace
}  // namespace tarnwick
