/*
 * Checks how canonical and hreflang problems are found and worded. Each test builds pages by hand,
 * sets the few facts that matter, and passes them through FindIssues with the links or
 * later-checked targets the crawl would have given. Reasons then flattens one issue type into
 * lines of page URL and reason, which are compared in full, so a page wrongly reported fails a
 * test just like one missed. The last test takes single language codes to IsHreflangCode directly.
 */
#include "export/site_issues.h"

#include <gtest/gtest.h>

#include "export/alternate_issues.h"

namespace tarnwick {
namespace {

// An answered page that is indexable unless a test changes it. An empty canonical means the page
// names none.
PageFacts Page(const char* url, const char* canonical = "") {
    PageFacts page;
    page.url = QString::fromUtf8(url);
    page.status = 200;
    page.canonical = QString::fromUtf8(canonical);
    return page;
}

// Runs FindIssues and keeps one type. An issue's items are indexes into pages, and its reasons run
// parallel to them, so both are read with the same i. A type with no issue gives an empty list.
std::vector<std::string> Reasons(const std::vector<PageFacts>& pages,
                                 const std::vector<LinkSummary>& links, const char* type,
                                 const std::vector<TargetFacts>& targets = {}) {
    std::vector<std::string> reasons;
    for (const Issue& issue : FindIssues(pages, links, {}, nullptr, targets))
        if (std::string_view(issue.type->id) == type)
            for (std::size_t i = 0; i < issue.items.size(); ++i)
                reasons.push_back(
                    (pages[static_cast<std::size_t>(issue.items[i])].url + u' ' + issue.reasons[i])
                        .toStdString());
    return reasons;
}

// A canonical is judged by what the crawl found at its URL; the page's own URL, or one whose
// page is indexable and names itself, is fine.
TEST(SiteIssues, CanonicalProblemsSayWhy) {
    // The first three pages must not be reported: one names itself, one names an indexable page
    // that names itself, and one is noindex but names no canonical. Each page after them shows one
    // way to go wrong.
    std::vector<PageFacts> pages = {Page("http://s/self", "http://s/self"),
                                    Page("http://s/fine", "http://s/self"),
                                    Page("http://s/hidden"),
                                    Page("http://s/to-hidden", "http://s/hidden"),
                                    Page("http://s/chained", "http://s/to-hidden"),
                                    Page("http://s/moved", "http://s/old"),
                                    Page("http://s/failed", "http://s/gone"),
                                    Page("http://s/unseen", "http://s/nowhere"),
                                    Page("http://s/away", "http://o/")};
    // These indexes follow the order of the list above: 2 is hidden and 8 is away. Adding a page
    // before them means changing them.
    pages[2].noindex = true;
    pages[8].audit.canonicalOffSite = true;
    // The crawl has no page for either URL, so only these links can explain them. Without them
    // both would read "was not crawled", as nowhere does.
    const std::vector<LinkSummary> links = {
        {LinkKind::Failed, QStringLiteral("http://s/gone"), {}, true, true},
        {LinkKind::Redirect, QStringLiteral("http://s/old"), QStringLiteral("http://s/self"), false,
         false}};
    // The page chained is reported because its target, to-hidden, names hidden and not itself. The
    // reason covers that one step and does not follow the chain further.
    EXPECT_EQ(Reasons(pages, links, "canonical_problems"),
              (std::vector<std::string>{
                  "http://s/to-hidden http://s/hidden is noindex",
                  "http://s/chained http://s/to-hidden names another canonical: http://s/hidden",
                  "http://s/moved http://s/old redirects to http://s/self",
                  "http://s/failed http://s/gone fails",
                  "http://s/unseen http://s/nowhere was not crawled",
                  "http://s/away leaves the domain: http://o/"}));
}

// Each alternate of the site names the page among its own; one outside the domain is not
// checked; each problem of a page is said, in the order of its alternates.
TEST(SiteIssues, HreflangProblemsSayWhy) {
    std::vector<PageFacts> pages = {Page("http://s/en"), Page("http://s/de"), Page("http://s/fr")};
    const auto alternate = [](const char* lang, const char* url, bool offSite = false) {
        return HreflangLink{QString::fromUtf8(lang), QString::fromUtf8(url), offSite};
    };
    // Six alternates for six outcomes: itself, one that links back, one that does not, one never
    // crawled, one off the site, and a malformed code. The last points at the page itself, so the
    // code alone is at fault.
    pages[0].audit.hreflang = {
        alternate("en", "http://s/en"),       alternate("de", "http://s/de"),
        alternate("fr", "http://s/fr"),       alternate("it", "http://s/it"),
        alternate("es", "http://o/es", true), alternate("english", "http://s/en")};
    pages[1].audit.hreflang = {alternate("en", "http://s/en"), alternate("de", "http://s/de")};
    // The French page names only itself, so the English page gets the problem while the French one
    // stays unreported.
    pages[2].audit.hreflang = {alternate("fr", "http://s/fr")};
    // One page gives one reason, with its problems joined by "; ". The off-site es is missing from
    // it, as it is not checked.
    EXPECT_EQ(Reasons(pages, {}, "hreflang_problems"),
              (std::vector<std::string>{"http://s/en fr: http://s/fr does not link back; it: "
                                        "http://s/it was not crawled; english: malformed "
                                        "language code"}));
}

// A target the crawl did not read is judged by its check after the crawl: its answer, its
// redirect, and the noindex, canonical and alternates of its head; a page read wins over it.
TEST(SiteIssues, TargetsCheckedAfterTheCrawlAreJudgedByTheirAnswerAndHead) {
    // A status of -1 stands for a target that gave no answer, with the reason saying why.
    // Redirect, noindex, canonical and alternates start out empty and are set by index below.
    const auto target = [](const char* url, int32_t status, const char* reason = "") {
        return TargetFacts{
            QString::fromUtf8(url), status, QString::fromUtf8(reason), {}, {}, {}, {}};
    };
    std::vector<TargetFacts> targets = {target("http://s/hidden", 200),
                                        target("http://s/chained", 200),
                                        target("http://s/old", 301),
                                        target("http://s/gone", 404, "404 Not Found"),
                                        target("http://s/private", -1, "blocked by robots.txt"),
                                        target("http://s/later", -1, "not checked"),
                                        target("http://s/fine", 200),
                                        target("http://s/self", 500, "500 Internal Server Error"),
                                        target("http://s/fr", 200)};
    targets[0].noindex = true;
    targets[1].canonical = QStringLiteral("http://s/fine");
    targets[2].redirect = QStringLiteral("http://s/self");
    targets[8].hreflang = {
        HreflangLink{QStringLiteral("fr"), QStringLiteral("http://s/fr"), false}};
    std::vector<PageFacts> pages;
    for (const TargetFacts& named : targets) {
        pages.push_back(Page(("http://s/to-" + named.url.mid(9).toStdString()).c_str(),
                             named.url.toStdString().c_str()));
    }
    // The crawl read this page with status 200, while the target of the same URL says 500. The
    // page wins, so to-self must not be reported.
    pages.push_back(Page("http://s/self"));
    // Page 8 tests alternates only. Its canonical is cleared so that it stays out of the canonical
    // list.
    pages[8].canonical.clear();
    pages[8].audit.hreflang = {
        HreflangLink{QStringLiteral("fr"), QStringLiteral("http://s/fr"), false},
        HreflangLink{QStringLiteral("de"), QStringLiteral("http://s/fine"), false}};
    EXPECT_EQ(Reasons(pages, {}, "canonical_problems", targets),
              (std::vector<std::string>{
                  "http://s/to-hidden http://s/hidden is noindex",
                  "http://s/to-chained http://s/chained names another canonical: http://s/fine",
                  "http://s/to-old http://s/old redirects to http://s/self",
                  "http://s/to-gone http://s/gone fails: 404 Not Found",
                  "http://s/to-private http://s/private was not fetched: blocked by robots.txt",
                  "http://s/to-later http://s/later was not checked"}));
    // The target fr names only itself and fine names no alternates at all; both count as not
    // linking back.
    EXPECT_EQ(Reasons(pages, {}, "hreflang_problems", targets),
              (std::vector<std::string>{"http://s/to-fr fr: http://s/fr does not link back; de: "
                                        "http://s/fine does not link back"}));
}

TEST(SiteIssues, HreflangCodesAreALanguageWithAnOptionalScriptAndRegion) {
    // A language has two or three letters, a script four, and a region two letters or three
    // digits, as in es-419. Case does not matter.
    for (const char* good :
         {"en", "EN", "haw", "en-GB", "zh-Hant", "zh-Hant-TW", "es-419", "x-default", "X-Default"})
        EXPECT_TRUE(IsHreflangCode(QString::fromUtf8(good))) << good;
    // Near misses of each part: a region of three letters or two digits, a script of three
    // letters, an underscore, a hyphen with nothing after it. A leading blank is not trimmed away.
    for (const char* bad :
         {"", "e", "english", "en_GB", "en-", "en-GBR", "zh-Han", "en-12", "x-other", " en"})
        EXPECT_FALSE(IsHreflangCode(QString::fromUtf8(bad))) << bad;
}

}  // namespace
}  // namespace tarnwick
