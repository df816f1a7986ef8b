#include "engine/page_reader.h"

#include "engine/body_text.h"
#include "engine/html_facts.h"

namespace tarnwick {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

PageRead ReadPage(const WebUrl& url, std::string_view contentType, std::string_view body) {
    const BodyText decoded = DecodeBody(body, contentType);
    HtmlFacts facts = ReadHtmlFacts(decoded.utf8);

    PageRead page;
    page.text = FromUtf8(decoded.utf8);
    page.title = FromUtf8(facts.title);
    page.keywords = FromUtf8(facts.keywords);
    page.description = FromUtf8(facts.description);

    // Links resolve against the page's <base href> where it names an http(s) URL.
    std::optional<WebUrl> base;
    if (!facts.baseHref.empty()) base = UrlResolver(url).Resolve(facts.baseHref);
    const UrlResolver resolver(base ? *base : url);
    page.links.reserve(facts.links.size() + 1);
    // A meta refresh sends the reader on as a link does; it stands in the head, before them all.
    if (!facts.refreshUrl.empty())
        if (auto resolved = resolver.Resolve(facts.refreshUrl))
            page.links.push_back(std::move(*resolved));
    for (const std::string& link : facts.links)
        if (auto resolved = resolver.Resolve(link)) page.links.push_back(std::move(*resolved));
    return page;
}

}  // namespace tarnwick
