// The analysis stages of the page step on a page of 1 MiB, each finding what it shows and
// showing it. Each iteration also empties the lists that the stage appends to, so that they do
// not grow with the iteration count; that costs little next to a stage that reads the whole page.

#include <benchmark/benchmark.h>

#include "analysis/record_page_summary.h"
#include "analysis/search_page_text.h"
#include "analysis/split_page_and_audit_keywords.h"
#include "common/text_rules.h"
#include "crawl/page_findings.h"
#include "micro/screen_fixture.h"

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
    const bool auditOn = state.range(0) != 0;
    for (auto _ : state) {
        const std::optional<PageSplit> split = FindPageSplit(window.screen.txtHTML.text());
        SplitPageAndAuditKeywords(
            window.screen, split,
            auditOn ? FindKeywordMisses(page.keywords, true, LowerCase(split->body()))
                    : std::nullopt);
        window.screen.lstProblem.clear();
        window.spider.calls.clear();
    }
    CountCharacters(state, page);
}
BENCHMARK(BM_SplitPageAndAuditKeywords)->ArgName("audit")->Arg(0)->Arg(1);

// Lower-case search text: the search blind to case, which lower-cases head and body first.
void BM_SearchPageText(benchmark::State& state) {
    const LargePage page = MakeLargePage();
    testing::TestScreen window;
    CrawlAndSplitPage(window, page);
    MainScreen& screen = window.screen;
    screen.txtSearch.setText(QString::fromUtf16(SearchWord));
    for (auto _ : state) {
        SearchPageText(screen,
                       FindSearchText(screen.txtSearch.text(), screen.PageHead(), screen.PageBody(),
                                      LowerCase(screen.PageHead()), LowerCase(screen.PageBody())));
        screen.lstFound.clear();
        window.spider.calls.clear();
    }
    CountCharacters(state, page);
}
BENCHMARK(BM_SearchPageText);

// With a description, and without one, when the snippet line shows the body's plain text.
void BM_RecordPageSummary(benchmark::State& state) {
    LargePage page = MakeLargePage();
    if (state.range(0) == 0) page.description.clear();
    testing::TestScreen window;
    CrawlAndSplitPage(window, page);
    MainScreen& screen = window.screen;
    for (auto _ : state) {
        RecordPageSummary(screen, FindSnippet(screen.PageBody()));
        screen.lstSpidered.clear();
        screen.lstPageData.clear();
        screen.lstDescribe.clear();
        screen.lstPageTitle.clear();
        window.spider.calls.clear();
    }
    CountCharacters(state, page);
}
BENCHMARK(BM_RecordPageSummary)->ArgName("description")->Arg(1)->Arg(0);

// Stages 8 to 11 in a row, as the page step runs them: with what they show found in the step
// (worker:0), or found before, as the engine's worker does during "Crawl all" (worker:1), so
// that what is left is the part on the window's thread.
void BM_PageStepStages(benchmark::State& state) {
    const LargePage page = MakeLargePage();
    testing::TestScreen window;
    CrawlPage(window, page);
    MainScreen& screen = window.screen;
    screen.chkKeyMatch.setChecked(true);
    screen.txtSearch.setText(QString::fromUtf16(SearchWord));
    const PageInputs inputs{screen.txtHTML.text(), page.keywords, PageSettingsOf(screen)};
    const auto onWorker = std::make_shared<const PageFindings>(FindPageFindings(inputs));
    for (auto _ : state) {
        ApplyPageFindings(screen, *FindingsFor(state.range(0) != 0 ? onWorker : nullptr, inputs));
        for (ListBox* list :
             {&screen.lstProblem, &screen.lstFound, &screen.lstSpidered, &screen.lstPageData,
              &screen.lstDescribe, &screen.lstPageTitle, &screen.lstMapXml})
            list->clear();
        window.spider.calls.clear();
    }
    CountCharacters(state, page);
}
BENCHMARK(BM_PageStepStages)->ArgName("worker")->Arg(0)->Arg(1);

void BM_TextOutsideTags(benchmark::State& state) {
    const LargePage page = MakeLargePage();
    for (auto _ : state) benchmark::DoNotOptimize(TextOutsideTags(page.body));
    CountCharacters(state, page);
}
BENCHMARK(BM_TextOutsideTags);

}  // namespace
}  // namespace tarnwick::bench
