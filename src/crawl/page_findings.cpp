#include "crawl/page_findings.h"

#include "analysis/record_page_summary.h"
#include "analysis/search_page_text.h"
#include "common/text_rules.h"
#include "sitemap/build_sitemap_entry.h"
#include "ui/main_screen.h"

namespace tarnwick {

PageSettings PageSettingsOf(const MainScreen& screen) {
    return {screen.chkKeyMatch.checked(), screen.txtSearch.text()};
}

PageInputs PageStepInputs(MainScreen& screen) {
    return {screen.txtHTML.text(), screen.Spider1.PageKeywords(), PageSettingsOf(screen)};
}

PageFindings FindPageFindings(PageInputs inputs) {
    PageFindings found{std::move(inputs)};
    const PageInputs& page = found.madeFor;
    found.split = FindPageSplit(page.text);
    if (!found.split) return found;
    const PageSplit& split = *found.split;
    // The head lower-cased for the meta reader and the search, the body only where the audit or
    // the search reads it (seldom: both are off in most crawls).
    const QString lowerHead = LowerCase(split.head());
    const bool bodyRead = AuditReadsBody(page.keywords, page.settings.auditKeywords) ||
                          SearchReadsLowerCase(page.settings.search);
    const QString lowerBody = bodyRead ? LowerCase(split.body()) : QString();
    found.keywordMisses = FindKeywordMisses(page.keywords, page.settings.auditKeywords, lowerBody);
    found.search =
        FindSearchText(page.settings.search, split.head(), split.body(), lowerHead, lowerBody);
    found.snippet = FindSnippet(split.body());
    found.sitemapFragment = FindSitemapFragment(split.head(), lowerHead);
    return found;
}

std::shared_ptr<const PageFindings> FindingsFor(std::shared_ptr<const PageFindings> made,
                                                PageInputs inputs) {
    if (made != nullptr && made->madeFor == inputs) return made;
    return std::make_shared<const PageFindings>(FindPageFindings(std::move(inputs)));
}

bool ApplyPageFindings(MainScreen& screen, const PageFindings& findings) {
    // 8. A page text without "<body" gets no record. Told here, not by the split's exception:
    // a site may have many such pages, and a throw is dear on the crawl's thread.
    if (!findings.split) return false;
    SplitPageAndAuditKeywords(screen, findings.split, findings.keywordMisses);
    // 9.
    SearchPageText(screen, findings.search);
    // 10.
    RecordPageSummary(screen, findings.snippet);
    // 11.
    BuildSitemapEntry(screen, findings.sitemapFragment);
    return true;
}

}  // namespace tarnwick
