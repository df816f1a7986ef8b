// The allocation calls of a page's steps, per page, on pages like those of the benchmark's
// realistic site: `tarnwick_alloc_counts [PAGES]` (1,000 by default) reads as many pages once to
// fill the lists, as a crawl has met its site's links by then, and counts the next PAGES. Each
// step's calls are counted on this one thread by counting_malloc.cpp.
//   - the HTML reader alone, then the whole reading of a fetched page (the reader, the links
//     resolved, the page's texts), on the fetching worker;
//   - the page step's findings (split, snippet, sitemap fragment), also on the worker, and the
//     sitemap fragment alone;
//   - on the crawl's thread, the page's links and resources taken into the lists and the ledger
//     as the spider takes them, the page's facts into the ledger, and the page read freed.

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/text_rules.h"
#include "crawl/page_findings.h"
#include "engine/html/html_reader.h"
#include "engine/html/page_reader.h"
#include "engine/spider/crawl_domain.h"
#include "engine/spider/crawl_ledger.h"
#include "engine/spider/crawl_lists.h"
#include "micro/counting_malloc.h"
#include "micro/realistic_page.h"
#include "sitemap/build_sitemap_entry.h"

namespace tarnwick::bench {
namespace {

enum Step {
    kHtmlReader,
    kReadPage,
    kFindings,
    kSitemapFragment,
    kTakeLinks,
    kLedgerSources,
    kAddPage,
    kFreePage,
    kSteps
};
constexpr const char* kStepNames[kSteps] = {
    "HTML reader (worker)",
    "page read whole: reader, links resolved, texts (worker)",
    "page step's findings (worker)",
    "  of them the sitemap fragment",
    "links and resources into the lists and ledger (crawl thread)",
    "  of them the ledger's sources",
    "page facts into the ledger (crawl thread)",
    "page read freed (crawl thread)",
};

struct Totals {
    AllocationCount steps[kSteps];
    std::uint64_t links = 0;
};

// What the spider does with a page's links and resources on the crawl's thread, less its
// judging of them (patterns, robots.txt), which allocates nothing; the ledger's sources
// counted apart too.
void TakeLinks(const PageRead& page, CrawlLists::UrlId pageId, const CrawlDomain& domain,
               CrawlLists& lists, CrawlLedger& ledger, AllocationCount& sources) {
    const auto addSource = [&](CrawlLists::UrlId id, std::string_view text) {
        const AllocationCount before = AllocationsSoFar();
        ledger.AddSource(id, pageId, text);
        sources = sources + (AllocationsSoFar() - before);
    };
    for (const PageLinks::Link found : page.links) {
        const WebUrlView link = found.url;
        const CrawlLists::UrlId id = lists.Intern(link.text);
        addSource(id, found.text);
        if (!domain.Contains(link)) {
            lists.AddOutbound(id, pageId);
        } else if (!lists.Known(id) && lists.Enqueue(id, pageId, 0)) {
            ledger.SetDepth(id, 1);
        }
    }
    for (const PageLinks::Link resource : page.resources) {
        const CrawlLists::UrlId id = lists.Intern(resource.url.text);
        addSource(id, resource.text);
        ledger.AddResource(id);
    }
}

PageFacts FactsOf(const PageRead& page) {
    PageFacts facts;
    facts.status = 200;
    facts.contentType = QStringLiteral("text/html");
    facts.title = page.title;
    facts.keywords = page.keywords;
    facts.description = page.description;
    facts.audit = page.audit;
    facts.audit.anchors.clear();
    return facts;
}

template <typename Work>
auto Counted(AllocationCount& total, bool counted, Work&& work) {
    const AllocationCount before = AllocationsSoFar();
    auto result = work();
    if (counted) total = total + (AllocationsSoFar() - before);
    return result;
}

void ReadOnePage(int index, bool counted, const CrawlDomain& domain, CrawlLists& lists,
                 CrawlLedger& ledger, Totals& totals) {
    const std::string body = RealisticSitePage(index);
    const auto url = ParseWebUrl(kRealisticSiteOrigin + RealisticPagePath(index));
    AllocationCount* steps = totals.steps;
    Counted(steps[kHtmlReader], counted, [&] { return ReadHtmlFacts(body); });
    auto page = std::make_unique<PageRead>(Counted(steps[kReadPage], counted, [&] {
        return ReadPage(*url, "text/html; charset=utf-8", body);
    }));
    const PageFindings findings = Counted(steps[kFindings], counted, [&] {
        return FindPageFindings({page->text, page->keywords, {}});
    });
    if (findings.split) {
        const QString lowerHead = LowerCase(findings.split->head());
        Counted(steps[kSitemapFragment], counted,
                [&] { return FindSitemapFragment(findings.split->head(), lowerHead); });
    }
    const CrawlLists::UrlId pageId = lists.Intern(url->text);
    lists.MarkKnown(pageId, CrawlLists::kNoUrl);
    AllocationCount sources;
    Counted(steps[kTakeLinks], counted, [&] {
        TakeLinks(*page, pageId, domain, lists, ledger, sources);
        return 0;
    });
    if (counted) steps[kLedgerSources] = steps[kLedgerSources] + sources;
    const PageFacts facts = FactsOf(*page);
    Counted(steps[kAddPage], counted, [&] {
        ledger.AddPage(pageId, facts);
        return 0;
    });
    if (counted) totals.links += page->links.size() + page->resources.size();
    Counted(steps[kFreePage], counted, [&] {
        page.reset();
        return 0;
    });
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
    using namespace tarnwick;
    using namespace tarnwick::bench;
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QString problem;
    const auto domain = CrawlDomain::Read(QStringLiteral("127.0.0.1:18080"), problem);
    if (!domain) return 1;
    CrawlLists lists;
    CrawlLedger ledger(lists);
    Totals totals;
    for (int i = 0; i < 2 * pages; ++i)
        ReadOnePage(1 + i % (kRealisticSitePages - 1), i >= pages, *domain, lists, ledger, totals);
    std::printf("%d pages, %.1f links and resources a page, %zu URLs known\n", pages,
                static_cast<double>(totals.links) / pages, lists.UrlCount());
    std::printf("%-62s %10s %8s %10s\n", "step, per page", "allocs", "frees", "KB");
    for (int step = 0; step < kSteps; ++step) {
        const AllocationCount& count = totals.steps[step];
        std::printf("%-62s %10.1f %8.1f %10.1f\n", kStepNames[step],
                    static_cast<double>(count.allocations) / pages,
                    static_cast<double>(count.frees) / pages,
                    static_cast<double>(count.bytes) / pages / 1024.0);
    }
    return 0;
}
