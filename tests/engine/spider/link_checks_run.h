#pragma once

// Link checks against the test site: outside host names mapped to sites on 127.0.0.1, and the
// facts of one kind as lines that read like the link lists.

#include <string>
#include <vector>

#include "crawl_run.h"
#include "engine/crawl_facts.h"

namespace tarnwick::testing {

// A page of `count` links, `prefix` + "1.html" on.
inline std::string Anchors(const std::string& prefix, int count) {
    std::string page = "<html><body>";
    for (int i = 1; i <= count; ++i)
        page +=
            "<a href='" + prefix + std::to_string(i) + ".html'>out " + std::to_string(i) + "</a>";
    return page + "</body></html>";
}

// "http://name:port" of a name that `Mapped` sends to `site`.
inline std::string OriginAs(const std::string& name, const testsite::TestSite& site) {
    return "http://" + name + ':' + std::to_string(site.port());
}

inline std::string Mapped(const std::string& name, const testsite::TestSite& site) {
    return name + ':' + std::to_string(site.port()) + ":127.0.0.1";
}

// Both kinds of check on, and partner.test sent to `outside`.
inline EngineSettings Checking(const testsite::TestSite& outside) {
    EngineSettings settings = QuickSettings();
    settings.checkOutbound = true;
    settings.checkResources = true;
    settings.resolve = {Mapped("partner.test", outside)};
    return settings;
}

// The link facts of one kind as "url status reason <- page: text" lines, `origin` left out of
// the URLs.
inline std::vector<std::string> FactsOf(WebSpider& spider, LinkKind kind,
                                        const std::string& origin) {
    std::vector<std::string> lines;
    const CrawlFacts& facts = *spider.Facts();
    const auto local = [&](QString url) {
        return url.replace(QString::fromStdString(origin), QString()).toStdString();
    };
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        if (link.kind != kind) continue;
        std::string line = local(link.url) + ' ' + std::to_string(link.status);
        if (!link.target.isEmpty()) line += " -> " + local(link.target);
        if (!link.reason.isEmpty()) line += ' ' + link.reason.toStdString();
        for (const LinkSource& source : link.foundOn)
            line += " <- " + local(source.url) + ": " + source.text.toStdString();
        lines.push_back(line);
    }
    return lines;
}

// "METHOD target" of every request the site saw, in order.
inline std::vector<std::string> Asked(const testsite::TestSite& site) {
    std::vector<std::string> asked;
    for (const auto& request : site.Requests())
        asked.push_back(request.method + ' ' + request.target);
    return asked;
}

}  // namespace tarnwick::testing
