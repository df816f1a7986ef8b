// Writes the HTML report (and the JSON) of a made-up crawl of N pages, for timing how fast the
// report opens in a browser: bench/report/open_report.sh.
//
//   tarnwick_big_report N OUT_PREFIX      writes OUT_PREFIX.html and OUT_PREFIX.json

#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <random>

#include "export/export_files.h"
#include "support/fake_crawl_facts.h"
#include "support/test_screen.h"

namespace {

using tarnwick::LinkFacts;
using tarnwick::LinkKind;
using tarnwick::LinkSource;
using tarnwick::PageFacts;

// Page 1234 lies in folder 1234 / 500 = 2. An index at or past the crawl's page count gives an
// address that no crawled page has.
QString PageUrl(int i) {
    return QStringLiteral("http://bench.test/folder-%1/page-%2.html").arg(i / 500).arg(i);
}

// Shaped like the benchmark's site: 500 pages a folder, 1 % broken links with up to 40 pages
// linking to each, outbound links, some duplicate and missing titles and descriptions.
tarnwick::testing::FakeCrawlFacts MadeUpCrawl(int pages) {
    // The fixed seed makes the facts the same for the same page count. All values come from this
    // one sequence, so adding, dropping or moving a draw changes those after it.
    std::mt19937 random(1);
    // Takes a remainder instead of a standard distribution, whose results may differ between
    // libraries. Gives 0 to n - 1; n must be above zero.
    const auto upTo = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    tarnwick::testing::FakeCrawlFacts facts;
    for (int i = 0; i < pages; ++i) {
        PageFacts page;
        page.url = PageUrl(i);
        page.status = 200;
        page.depth = i == 0 ? 0 : 1 + upTo(6);
        // The inner draw picks the range: about one page in ten takes 5 to 3004 ms, the others 5
        // to 204 ms.
        page.responseMs = 5 + upTo(upTo(10) == 0 ? 3000 : 200);
        page.bytes = 2048 + upTo(18432);
        page.contentType = QStringLiteral("text/html; charset=utf-8");
        page.title = upTo(50) == 0
                         ? QString()
                         : QStringLiteral("Page %1 of the harbour").arg(i % (pages - 300));
        page.description =
            upTo(20) == 0 ? QString()
                          : QStringLiteral("All about page %1, its tides and its walks").arg(i);
        page.keywords = QStringLiteral("harbour, tides, walks");
        page.noindex = upTo(100) == 0;
        page.hasBody = upTo(400) != 0;
        // Both link counts are drawn on their own and are not tallied from the links made below.
        page.linksOut = 10 + upTo(20);
        page.linkedFrom = 1 + upTo(10);
        facts.pages.push_back(page);
    }
    // Linking pages are drawn independently, so one page can occur twice among a link's sources.
    const auto sources = [&](int count) {
        std::vector<LinkSource> found;
        for (int k = 0; k < count; ++k)
            found.push_back({PageUrl(upTo(pages)), QStringLiteral("link text %1").arg(k)});
        return found;
    };
    // Broken targets are numbered from the page count up, so none is a crawled page. 1,000 pages
    // give 10 of them, page-1000 to page-1009; fewer than 100 give none.
    for (int i = 0; i < pages / 100; ++i)
        facts.links.push_back(LinkFacts{LinkKind::Failed,
                                        PageUrl(pages + i),
                                        404,
                                        QStringLiteral("404 Not Found"),
                                        {},
                                        true,
                                        sources(1 + upTo(40))});
    // The links share 40 hosts, but i in the path keeps each address distinct.
    for (int i = 0; i < pages / 10; ++i)
        facts.links.push_back(
            LinkFacts{LinkKind::Outbound,
                      QStringLiteral("http://host-%1.example/p%2").arg(i % 40).arg(i),
                      -1,
                      {},
                      {},
                      false,
                      sources(1 + upTo(3))});
    // Each redirect leads from a crawled page's address with "?old" added to that page itself.
    for (int i = 0; i < pages / 50; ++i)
        facts.links.push_back(LinkFacts{LinkKind::Redirect,
                                        PageUrl(i) + QStringLiteral("?old"),
                                        301,
                                        {},
                                        PageUrl(i),
                                        false,
                                        sources(1)});
    return facts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarnwick_big_report N OUT_PREFIX\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, which becomes a crawl of one page.
    const int pages = std::max(1, std::atoi(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    tarnwick::testing::TestScreen window;
    window.screen.txtStartUrl.setText(QStringLiteral("bench.test"));
    // Every twentieth page gets a problem line, so each line names a page of the crawl: 1,000
    // pages give 50 lines.
    for (int i = 0; i < pages / 20; ++i)
        window.screen.lstProblem.append(PageUrl(i * 20) + QStringLiteral(" is missing seals"));
    // Made before the timer starts, so that the times cover the two writers alone.
    const tarnwick::testing::FakeCrawlFacts facts = MadeUpCrawl(pages);
    // The run ends now and began ten minutes earlier. These times follow the clock, so they differ
    // between runs although the facts do not.
    const QDateTime started = QDateTime::currentDateTime();
    const tarnwick::CrawlRun run{started.addSecs(-600), started, {}};

    QElapsedTimer timer;
    timer.start();
    tarnwick::WriteHtmlReport(window.screen, facts, run, prefix + QStringLiteral(".html"));
    // restart returns the time so far and begins again from zero, which keeps the HTML's time out
    // of the JSON's.
    const qint64 htmlMs = timer.restart();
    tarnwick::WriteCrawlJson(window.screen, facts, run, prefix + QStringLiteral(".json"));
    const qint64 jsonMs = timer.elapsed();
    QTextStream(stdout) << "pages " << pages << ", links " << facts.links.size()
                        << ": html written in " << htmlMs << " ms, json in " << jsonMs << " ms\n";
    return 0;
}
