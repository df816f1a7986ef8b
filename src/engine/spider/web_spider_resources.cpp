// The resources of the site that are checked: those a page uses, and those its style sheets
// name, each style sheet read once where its check fetches it, so that a cycle of @imports
// ends.

#include <unordered_set>

#include "engine/spider/web_spider.h"

namespace tarnwick {

namespace {

// What a resource found in a style sheet carries for its text, beside the sheet's URL.
constexpr std::string_view kImportText = "@import";
constexpr std::string_view kUrlText = "url() in stylesheet";

}  // namespace

void WebSpider::TakeResources(const PageRead& page, CrawlLists::UrlId pageId) {
    if (!settings_.checkResources) return;
    // A sheet that the page also names otherwise, preloaded before its <link>, is read at its
    // first mention, so that it is asked once.
    std::unordered_set<std::string_view> sheets;
    for (const PageLinks::Link resource : page.resources)
        if (resource.kind == ResourceKind::Stylesheet) sheets.insert(resource.url.text);
    for (const PageLinks::Link resource : page.resources)
        TakeResource(
            resource.url, pageId, resource.text,
            sheets.count(resource.url.text) != 0 ? ResourceKind::Stylesheet : ResourceKind::Other);
}

void WebSpider::TakeStylesheet(CrawlLists::UrlId sheet,
                               const std::vector<StylesheetReference>& references) {
    for (const StylesheetReference& reference : references) {
        // A sheet that names ever new sheets ends with the crawl's bound on the URLs it knows.
        if (crawl_->lists.UrlCount() >= settings_.maxKnownUrls) return;
        const bool import = reference.kind == CssReferenceKind::Import;
        TakeResource(reference.url, sheet, import ? kImportText : kUrlText,
                     import ? ResourceKind::Stylesheet : ResourceKind::Other);
    }
}

void WebSpider::TakeResource(WebUrlView url, CrawlLists::UrlId foundOn, std::string_view text,
                             ResourceKind kind) {
    if (!crawl_->domain->Contains(url)) return;
    const CrawlLists::UrlId id = crawl_->lists.Intern(url.text);
    crawl_->ledger.AddSource(id, foundOn, text);
    const SpiderHost& host = HostOf(url);
    if (host.robots != SpiderHost::Robots::Unreadable && !host.rules.Allows(url.PathAndQuery())) {
        crawl_->ledger.AddBlocked(id);
        return;
    }
    // A sheet checked before as another resource (a preload on another page) is asked once
    // more, by GET, to be read.
    const bool read = kind == ResourceKind::Stylesheet && crawl_->stylesheets.insert(id).second;
    if (crawl_->ledger.AddResource(id) || read)
        QueueCheck(id, url, read ? CheckOf::Stylesheet : CheckOf::Resource);
}

}  // namespace tarnwick
