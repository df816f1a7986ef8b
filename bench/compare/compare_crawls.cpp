// Two made-up crawls of N pages each (100,000 by default) compared as --baseline compares them:
// each JSON file read and made a snapshot, the two joined, and the changes written as JSON.
// The second crawl differs from the first in a tenth of its pages (a title changed, a page
// gone, a page new) and in its broken links (a fifth fixed, as many new). Half the pages are
// compared too, to show that the time grows with the crawls' size and no faster.
// usage: tarnwick_compare_crawls [N]

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "common/text_file_writer.h"
#include "export/baseline_file.h"
#include "export/crawl_changes.h"
#include "export/json_writer.h"

namespace {

using namespace tarnwick;

QString PageUrl(int i) {
    return QStringLiteral("http://bench.test/section-%1/page-%2.html").arg(i % 97).arg(i);
}

// A crawl's JSON as --json writes it, with the members the comparison reads.
void WriteCrawl(const QString& fileName, int pages, bool second) {
    TextFileWriter file(fileName, TextEncoding::Utf8);
    JsonWriter json(JsonLayout::Lines, JsonEscaping::Plain,
                    [&file](QStringView piece) { file.Write(piece); });
    json.beginObject();
    json.key(QStringLiteral("crawl"));
    json.beginObject();
    json.key(QStringLiteral("domain"));
    json.value(QStringLiteral("bench.test"));
    json.key(QStringLiteral("json_version"));
    json.value(int64_t{1});
    json.endObject();
    json.key(QStringLiteral("pages"));
    json.beginArray();
    for (int i = 0; i < pages; ++i) {
        // The second crawl lacks every 30th page of the first and has as many new ones.
        const int page = second && i % 30 == 0 ? pages + i : i;
        json.beginObject();
        json.key(QStringLiteral("url"));
        json.value(PageUrl(page));
        json.key(QStringLiteral("status"));
        json.value(int64_t{200});
        json.key(QStringLiteral("title"));
        json.value(QStringLiteral("Page %1").arg(page) +
                   (second && i % 30 == 7 ? QStringLiteral(" (new)") : QString()));
        json.key(QStringLiteral("description"));
        json.value(QStringLiteral("About page %1 of the made-up site").arg(page));
        json.key(QStringLiteral("noindex"));
        json.value(second && i % 30 == 11);
        json.key(QStringLiteral("canonical"));
        json.value(PageUrl(page));
        json.endObject();
    }
    json.endArray();
    // One broken link in 20 pages, each linked from three pages; the second crawl fixes every
    // fifth and breaks as many others.
    json.key(QStringLiteral("links"));
    json.beginArray();
    for (int i = 0; i < pages / 20; ++i) {
        const int link = second && i % 5 == 0 ? pages + i : i;
        json.beginObject();
        json.key(QStringLiteral("kind"));
        json.value(QStringLiteral("failed"));
        json.key(QStringLiteral("url"));
        json.value(QStringLiteral("http://bench.test/missing-%1.html").arg(link));
        json.key(QStringLiteral("status"));
        json.value(int64_t{404});
        json.key(QStringLiteral("broken"));
        json.value(true);
        json.key(QStringLiteral("found_on"));
        json.beginArray();
        for (int from = 0; from < 3; ++from) {
            json.beginObject();
            json.key(QStringLiteral("url"));
            json.value(PageUrl((i * 7 + from) % pages));
            json.key(QStringLiteral("text"));
            json.value(QStringLiteral("a link"));
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
    json.finish();
    file.EndLine();
    if (file.Commit()) std::fprintf(stderr, "could not write %s\n", qPrintable(fileName));
}

CrawlSnapshot Read(const QString& fileName) {
    auto read = ReadBaseline(fileName, QStringLiteral("bench.test"));
    if (auto* problem = std::get_if<QString>(&read))
        std::fprintf(stderr, "%s\n", qPrintable(*problem));
    return std::get<CrawlSnapshot>(std::move(read));
}

void Measure(int pages, const QTemporaryDir& folder) {
    const QString first = folder.filePath(QStringLiteral("first.json"));
    const QString second = folder.filePath(QStringLiteral("second.json"));
    WriteCrawl(first, pages, false);
    WriteCrawl(second, pages, true);
    QElapsedTimer timer;
    timer.start();
    const CrawlSnapshot before = Read(first);
    const CrawlSnapshot after = Read(second);
    const qint64 readMs = timer.restart();
    const CrawlChanges changes = CompareCrawls(before, after);
    const qint64 compareMs = timer.restart();
    JsonWriter json(JsonLayout::Compact);
    json.beginObject();
    WriteChanges(json, changes);
    json.endObject();
    const qint64 writeMs = timer.elapsed();
    std::printf(
        "%7d pages each (%5.1f MB of JSON each): both read %5lld ms, compared %4lld ms, "
        "changes written %4lld ms; %zu new, %zu fixed, %zu still there, %zu appeared, "
        "%zu gone, %zu field changes\n",
        pages, static_cast<double>(QFileInfo(second).size()) / 1e6, static_cast<long long>(readMs),
        static_cast<long long>(compareMs), static_cast<long long>(writeMs),
        changes.newProblems.size(), changes.fixedProblems.size(), changes.stillThere.size(),
        changes.pagesAppeared.size(), changes.pagesGone.size(), changes.pagesChanged.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int pages = argc > 1 ? std::max(20, std::atoi(argv[1])) : 100'000;
    const QTemporaryDir folder;
    Measure(pages / 2, folder);
    Measure(pages, folder);
    return 0;
}
