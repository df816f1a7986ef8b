// The program without the window's libraries, and the window's own program that it starts: what
// each loads, as the dynamic loader tells it, and what the program says when the window's is gone.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "program_run.h"
#include "testsite/test_site.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

// Every shared object loaded, at start or later, as the loader's logs in `logFolder` tell it.
QString LoadedObjects(const QString& logFolder) {
    QString loaded;
    for (const QString& name : QDir(logFolder).entryList(QDir::Files))
        for (const QString& line : ReadAll(logFolder + u'/' + name).split(u'\n'))
            if (line.contains(u"file="_s)) loaded += line + u'\n';
    return loaded;
}

TEST(WindowProgram, ACrawlLoadsNoGuiLibraryAndTheWindowLoadsThem) {
    testsite::TestSite site(testsite::TestSite::Options{TARNWICK_FIXTURES "/site", 0, 0});
    QTemporaryDir home;
    QTemporaryDir crawlLog;
    QTemporaryDir windowLog;
    QProcessEnvironment crawling = Headless(home.path());
    crawling.insert(u"LD_DEBUG"_s, u"files"_s);
    crawling.insert(u"LD_DEBUG_OUTPUT"_s, crawlLog.filePath(u"ld"_s));
    QProcessEnvironment windowing = crawling;
    windowing.insert(u"LD_DEBUG_OUTPUT"_s, windowLog.filePath(u"ld"_s));
    windowing.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);

    const Finished crawl = RunProgram({u"--crawl"_s, QString::fromStdString(site.domain()),
                                       u"--quiet"_s, u"--report"_s, home.filePath(u"r-"_s)},
                                      crawling);
    ASSERT_EQ(crawl.exitCode, 0) << crawl.err.toStdString();
    const Finished window =
        RunProgram({u"--screenshot"_s, home.filePath(u"window.png"_s)}, windowing);
    ASSERT_EQ(window.exitCode, 0) << window.err.toStdString();

    const QString crawlLoaded = LoadedObjects(crawlLog.path());
    const QString windowLoaded = LoadedObjects(windowLog.path());
    for (const QString& library : {u"libQt6Core"_s, u"libcurl"_s}) {
        EXPECT_TRUE(crawlLoaded.contains(library)) << library.toStdString();
        EXPECT_TRUE(windowLoaded.contains(library)) << library.toStdString();
    }
    for (const QString& library :
         {u"libQt6Gui"_s, u"libQt6Widgets"_s, u"libQt6DBus"_s, u"libEGL"_s, u"libGLX"_s,
          u"libX11"_s, u"libxcb"_s, u"libfontconfig"_s, u"libfreetype"_s, u"libharfbuzz"_s,
          u"libdbus"_s, u"platforms/"_s}) {
        EXPECT_FALSE(crawlLoaded.contains(library)) << library.toStdString();
    }
    // The window's program, under the name it was started by, loads the toolkit and, late, the
    // platform plugin: the log sees both kinds.
    for (const QString& library : {u"libQt6Widgets"_s, u"libqoffscreen"_s})
        EXPECT_TRUE(windowLoaded.contains(library)) << library.toStdString();
}

TEST(WindowProgram, WithoutTheWindowsProgramItSaysWhereItLookedAndTheRestStillRuns) {
    QTemporaryDir folder;
    const QString alone = folder.filePath(u"tarnwick"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARNWICK_PROGRAM), alone));
    QProcessEnvironment environment = Headless(folder.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(alone, {});
    const Finished window = Collect(program);
    EXPECT_EQ(window.exitCode, 1) << window.err.toStdString();
    EXPECT_EQ(window.err.count(u'\n'), 1) << window.err.toStdString();
    EXPECT_TRUE(window.err.startsWith(u"tarnwick: the window's program is not installed"_s))
        << window.err.toStdString();
    EXPECT_TRUE(window.err.contains(folder.filePath(u"tarnwick-window"_s)))
        << window.err.toStdString();
    EXPECT_TRUE(window.err.contains(u"tarnwick --crawl DOMAIN"_s));
    EXPECT_EQ(window.out, QString());

    program.start(alone, {u"--version"_s});
    const Finished version = Collect(program);
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(u"Tarnwick web crawler by Vostrel"_s));
}

}  // namespace
}  // namespace tarnwick
