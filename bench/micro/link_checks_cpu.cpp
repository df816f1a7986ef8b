// The crawl thread's CPU for outbound links that wait for their check: a site of PAGES pages
// (200 by default) whose links lead to LINKS outbound links on one outside host (60,000), each
// checked by HEAD, two at a time as that host allows. Prints the thread's CPU for the crawl
// with the checks and without them, and for running the checks to their end (Facts), with the
// wall time of that; both sites are the test-site server on 127.0.0.1, in this process.
//
//     tarnwick_check_cpu [LINKS] [PAGES]

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/spider/web_spider.h"
#include "testsite/test_site.h"

namespace {

using namespace tarnwick;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Page i links to its share of the outbound links and to page i + 1.
void BuildSite(testsite::TestSite& site, const std::string& outside, int links, int pages) {
    const int perPage = (links + pages - 1) / pages;
    for (int page = 0, link = 0; page < pages; ++page) {
        std::string body = "<html><body>";
        for (int i = 0; i < perPage && link < links; ++i, ++link)
            body += "<a href='" + outside + "/l" + std::to_string(link) + "'>out</a>\n";
        if (page + 1 < pages) body += "<a href='/p" + std::to_string(page + 1) + ".html'>next</a>";
        site.SetPage(page == 0 ? "/" : "/p" + std::to_string(page) + ".html",
                     body + "</body></html>");
    }
}

struct Run {
    double crawlCpu = 0;
    double checksCpu = 0;
    double checksWall = 0;
    int32_t outbound = 0;
};

Run Crawl(const testsite::TestSite& site, const testsite::TestSite& outside, bool check) {
    EngineSettings settings;
    settings.checkOutbound = check;
    settings.resolve = {"partner.test:" + std::to_string(outside.port()) + ":127.0.0.1"};
    WebSpider spider(settings);
    const QString domain = QString::fromStdString(site.domain());
    Run run;
    const double start = ThreadCpuSeconds();
    spider.SetDomain(domain);
    spider.QueueUrl(QStringLiteral("http://") + domain + u'/');
    while (spider.QueuedCount() > 0) {
        spider.AllowFetchAhead(1000);
        spider.CrawlNextPage();
    }
    const double crawled = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    spider.Facts();
    run.crawlCpu = crawled - start;
    run.checksCpu = ThreadCpuSeconds() - crawled;
    run.checksWall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    run.outbound = spider.OutboundCount();
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const int links = argc > 1 ? std::atoi(argv[1]) : 60'000;
    const int pages = argc > 2 ? std::atoi(argv[2]) : 200;
    if (links < 1 || pages < 1) {
        std::fprintf(stderr, "usage: tarnwick_check_cpu [LINKS] [PAGES]\n");
        return 2;
    }
    testsite::TestSite site{{}};
    testsite::TestSite outside{{}};
    outside.SetPage("/robots.txt", "User-agent: *\nAllow: /\n");
    BuildSite(site, "http://partner.test:" + std::to_string(outside.port()), links, pages);
    const Run without = Crawl(site, outside, false);
    const Run with = Crawl(site, outside, true);
    std::printf("%d outbound links on one host, %d pages\n", with.outbound, pages);
    std::printf("crawl thread CPU, the pages: %.3f s without checks, %.3f s with them\n",
                without.crawlCpu, with.crawlCpu);
    std::printf("crawl thread CPU, the checks to their end: %.3f s (wall %.2f s)\n", with.checksCpu,
                with.checksWall);
    return 0;
}
