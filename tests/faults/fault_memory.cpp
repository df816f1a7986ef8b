// fault_memory: the peak memory of a crawl of each hostile page, every crawl in a child process
// of its own so that one figure does not hide another. Prints one line per page, in MiB, with
// a plain page first to compare with. Not a test: it asserts nothing, it measures.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "engine/spider/web_spider.h"
#include "hostile_pages.h"
#include "testsite/test_site.h"

namespace {

using tarnwick::testsite::ParseRuleWords;
using tarnwick::testsite::TestSite;
using namespace tarnwick::testing;

struct Hostile {
    const char* name;
    std::function<void(TestSite&)> serve;
};

void Serve(TestSite& site, const std::string& start, const char* words) {
    site.SetPage("/fault.html", start);
    site.SetRule("/fault.html", ParseRuleWords(words));
}

const Hostile kPages[] = {
    {"plain page", [](TestSite& s) { Serve(s, Page("Plain"), ""); }},
    {"5 GB Content-Length", [](TestSite& s) { Serve(s, "<html><body>", "length=5368709120"); }},
    {"gzip bomb of 4 GiB", [](TestSite& s) { Serve(s, "<html><body>", "bomb=4294967296"); }},
    {"endless chunked body", [](TestSite& s) { Serve(s, "<html><body>", "endless"); }},
    {"binary as text/html", [](TestSite& s) { Serve(s, {}, "random=10485760 type=text/html"); }},
    {"100,000 levels deep", [](TestSite& s) { Serve(s, NestedPage(100'000), ""); }},
    {"100,000 links", [](TestSite& s) { Serve(s, ManyLinksPage(100'000), ""); }},
    {"robots.txt of 10 MB",
     [](TestSite& s) {
         s.SetPage("/robots.txt", LargeRobotsTxt(10 * 1024 * 1024, "/after.html"));
         Serve(s, Page("Fault"), "");
     }},
};

// The home page and the hostile page, crawled as GoTo and Crawl 1 twice would.
void Crawl(const Hostile& hostile) {
    TestSite site({});
    site.SetPage("/", Page("Home", Link("/fault.html")));
    hostile.serve(site);
    tarnwick::EngineSettings settings;
    settings.totalTimeout = std::chrono::milliseconds(5000);
    tarnwick::WebSpider spider(settings);
    spider.SetDomain(QString::fromStdString(site.domain()));
    spider.QueueUrl(QString::fromStdString(site.origin() + "/"));
    for (int page = 0; page < 2; ++page) spider.CrawlNextPage();
}

}  // namespace

int main() {
    std::printf("%-24s %s\n", "page", "peak RSS (MiB)");
    for (const Hostile& hostile : kPages) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            Crawl(hostile);
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
            std::printf("%-24s failed\n", hostile.name);
            continue;
        }
        std::printf("%-24s %.1f\n", hostile.name, static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    return 0;
}
