/*
 * Exercises PageCache on a real temporary folder: answers are written under their URL and read
 * back, entries are damaged on disk, and the folder is made unusable, missing or empty. Write and
 * CheckWritable report through a string that is empty on success, while Read gives no value when
 * there is no sound entry for the URL. The folder must be set before any of these calls, which the
 * fixture does for each test.
 */
#include "engine/http/page_cache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tarnwick {
namespace {

HttpResponse APage() {
    HttpResponse response;
    response.status = 200;
    response.contentType = "text/html; charset=utf-8";
    // The length is given because the body holds a NUL byte, at which a plain literal would end.
    // The 26 bytes are 6 for the opening tag, 1 for the NUL, 6 for "binary", 2 for the line end, 4
    // for "body" and 7 for the closing tag.
    response.body = std::string("<html>\0binary\r\nbody</html>", 26);
    return response;
}

class PageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        cache_.SetFolder(folder_.path());
    }
    // Each test gets its own folder, which is removed with its contents afterwards, so no entry
    // leaks into another test.
    QTemporaryDir folder_;
    PageCache cache_;
};

TEST_F(PageCacheTest, KeepsStatusTypeRedirectAndBody) {
    HttpResponse moved;
    moved.status = 301;
    moved.location = "http://h/new";
    EXPECT_TRUE(cache_.Write("http://h/", APage()).isEmpty());
    EXPECT_TRUE(cache_.Write("http://h/old", moved).isEmpty());

    const auto page = cache_.Read("http://h/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page->body, APage().body);
    const auto redirect = cache_.Read("http://h/old");
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->location, "http://h/new");
    EXPECT_FALSE(cache_.Read("http://h/never"));
}

TEST_F(PageCacheTest, EntryNamesNeverComeFromTheUrl) {
    // The dots, slashes and backslashes would climb out of the folder if any of them reached the
    // file name.
    const std::string url = "http://h/../../etc/passwd?x=/..\\..";
    EXPECT_TRUE(cache_.Write(url, APage()).isEmpty());
    const QStringList entries = QDir(folder_.path()).entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 1);
    // The name has one fixed form, 64 lower-case hex digits and an ending, whatever the URL's
    // length or characters.
    EXPECT_TRUE(entries[0].contains(QRegularExpression(QStringLiteral("^[0-9a-f]{64}\\.page$"))));
    EXPECT_TRUE(cache_.Read(url));
}

TEST_F(PageCacheTest, ADamagedEntryReadsAsMissing) {
    const std::string url = "http://h/";
    const QString path = cache_.EntryPath(url);
    // Writes the entry anew before each change, so every case starts from a sound entry and shows
    // the effect of its own damage alone.
    const auto damage = [&](auto change) {
        ASSERT_TRUE(cache_.Write(url, APage()).isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        change(bytes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // One byte changes but the length stays the same, so comparing sizes would not notice it.
    damage([](QByteArray& bytes) { bytes[bytes.size() - 3] = 'X'; });
    EXPECT_FALSE(cache_.Read(url));
    damage([](QByteArray& bytes) { bytes.chop(5); });
    EXPECT_FALSE(cache_.Read(url));
    // The entry now names another URL, again at the same length, though its file name still fits
    // this one.
    damage([](QByteArray& bytes) { bytes.replace("http://h/", "http://x/"); });
    EXPECT_FALSE(cache_.Read(url));
    damage([](QByteArray& bytes) { bytes = "garbage"; });
    EXPECT_FALSE(cache_.Read(url));
}

TEST_F(PageCacheTest, AFolderThatCannotBeWrittenIsSaidSo) {
    // A plain file stands where a parent folder would have to be, so creating the cache folder
    // fails whatever rights the test runs with.
    QFile blocker(QDir(folder_.path()).filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    cache_.SetFolder(blocker.fileName() + QStringLiteral("/cache"));
    const QString problem = cache_.CheckWritable();
    EXPECT_TRUE(problem.startsWith(QStringLiteral("The cache folder \"") + blocker.fileName()))
        << problem.toStdString();
    EXPECT_TRUE(problem.endsWith(QStringLiteral("pages are not cached.")));
    EXPECT_FALSE(cache_.Write("http://h/", APage()).isEmpty());
}

TEST_F(PageCacheTest, AMissingFolderIsCreatedAndAnEmptyOneIsOff) {
    cache_.SetFolder(folder_.path() + QStringLiteral("/new/deeper"));
    // The check itself creates the folder, along with any missing parents.
    EXPECT_TRUE(cache_.CheckWritable().isEmpty());
    EXPECT_TRUE(QDir(folder_.path() + QStringLiteral("/new/deeper")).exists());
    cache_.SetFolder(QString());
    // With the cache off, a write is no failure, but nothing is kept for the read that follows.
    EXPECT_TRUE(cache_.Write("http://h/", APage()).isEmpty());
    EXPECT_FALSE(cache_.Read("http://h/"));
}

}  // namespace
}  // namespace tarnwick
