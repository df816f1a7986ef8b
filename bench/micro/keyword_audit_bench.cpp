// The keyword audit on a page of 2.4 MB with 10 to 40,000 meta keywords, half of them in the
// body: one pass over the body finds them all, so the time stays flat in their number. The
// baseline searches the body once for each keyword, as the audit did before.

#include <benchmark/benchmark.h>

#include "analysis/split_page_and_audit_keywords.h"
#include "common/text_rules.h"
#include "micro/screen_fixture.h"

namespace tarnwick::bench {
namespace {

constexpr int PageCharacters = 2'400'000;

// Keyword k is a link path of the body when k is even and a word of no page when it is odd.
QString Keywords(int count) {
    QStringList keywords;
    for (int k = 0; k < count; ++k)
        keywords.append(k % 2 == 0 ? QStringLiteral("page-%1").arg(k / 2, 6, 10, QChar(u'0'))
                                   : QStringLiteral("gazebo%1").arg(k));
    return keywords.join(QStringLiteral(", "));
}

void BM_KeywordAudit(benchmark::State& state) {
    LargePage page = MakeLargePage(PageCharacters);
    page.keywords = Keywords(static_cast<int>(state.range(0)));
    testing::TestScreen window;
    CrawlPage(window, page);
    window.screen.chkKeyMatch.setChecked(true);
    for (auto _ : state) {
        const std::optional<PageSplit> split = FindPageSplit(window.screen.txtHTML.text());
        SplitPageAndAuditKeywords(window.screen, split,
                                  FindKeywordMisses(page.keywords, true, LowerCase(split->body())));
        window.screen.lstProblem.clear();
        window.spider.calls.clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PageCharacters * 2);
}
BENCHMARK(BM_KeywordAudit)
    ->ArgName("keywords")
    ->Arg(10)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(40'000)
    ->Unit(benchmark::kMillisecond);

void BM_KeywordAuditOneSearchEach(benchmark::State& state) {
    const LargePage page = MakeLargePage(PageCharacters);
    const QString body = LowerCase(page.body);
    const QStringList keywords = Keywords(static_cast<int>(state.range(0))).split(u',');
    for (auto _ : state) {
        int missing = 0;
        for (const QString& keyword : keywords) missing += Find(body, TrimBlanks(keyword)) == 0;
        benchmark::DoNotOptimize(missing);
    }
}
BENCHMARK(BM_KeywordAuditOneSearchEach)
    ->ArgName("keywords")
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick::bench
