// The analysis stages of the page step on a page of 1 MiB. Each iteration also empties the
// lists that the stage appends to, so that they do not grow with the iteration count; that costs
// little next to a stage that reads the whole page.

#include <benchmark/benchmark.h>

#include "analysis/lowered_page.h"
#include "analysis/record_page_summary.h"
#include "analysis/search_page_text.h"
#include "analysis/split_page_and_audit_keywords.h"
#include "crawl/prepared_step.h"
#include "micro/screen_fixture.h"
#include "sitemap/build_sitemap_entry.h"

namespace tarnwick::bench {
namespace {

void CountCharacters(benchmark::State& state, const LargePage& page) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page.html().size()));
}

void BM_SplitPageAndAuditKeywords(benchmark::State& state) {
    const LargePage page = MakeLargePage();
    testing::TestScreen window;
    CrawlPage(window, page);
    window.screen.chkKeyMatch.setChecked(state.range(0) != 0);
    for (auto _ : state) {
        SplitPageAndAuditKeywords(window.screen);
        window.screen.lstProblem.clear();
    }
    CountCharacters(state, page);
}
BENCHMARK(BM_SplitPageAndAuditKeywords)->ArgName("audit")->Arg(0)->Arg(1);

// Lower-case search text: the search blind to case, which lower-cases head and body first.
void BM_SearchPageText(benchmark::State& state) {
    const LargePage page = MakeLargePage();
    testing::TestScreen window;
    CrawlAndSplitPage(window, page);
    window.screen.txtSearch.setText(QString::fromUtf16(SearchWord));
    for (auto _ : state) {
        SearchPageText(window.screen);
        window.screen.lstFound.clear();
        window.spider.calls.clear();
    }
    CountCharacters(state, page);
}
BENCHMARK(BM_SearchPageText);

// With a description, and without one, when the snippet comes from the body's plain text.
void BM_RecordPageSummary(benchmark::State& state) {
    LargePage page = MakeLargePage();
    if (state.range(0) == 0) page.description.clear();
    testing::TestScreen window;
    CrawlAndSplitPage(window, page);
    MainScreen& screen = window.screen;
    for (auto _ : state) {
        RecordPageSummary(screen);
        screen.lstSpidered.clear();
        screen.lstPageData.clear();
        screen.lstDescribe.clear();
        screen.lstPageTitle.clear();
        window.spider.calls.clear();
    }
    CountCharacters(state, page);
}
BENCHMARK(BM_RecordPageSummary)->ArgName("description")->Arg(1)->Arg(0);

// Stages 8 to 11 in a row, as the page step runs them: with the page lower-cased once and
// shared (shared:1), or each stage lower-casing what it reads (shared:0), or with the page
// lowered, audited and searched before, as the engine's worker does during "Crawl all"
// (shared:2) with its split and sitemap fragment, so that what is left is the part on the
// window's thread.
void BM_PageStepStages(benchmark::State& state) {
    const LargePage page = MakeLargePage();
    testing::TestScreen window;
    CrawlPage(window, page);
    MainScreen& screen = window.screen;
    screen.chkKeyMatch.setChecked(true);
    screen.txtSearch.setText(QString::fromUtf16(SearchWord));
    const std::any prepared = PrepareStep(screen.txtHTML.text(), window.spider.PageKeywords(),
                                          {screen.chkKeyMatch.checked(), screen.txtSearch.text()});
    for (auto _ : state) {
        if (state.range(0) == 2) {
            const PreparedStep* step = PreparedStepFor(screen.txtHTML.text(), prepared);
            const PreparedPage* made = &step->page;
            SplitPageAndAuditKeywords(screen, made->lowered, made);
            SearchPageText(screen, made->lowered.head(), made->lowered.body(), made);
            RecordPageSummary(screen, made);
            BuildSitemapEntry(screen, made->lowered.head(), &*step->sitemapFragment);
        } else if (state.range(0) != 0) {
            const LoweredPage lowered = LowerCasePage(screen.txtHTML.text());
            SplitPageAndAuditKeywords(screen, lowered);
            SearchPageText(screen, lowered.head(), lowered.body());
            RecordPageSummary(screen);
            BuildSitemapEntry(screen, lowered.head());
        } else {
            SplitPageAndAuditKeywords(screen);
            SearchPageText(screen);
            RecordPageSummary(screen);
            BuildSitemapEntry(screen);
        }
        for (ListBox* list :
             {&screen.lstProblem, &screen.lstFound, &screen.lstSpidered, &screen.lstPageData,
              &screen.lstDescribe, &screen.lstPageTitle, &screen.lstMapXml})
            list->clear();
        window.spider.calls.clear();
    }
    CountCharacters(state, page);
}
BENCHMARK(BM_PageStepStages)->ArgName("shared")->Arg(0)->Arg(1)->Arg(2);

void BM_TextOutsideTags(benchmark::State& state) {
    const LargePage page = MakeLargePage();
    for (auto _ : state) benchmark::DoNotOptimize(TextOutsideTags(page.body));
    CountCharacters(state, page);
}
BENCHMARK(BM_TextOutsideTags);

}  // namespace
}  // namespace tarnwick::bench
