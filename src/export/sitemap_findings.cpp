#include "export/sitemap_findings.h"

#include <QHash>
#include <QSet>

#include "export/site_issues.h"

namespace tarnwick {

namespace {

using Kind = SitemapFindingKind;

// What the crawl knows of the URLs that the sitemaps list: the page read, or the link fact that
// says why none was.
struct Known {
    QHash<QString, PageFacts> pages;
    QHash<QString, LinkFacts> links;
};

void AddLinksKnown(Known& known, const QSet<QString>& listed, const CrawlFacts& facts) {
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) {
        LinkFacts link = facts.LinkFactAt(i);
        if (link.kind == LinkKind::Outbound || link.kind == LinkKind::Resource ||
            link.kind == LinkKind::Malformed || !listed.contains(link.url))
            continue;
        link.foundOn.clear();
        known.links.insert(link.url, std::move(link));
    }
}

// What the rows read of a page, and no more: a sitemap may list every page of a large site.
PageFacts Judged(const PageFacts& page) {
    PageFacts kept;
    kept.url = page.url;
    kept.status = page.status;
    kept.noindex = page.noindex;
    kept.canonical = page.canonical;
    return kept;
}

// Why a page of a sitemap is no page it should list, and the URL it names instead; nothing
// for one that is fine.
std::optional<SitemapFinding> ProblemOf(const PageFacts& page) {
    SitemapFinding finding{Kind::Broken, page.url, page.status};
    if (page.noindex)
        finding.reason = QStringLiteral("noindex");
    else if (!page.canonical.isEmpty() && page.canonical != page.url) {
        finding.reason = QStringLiteral("canonical URL names another page");
        finding.target = page.canonical;
    } else
        return std::nullopt;
    return finding;
}

std::optional<SitemapFinding> ProblemOf(const LinkFacts& link) {
    SitemapFinding finding{Kind::Broken, link.url, link.status};
    switch (link.kind) {
        case LinkKind::Failed:
            finding.reason = QStringLiteral("fails: ") + link.reason;
            break;
        case LinkKind::Suspect:
            finding.reason = QStringLiteral("suspect: ") + link.reason;
            break;
        case LinkKind::Redirect:
            finding.reason = QStringLiteral("redirects");
            finding.target = link.target;
            break;
        case LinkKind::Blocked:
            finding.reason = QStringLiteral("disallowed by robots.txt");
            break;
        case LinkKind::NotFollowed:
            finding.reason = QStringLiteral("not followed: ") + link.reason;
            break;
        default:
            return std::nullopt;
    }
    return finding;
}

// The status the crawl got for `url`: -1 when it fetched none.
int32_t StatusOf(const Known& known, const QString& url) {
    if (const auto page = known.pages.constFind(url); page != known.pages.cend())
        return page->status;
    if (const auto link = known.links.constFind(url); link != known.links.cend())
        return link->status;
    return -1;
}

void AddListedUrl(std::vector<SitemapFinding>& findings, const SitemapUrl& listed,
                  const Known& known, bool orphansCrawled) {
    if (!listed.onDomain) {
        findings.push_back({Kind::Broken,
                            listed.url,
                            -1,
                            listed.sitemap,
                            {},
                            QStringLiteral("off the crawl's domain: not fetched")});
        return;
    }
    // A URL the user's patterns keep out of the crawl is not judged.
    if (!listed.inScope) return;
    if (!listed.reached)
        findings.push_back({Kind::Orphan,
                            listed.url,
                            StatusOf(known, listed.url),
                            listed.sitemap,
                            {},
                            orphansCrawled
                                ? QStringLiteral("no page of the crawl links to it")
                                : QStringLiteral("no page of the crawl links to it; not fetched, "
                                                 "as the crawl stopped before")});
    std::optional<SitemapFinding> problem;
    if (const auto page = known.pages.constFind(listed.url); page != known.pages.cend())
        problem = ProblemOf(*page);
    else if (const auto link = known.links.constFind(listed.url); link != known.links.cend())
        problem = ProblemOf(*link);
    if (!problem) return;
    problem->sitemap = listed.sitemap;
    findings.push_back(std::move(*problem));
}

}  // namespace

QString SitemapFindingKindName(SitemapFindingKind kind) {
    switch (kind) {
        case Kind::Error:
            return QStringLiteral("sitemap_error");
        case Kind::Orphan:
            return QStringLiteral("sitemap_orphan");
        case Kind::Broken:
            return QStringLiteral("sitemap_broken");
        case Kind::NotInSitemap:
            return QStringLiteral("not_in_sitemap");
    }
    return {};
}

SitemapReport ReportSitemaps(const SitemapCheck& check, const CrawlFacts& facts) {
    SitemapReport report{check.read.files, {}};
    std::vector<SitemapFinding>& findings = report.findings;
    bool anyRead = false;
    for (const SitemapFile& file : check.read.files) {
        anyRead = anyRead || (file.status >= 200 && file.status < 300);
        if (!file.problem.isEmpty())
            findings.push_back(
                {Kind::Error, file.url, file.status, file.listedIn, {}, file.problem});
    }
    QSet<QString> listed;
    for (const SitemapUrl& url : check.read.urls) listed.insert(url.url);
    // One pass over the pages: those listed kept for their rows, the others judged as missing.
    Known known;
    std::vector<SitemapFinding> missing;
    for (int32_t i = 0; i < facts.PageFactCount(); ++i) {
        const PageFacts page = facts.PageFactAt(i);
        if (listed.contains(page.url))
            known.pages.insert(page.url, Judged(page));
        else if (WhyNotIndexable(page).isEmpty())
            missing.push_back({Kind::NotInSitemap,
                               page.url,
                               page.status,
                               {},
                               {},
                               QStringLiteral("indexable, and in no sitemap")});
    }
    AddLinksKnown(known, listed, facts);
    for (const SitemapUrl& url : check.read.urls)
        AddListedUrl(findings, url, known, check.orphansCrawled);
    // Without a sitemap read, every page would be missing from one: the errors say enough.
    if (anyRead) findings.insert(findings.end(), missing.begin(), missing.end());
    return report;
}

}  // namespace tarnwick
