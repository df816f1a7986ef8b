// The page cache under URLs made to escape it, and under entries damaged between two crawls.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "engine/http/page_cache.h"
#include "fault_window.h"
#include "hostile_pages.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

// Every file under `root`, as a path relative to it.
QStringList FilesUnder(const QString& root) {
    QStringList files;
    // Hidden and system files are included so that a stray dot file is counted too.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(QDir(root).relativeFilePath(it.next()));
    return files;
}

class CacheFaults : public ::testing::Test {
protected:
    // A folder inside the temporary one, so that a file written one level above the cache is still
    // found by a listing of dir_.
    QString CacheFolder() const { return dir_.filePath(QStringLiteral("cache")); }
    // The folder is set in both modes, so pages are stored even when fromCache is 0; the check box
    // only decides whether stored pages are read. Both must be set before the crawl starts.
    void CrawlWithCache(FaultWindow& window, int fromCache) {
        window.screen.txtCache.setText(CacheFolder());
        window.screen.chkCache.setChecked(fromCache != 0);
        window.Crawl(site_);
    }

    QTemporaryDir dir_;
    TestSite site_{{}};
};

TEST_F(CacheFaults, NoUrlWritesOutsideTheCacheFolder) {
    // Plain, encoded and mixed climbs out of the folder, an encoded NUL, and a name of 2000
    // characters, longer than common file systems allow.
    site_.SetPage("/", "<html><body>" + Link("../../../../../../../tmp/escape.html") +
                           Link("%2e%2e/%2E%2E/%2e%2e/escape.html") +
                           Link("..%2f..%2f..%5cescape.html") + Link("nul%00.html") +
                           Link("/" + std::string(2'000, 'c')) + "</body></html>");
    FaultWindow window;
    CrawlWithCache(window, 0);
    EXPECT_EQ(window.spider.CrawledCount(), 6);
    window.ExpectListsConsistent();

    const QStringList files = FilesUnder(dir_.path());
    EXPECT_EQ(files.size(), 7);  // the pages and robots.txt
    // A name is 64 hex digits whatever the URL, so no part of a URL, nor its length, reaches the
    // path.
    const QRegularExpression entry(QStringLiteral("^cache/[0-9a-f]{64}\\.page$"));
    for (const QString& file : files)
        EXPECT_TRUE(entry.match(file).hasMatch()) << file.toStdString();
}

TEST_F(CacheFaults, ATruncatedOrEmptiedEntryIsFetchedAgain) {
    site_.SetPage("/", "<html><body>" + Link("a.html") + Link("b.html") + "</body></html>");
    site_.SetPage("/a.html", "<html><head><title>A</title></head><body>a</body></html>");
    site_.SetPage("/b.html", "<html><head><title>B</title></head><body>b</body></html>");
    {
        FaultWindow first;
        CrawlWithCache(first, 0);
    }
    PageCache cache;
    cache.SetFolder(CacheFolder());
    for (const char* path : {"/a.html", "/b.html"}) {
        // ReadWrite keeps the content on opening, so size() is the stored size: a.html is cut to
        // half of it and b.html to nothing.
        QFile entry(cache.EntryPath(site_.origin() + path));
        ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
        ASSERT_TRUE(entry.resize(path[1] == 'a' ? entry.size() / 2 : 0));
    }

    FaultWindow again;
    CrawlWithCache(again, 1);
    EXPECT_EQ(Lines(again.screen.lstPageTitle),
              (QStringList{QStringLiteral(":: Title="), QStringLiteral(":: Title=A"),
                           QStringLiteral(":: Title=B")}));
    // The server counts both crawls. The undamaged home page came from the cache the second time,
    // while each damaged page was fetched once more.
    EXPECT_EQ(site_.RequestCount("/"), 1);
    EXPECT_EQ(site_.RequestCount("/a.html"), 2);
    EXPECT_EQ(site_.RequestCount("/b.html"), 2);
    // Both entries can be read again, so the second crawl also replaced the damaged files.
    EXPECT_TRUE(cache.Read(site_.origin() + "/a.html"));
    EXPECT_TRUE(cache.Read(site_.origin() + "/b.html"));
    again.ExpectListsConsistent();
}

}  // namespace
}  // namespace tarnwick::testing
