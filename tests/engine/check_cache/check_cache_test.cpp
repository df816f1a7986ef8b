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

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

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

TEST_F(CheckCacheTest, AFileOfAnotherKindIsRefusedAndNeverReplaced) {
    // A file named by mistake, and a database of another program (ours, its id changed where
    // the header keeps it: sqlite3 is not linked by the test).
    const QByteArray text(4096, 'x');
    saveMany(1);
    QByteArray otherDatabase = ReadBytes(file);
    otherDatabase[68] = 0;
    for (const auto& [kept, says] :
         {std::pair{text, "is no SQLite database"},
          std::pair{otherDatabase, "is a database of another program"}}) {
        WriteBytes(file, kept);
        CheckCache cache = open();
        EXPECT_TRUE(cache.refusal().contains(QString::fromUtf8(says)))
            << cache.refusal().toStdString();
        EXPECT_TRUE(cache.refusal().endsWith(u": name another file, or remove this one"_s));
        cache.Remember("http://out.test/new", 200, "");
        EXPECT_EQ(cache.Save(), cache.refusal());
        EXPECT_EQ(ReadBytes(file), kept);
    }
}

TEST_F(CheckCacheTest, ACacheOfAnotherSchemaOrCutInItsHeaderIsStartedAnew) {
    WriteBytes(file, "SQLite format 3");
    EXPECT_TRUE(open().warning().contains(u"could not be read"_s))
        << open().warning().toStdString();
    EXPECT_EQ(open().refusal(), QString());
    // A database written by this program with a schema of another version.
    saveMany(1);
    QByteArray database = ReadBytes(file);
    database[63] = 2;  // the user version, where the header keeps it
    WriteBytes(file, database);
    EXPECT_TRUE(
        open().warning().contains(u"its schema is of version 2, and this program reads 1"_s))
        << open().warning().toStdString();
}

// A database closed with a statement still open stays open, its file and memory with it: a
// program that saves often would run out of them.
TEST_F(CheckCacheTest, ReadingAndSavingLeaveNoFileOpen) {
    const auto openFiles = [] { return QDir(u"/proc/self/fd"_s).entryList(QDir::Files).size(); };
    saveMany(3);
    const auto before = openFiles();
    for (int i = 0; i < 5; ++i) {
        CheckCache cache = open();
        cache.Remember("http://out.test/" + std::to_string(i), 200, "");
        ASSERT_EQ(cache.Save(), QString());
    }
    EXPECT_EQ(openFiles(), before);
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
