// The head and body split and the keyword audit through a window over the scripted engine.
// Input: the page's meta keywords, NUL, the page text. A page without "<body" is refused; any
// other is split whole, and only keywords that its body lacks are listed.

#include <stdexcept>

#include "analysis/split_page_and_audit_keywords.h"
#include "common/text_rules.h"
#include "fuzz_input.h"
#include "support/test_screen.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One window for the whole run, never destroyed, as a real window lives for many pages.
    static testing::TestScreen& t = *new testing::TestScreen;
    const QString url = QStringLiteral("http://www.example.com/");
    const auto parts = Parts(Bytes(data, size), 2);

    testing::FakePage page;
    page.keywords = parts.size() > 1 ? Text(parts[0]) : QString();
    page.html = Text(parts.back());
    t.spider.calls.clear();
    t.spider.pages.clear();
    t.spider.pages.insert(url, page);
    t.spider.SetDomain(QStringLiteral("www.example.com"));
    t.spider.QueueUrl(url);
    MainScreen& screen = t.screen;
    const QString text = t.spider.CrawlNextPage();
    screen.lstProblem.clear();

    const std::optional<PageSplit> split = FindPageSplit(text);
    const std::optional<QStringList> misses =
        split ? FindKeywordMisses(t.spider.PageKeywords(), true, LowerCase(split->body()))
              : std::nullopt;
    try {
        SplitPageAndAuditKeywords(screen, split, misses);
    } catch (const std::invalid_argument&) {
        Require(Find(LowerCase(page.html), QStringLiteral("<body")) == 0, "refused without <body");
        return 0;
    }
    Require(screen.PageHead().toString() + screen.PageBody().toString() == page.html,
            "head and body make the page");
    const QString body = LowerCase(screen.PageBody());
    const QString missing = url + QStringLiteral(" is missing ");
    for (int32_t i = 0; i < screen.lstProblem.count(); ++i) {
        const QString line = screen.lstProblem.line(i);
        Require(line.startsWith(missing), "a problem line names the page");
        Require(Find(body, line.mid(missing.size())) == 0, "a listed keyword is not in the body");
    }
    return 0;
}
