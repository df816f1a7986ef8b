// The check cache's database: working answers kept and reused within their age by a clock the
// test sets, failures never kept, and a file that cannot be read whole started anew with a
// warning rather than trusted in part.

#include "engine/check_cache/check_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int64_t kDay = 24 * 60 * 60;

class CheckCacheTest : public ::testing::Test {
protected:
    CheckCache open() {
        return CheckCache(file, kDay, [this] { return now; });
    }

    // A saved cache of `count` working answers, each URL long enough to fill many pages.
    void saveMany(int count) {
        CheckCache cache = open();
        for (int i = 0; i < count; ++i)
            cache.Remember("http://out.test/" + std::string(200, 'x') + std::to_string(i), 200, "");
        ASSERT_EQ(cache.Save(), QString());
    }

    QTemporaryDir folder;
    QString file = folder.filePath(u"checks.db"_s);
    int64_t now = 1'700'000'000;
};

TEST_F(CheckCacheTest, AWorkingAnswerIsReusedWithinItsAgeAndThenCheckedAgain) {
    {
        CheckCache cache = open();
        EXPECT_EQ(cache.warning(), QString()) << "no file yet is an empty cache";
        cache.Remember("http://out.test/ok", 200, "");
        cache.Remember("http://out.test/moved", 301, "redirect without a Location");
        cache.Remember("http://out.test/gone", 404, "404 Not Found");
        cache.Remember("http://out.test/down", 0, "connection refused");
        ASSERT_EQ(cache.Save(), QString());
    }
    now += kDay - 1;
    {
        CheckCache cache = open();
        ASSERT_EQ(cache.warning(), QString());
        const auto ok = cache.Recall("http://out.test/ok");
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->status, 200);
        const auto moved = cache.Recall("http://out.test/moved");
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->reason, "redirect without a Location");
        EXPECT_FALSE(cache.Recall("http://out.test/gone")) << "a failure is always checked again";
        EXPECT_FALSE(cache.Recall("http://out.test/down"));
        EXPECT_EQ(cache.recalled(), 2);
        // A link that fails now forgets its working answer.
        cache.Remember("http://out.test/moved", 500, "500 Internal Server Error");
        ASSERT_EQ(cache.Save(), QString());
    }
    now += 1;
    CheckCache cache = open();
    EXPECT_FALSE(cache.Recall("http://out.test/ok")) << "a day old";
    EXPECT_FALSE(cache.Recall("http://out.test/moved"));
    // A clock set back before an answer was got does not make it young.
    now -= 2 * kDay;
    EXPECT_FALSE(cache.Recall("http://out.test/ok"));
}

TEST_F(CheckCacheTest, AFileThatCannotBeReadWholeIsStartedAnewWithAWarning) {
    saveMany(2000);
    QFile database(file);
    ASSERT_TRUE(database.open(QIODevice::ReadWrite));
    ASSERT_GT(database.size(), 64 * 1024);
    ASSERT_TRUE(database.resize(database.size() / 2));
    database.close();
    {
        CheckCache cut = open();
        EXPECT_TRUE(
            cut.warning().startsWith(u"the check cache "_s + file + u" could not be read ("_s))
            << cut.warning().toStdString();
        EXPECT_TRUE(cut.warning().endsWith(u"), so it is started anew"_s));
        EXPECT_FALSE(cut.Recall("http://out.test/" + std::string(200, 'x') + "1"))
            << "nothing of a damaged file is trusted";
        cut.Remember("http://out.test/new", 200, "");
        ASSERT_EQ(cut.Save(), QString());
    }
    CheckCache rebuilt = open();
    EXPECT_EQ(rebuilt.warning(), QString());
    EXPECT_TRUE(rebuilt.Recall("http://out.test/new"));
}

TEST_F(CheckCacheTest, AFileOfAnotherKindOrSchemaIsStartedAnew) {
    struct Case {
        QByteArray text;
        const char* says;
    };
    for (const Case& c : {Case{QByteArray(4096, 'x'), "file is not a database"},
                          Case{"SQLite format 3", "could not be read"}}) {
        QFile other(file);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
        other.write(c.text);
        other.close();
        CheckCache cache = open();
        EXPECT_TRUE(cache.warning().contains(QString::fromUtf8(c.says)))
            << cache.warning().toStdString();
    }
    // A database written by this program with a schema of another version.
    saveMany(1);
    {
        // sqlite3 is not linked by the test: the version is changed where the header keeps it.
        QFile database(file);
        ASSERT_TRUE(database.open(QIODevice::ReadWrite));
        ASSERT_TRUE(database.seek(60));
        const char version[4] = {0, 0, 0, 2};
        database.write(version, 4);
    }
    EXPECT_TRUE(
        open().warning().contains(u"its schema is of version 2, and this program reads 1"_s))
        << open().warning().toStdString();
}

TEST_F(CheckCacheTest, ASaveThatFailsHalfWayLeavesThePreviousCacheWhole) {
    saveMany(3);
    // The new database is written beside the cache and renamed over it: here something is in
    // the way of the one beside, as a run killed while writing it would leave it.
    const QString beside = file + u".new-"_s + QString::number(getpid());
    ASSERT_TRUE(QDir().mkpath(beside + u"/in-the-way"_s));
    CheckCache cache = open();
    cache.Remember("http://out.test/later", 200, "");
    EXPECT_TRUE(cache.Save().startsWith(u"the check cache "_s + file + u" could not be saved: "_s));
    CheckCache previous = open();
    EXPECT_EQ(previous.warning(), QString());
    EXPECT_TRUE(previous.Recall("http://out.test/" + std::string(200, 'x') + "2"));
    EXPECT_FALSE(previous.Recall("http://out.test/later"));
}

}  // namespace
}  // namespace tarnwick
