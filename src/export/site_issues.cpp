/*
 * Runs a table of rules over a crawl's pages and links and returns an issue for each rule that
 * ran, holding the indexes of what it matched. MakeIssueContext first gathers what no single page
 * or link can tell: shared texts, redirect targets, sitemap findings and lookups by URL.
 * FindIssues then walks the table in order and calls the one test each row names. Flags in the
 * context are matched to pages and links by position, so a test must get its index from the same
 * spans the context was made from.
 */
#include "export/site_issues.h"

#include <QSet>
#include <algorithm>

#include "export/alternate_issues.h"

namespace tarnwick {

namespace {

// 200 to 299; a status that stands for no answer, 0 or below, fails it as a 404 does.
bool IsSuccess(int32_t status) { return status >= 200 && status < 300; }

// The on-page rules read pages that were answered: an error page's title is the server's.
bool Answered(const PageFacts& page) { return IsSuccess(page.status); }

// Trimmed first, so a title of blanks alone is missing too.
bool TitleMissing(const PageFacts& page, std::size_t, const IssueContext&) {
    return Answered(page) && page.title.trimmed().isEmpty();
}
// The index is the page's place in the span, the order in which InGroups laid out the flags.
bool TitleDuplicate(const PageFacts& page, std::size_t index, const IssueContext& context) {
    return Answered(page) && context.duplicateTitle[index];
}
// The length is in UTF-16 units after trimming, so a character outside the basic plane, such as
// most emoji, counts as two. A title exactly at the limit passes.
bool TitleTooLong(const PageFacts& page, std::size_t, const IssueContext&) {
    return Answered(page) && page.title.trimmed().size() > kTitleLongerThan;
}
// An empty title is left to TitleMissing, so no page is listed by both rules.
bool TitleTooShort(const PageFacts& page, std::size_t, const IssueContext&) {
    const auto length = page.title.trimmed().size();
    return Answered(page) && length > 0 && length < kTitleShorterThan;
}
bool DescriptionMissing(const PageFacts& page, std::size_t, const IssueContext&) {
    return Answered(page) && page.description.trimmed().isEmpty();
}
// The flag comes from the page's URL alone, so the status is asked here as well.
bool DescriptionDuplicate(const PageFacts& page, std::size_t index, const IssueContext& context) {
    return Answered(page) && context.duplicateDescription[index];
}
// Together with H1Several this leaves exactly one h1 as the count that neither rule lists.
bool H1Missing(const PageFacts& page, std::size_t, const IssueContext&) {
    return Answered(page) && page.audit.h1Count == 0;
}
bool H1Several(const PageFacts& page, std::size_t, const IssueContext&) {
    return Answered(page) && page.audit.h1Count > 1;
}
bool ImagesWithoutAlt(const PageFacts& page, std::size_t, const IssueContext&) {
    return Answered(page) && page.audit.imagesWithoutAlt > 0;
}
// A noindex page that nothing links to is left alone: it is the link that makes it an issue.
bool NoindexLinked(const PageFacts& page, std::size_t, const IssueContext&) {
    return Answered(page) && page.noindex && page.linkedFrom > 0;
}
// Unlike the rules above, this one and the three after it do not ask for a successful status, so
// an error page can be listed as well.
bool MixedContent(const PageFacts& page, std::size_t, const IssueContext&) {
    return !page.audit.insecureResources.empty();
}
// A page that takes exactly the limit is not slow; Large and Deep treat their limits the same way.
bool Slow(const PageFacts& page, std::size_t, const IssueContext&) {
    return page.responseMs > kSlowerThanMs;
}
bool Large(const PageFacts& page, std::size_t, const IssueContext&) {
    return page.bytes > kLargerThanBytes;
}
bool Deep(const PageFacts& page, std::size_t, const IssueContext&) {
    return page.depth > kDeeperThan;
}

// The sitemaps' rules read the context alone; they run only where it holds the sitemaps.
bool SitemapOrphan(const PageFacts&, std::size_t index, const IssueContext& context) {
    // The flags are filled only when sitemaps were given. Without them the vector is empty and
    // this read would be out of bounds, so the rule's row must be marked as one of the sitemaps'
    // for FindIssues to skip it.
    return context.sitemapOrphan[index];
}
bool SitemapNotIndexable(const PageFacts&, std::size_t index, const IssueContext& context) {
    return context.sitemapNotIndexable[index];
}
bool MissingFromSitemaps(const PageFacts&, std::size_t index, const IssueContext& context) {
    return context.missingFromSitemaps[index];
}
// The index counts links here, not pages: this vector is sized by the links.
bool SitemapBrokenLink(const LinkSummary&, std::size_t index, const IssueContext& context) {
    return context.sitemapBrokenLink[index];
}

// A failed page whose status --accept accepts is listed as failed, but is no broken link.
bool BrokenPageLink(const LinkSummary& link, std::size_t, const IssueContext&) {
    return link.kind == LinkKind::Failed && link.broken;
}
// The kind alone decides, for suspect links too; `broken` is not asked.
bool BrokenFragment(const LinkSummary& link, std::size_t, const IssueContext&) {
    return link.kind == LinkKind::Fragment;
}
bool SuspectLink(const LinkSummary& link, std::size_t, const IssueContext&) {
    return link.kind == LinkKind::Suspect;
}
// Resources and outbound links are also summarised when they work, if the caller passes them, so
// the kind alone would list too many.
bool BrokenResource(const LinkSummary& link, std::size_t, const IssueContext&) {
    return link.kind == LinkKind::Resource && link.broken;
}
bool BrokenOutbound(const LinkSummary& link, std::size_t, const IssueContext&) {
    return link.kind == LinkKind::Outbound && link.broken;
}
// A chain counts once, at the hop that pages link to; a loop is a chain that comes back.
bool RedirectChain(const LinkSummary& link, std::size_t, const IssueContext& context) {
    // With /a to /b to /c, /a is listed because its target /b redirects too, while /b is not, as
    // /c is no redirect. Asking for `linked` leaves out a middle hop that is reached only through
    // another redirect.
    return link.kind == LinkKind::Redirect && link.linked &&
           context.redirectTargets.contains(link.target);
}
// The linked start of a chain passes this test as well as RedirectChain, so it is listed under
// both issues.
bool LinkToRedirect(const LinkSummary& link, std::size_t, const IssueContext&) {
    return link.kind == LinkKind::Redirect && link.linked;
}

// The overview lists them in this order: errors, then warnings, then notices. A check added
// later (fragments, canonicals, hreflang, sitemaps) is a row here.
constexpr IssueType kIssueTypes[] = {
    {"broken_page_links", IssueSeverity::Error, "Broken page links",
     "Links to pages of the site that fail lead visitors and search engines nowhere: fix the "
     "link on each page that has it, or bring the page back.",
     nullptr, BrokenPageLink},
    {"broken_resources", IssueSeverity::Error, "Broken resources",
     "Images, style sheets and scripts that fail break how the page looks or works: fix their "
     "address or put the file back (checked with --check-resources).",
     nullptr, BrokenResource},
    {"broken_outbound_links", IssueSeverity::Error, "Broken outbound links",
     "Links to other sites that fail let visitors down and look neglected: update or remove "
     "them (checked with --check-outbound).",
     nullptr, BrokenOutbound},
    {"missing_title", IssueSeverity::Error, "Missing titles",
     "The title is the line a search result shows: give each page a title of its own.",
     TitleMissing, nullptr},
    {"broken_fragments", IssueSeverity::Warning, "Broken fragments",
     "A link to page#name whose page has no element with that id lands at the page's top, not "
     "where it promised: fix the name in the link or give the element its id (checked with "
     "--check-fragments).",
     nullptr, BrokenFragment},
    {"suspect_links", IssueSeverity::Warning, "Suspect links",
     "These links answered as a block does (a rate limit, a bot filter, a sign-in), not as a "
     "fault: open them in a browser; on your own site, let the crawler through or slow it "
     "with --rate or --delay.",
     nullptr, SuspectLink},
    {"redirect_chains", IssueSeverity::Warning, "Redirect chains and loops",
     "Each hop costs a request, and a loop never arrives: link to the final address and make "
     "the first hop go there at once.",
     nullptr, RedirectChain, false, true},
    {"canonical_problems", IssueSeverity::Warning, "Canonical problems",
     "A canonical URL that fails, redirects, is noindex, names another canonical or leaves "
     "the site tells search engines to list a page that cannot be listed: name the page's "
     "own final address, or one that is indexable.",
     nullptr, nullptr, false, false, false, CanonicalProblem},
    {"hreflang_problems", IssueSeverity::Warning, "hreflang problems",
     "Search engines ignore alternates that fail, redirect, do not link back or name no "
     "language: give each version a link to every other one, itself included, with codes "
     "such as en, en-GB or x-default.",
     nullptr, nullptr, false, false, false, HreflangProblem},
    {"duplicate_title", IssueSeverity::Warning, "Duplicate titles",
     "Pages that share a title compete for one search result: give each its own title.",
     TitleDuplicate, nullptr},
    {"title_too_long", IssueSeverity::Warning, "Titles over 60 characters",
     "Search results cut long titles: put what matters in the first 60 characters.", TitleTooLong,
     nullptr},
    {"missing_description", IssueSeverity::Warning, "Missing descriptions",
     "Without a meta description a search engine makes up the result's text: write one that "
     "says what the page offers.",
     DescriptionMissing, nullptr},
    {"missing_h1", IssueSeverity::Warning, "Missing h1",
     "The h1 says what the page is about, to readers and to search engines: give the page one "
     "main heading.",
     H1Missing, nullptr},
    {"noindex_linked", IssueSeverity::Warning, "Linked noindex pages",
     "The site links to pages it asks search engines not to list: make them indexable, or "
     "link to them less if that is meant.",
     NoindexLinked, nullptr},
    {"mixed_content", IssueSeverity::Warning, "Mixed content",
     "An https page that loads resources over http is shown as not secure, and browsers block "
     "its scripts: load them over https.",
     MixedContent, nullptr},
    {"slow_pages", IssueSeverity::Warning, "Pages slower than 1 s",
     "Visitors leave slow pages and search engines rank them lower: cache, compress or lighten "
     "them.",
     Slow, nullptr},
    {"sitemap_broken_urls", IssueSeverity::Warning, "Sitemap URLs that fail or redirect",
     "A sitemap should list the pages' own addresses: replace each that fails, redirects or "
     "robots.txt disallows with the address where the page is, or drop it (checked with "
     "--check-sitemaps).",
     nullptr, SitemapBrokenLink, true},
    {"sitemap_not_indexable", IssueSeverity::Warning, "Sitemap pages that are not indexable",
     "A sitemap asks search engines to list its pages: leave out those marked noindex and "
     "those whose canonical URL names another page, or list that one instead.",
     SitemapNotIndexable, nullptr, true},
    {"sitemap_orphans", IssueSeverity::Warning, "Orphan pages",
     "Pages that a sitemap lists but no page of the site links to are found by visitors not at "
     "all and by search engines late: link to them from a page where they belong, or drop "
     "them.",
     SitemapOrphan, nullptr, true},
    {"links_to_redirects", IssueSeverity::Notice, "Links to redirects",
     "A link to an address that redirects costs a request each time: link to the target "
     "instead.",
     nullptr, LinkToRedirect, false, true, true},
    {"title_too_short", IssueSeverity::Notice, "Titles under 10 characters",
     "A title that short says little in a search result: say what the page is about.",
     TitleTooShort, nullptr},
    {"duplicate_description", IssueSeverity::Notice, "Duplicate descriptions",
     "Pages that share a description look alike in search results: describe each on its own.",
     DescriptionDuplicate, nullptr},
    {"several_h1", IssueSeverity::Notice, "Several h1",
     "More than one main heading blurs what the page is about: keep one h1 and make the others "
     "h2.",
     H1Several, nullptr},
    {"images_without_alt", IssueSeverity::Notice, "Images without alt",
     "An image without alt text is lost to screen readers and image search: describe it, or "
     "give alt=\"\" to one that only decorates.",
     ImagesWithoutAlt, nullptr},
    {"large_pages", IssueSeverity::Notice, "Pages over 1 MiB",
     "Large pages load slowly on phones: split them or move what is heavy out of the HTML.", Large,
     nullptr},
    {"deep_pages", IssueSeverity::Notice, "Pages deeper than 4 clicks",
     "Pages far from the start page are found late by visitors and crawlers: link to them "
     "from nearer pages.",
     Deep, nullptr},
    {"missing_from_sitemaps", IssueSeverity::Notice, "Pages missing from the sitemaps",
     "Indexable pages that no sitemap lists are found only through links: add them to a "
     "sitemap.",
     MissingFromSitemaps, nullptr, true},
};

// What the rows of the sitemaps say of each page and link of the crawl, by its index.
void AddSitemaps(IssueContext& context, std::span<const PageFacts> pages,
                 std::span<const LinkSummary> links, const SitemapReport& sitemaps) {
    // Sorted into sets first, so that each page and link needs one lookup rather than a pass over
    // the findings.
    QSet<QString> orphan, broken, missing;
    for (const SitemapFinding& finding : sitemaps.findings) {
        if (finding.kind == SitemapFindingKind::Orphan) orphan.insert(finding.url);
        // This set serves both loops below: a URL found among the pages was read, so it is not
        // indexable; one found among the links failed, redirected or was not fetched.
        if (finding.kind == SitemapFindingKind::Broken) broken.insert(finding.url);
        if (finding.kind == SitemapFindingKind::NotInSitemap) missing.insert(finding.url);
    }
    // A page read is a Broken row only for its noindex or its canonical URL.
    for (const PageFacts& page : pages) {
        // One flag is added to each vector for each page, in the pages' order, so the three must
        // start out empty for index i to mean pages[i].
        context.sitemapOrphan.push_back(orphan.contains(page.url));
        context.sitemapNotIndexable.push_back(broken.contains(page.url));
        context.missingFromSitemaps.push_back(missing.contains(page.url));
    }
    context.sitemapBrokenLink.resize(links.size());
    // Outbound links, resources and files are never flagged, even when their URL is in the set. A
    // sitemap URL /old that redirects is flagged through its Redirect link.
    for (std::size_t i = 0; i < links.size(); ++i)
        context.sitemapBrokenLink[i] =
            links[i].kind != LinkKind::Outbound && links[i].kind != LinkKind::Resource &&
            links[i].kind != LinkKind::File && broken.contains(links[i].url);
}

// Flattens the groups to one flag a page: groups {/a, /b} and {/c, /d} with the pages /a, /x, /c
// give true, false, true. Which group a page belongs to is lost, and a URL that is not among the
// pages has no effect.
std::vector<bool> InGroups(std::span<const PageFacts> pages,
                           const std::vector<QStringList>& groups) {
    QSet<QString> grouped;
    for (const QStringList& group : groups)
        for (const QString& url : group) grouped.insert(url);
    std::vector<bool> in(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) in[i] = grouped.contains(pages[i].url);
    return in;
}

}  // namespace

QString IssueSeverityName(IssueSeverity severity) {
    // Without a default case a compiler can warn when a new severity has no name here. The empty
    // string after the switch is for a value outside the enumerators.
    switch (severity) {
        case IssueSeverity::Error:
            return QStringLiteral("error");
        case IssueSeverity::Warning:
            return QStringLiteral("warning");
        case IssueSeverity::Notice:
            return QStringLiteral("notice");
    }
    return {};
}

// A view of the constant table, which lives as long as the program; the type pointer in each Issue
// leads into the same table.
std::span<const IssueType> IssueTypes() { return kIssueTypes; }

// The context keeps the spans of pages, links and targets as views, so the caller's data must
// outlive it. The position of an entry in its span is its identity throughout: the maps give the
// index for a URL, and the flag vectors are read by that index.
IssueContext MakeIssueContext(std::span<const PageFacts> pages, std::span<const LinkSummary> links,
                              const DuplicateTexts& duplicates, const SitemapReport* sitemaps,
                              std::span<const TargetFacts> targets) {
    IssueContext context;
    context.targets = targets;
    for (std::size_t i = 0; i < targets.size(); ++i)
        context.targetAt.insert(targets[i].url, static_cast<int32_t>(i));
    // Without sitemaps their four flag vectors stay empty, which is why the rules that read them
    // must not run then.
    if (sitemaps) AddSitemaps(context, pages, links, *sitemaps);
    context.pages = pages;
    context.links = links;
    for (std::size_t i = 0; i < pages.size(); ++i)
        context.pageAt.insert(pages[i].url, static_cast<int32_t>(i));
    // A URL can stand in the links more than once, for instance under two kinds. The test keeps
    // its first index; insert alone would leave the last.
    for (std::size_t i = 0; i < links.size(); ++i)
        if (!context.linkAt.contains(links[i].url))
            context.linkAt.insert(links[i].url, static_cast<int32_t>(i));
    // A vector with a flag for each page, false where the page shares its text with no other.
    context.duplicateTitle = InGroups(pages, duplicates.titles);
    context.duplicateDescription = InGroups(pages, duplicates.descriptions);
    // Maps the address of each redirect to where it leads. A target that is itself a key here is a
    // further hop, which is what RedirectChain tests and FollowRedirects walks.
    for (const LinkSummary& link : links)
        if (link.kind == LinkKind::Redirect) context.redirectTargets.insert(link.url, link.target);
    return context;
}

// Lists the addresses from the link to the end of its redirects. /a to /b to /c gives the hops /a,
// /b, /c and no loop; /a to /b to /a gives /a, /b, /a with the loop set, so the repeated address
// closes the list. It ends because each further round needs an address not met before, and the map
// holds a finite number of them.
RedirectPath FollowRedirects(const LinkSummary& link, const IssueContext& context) {
    RedirectPath path{{link.url}, false};
    QString next = link.target;
    while (!path.loop) {
        // Searched before the address is added, or it would find itself and call every path a
        // loop.
        path.loop = std::find(path.hops.begin(), path.hops.end(), next) != path.hops.end();
        path.hops.push_back(next);
        const auto target = context.redirectTargets.constFind(next);
        // An address that is no known redirect is the final one, whether it works or fails.
        if (target == context.redirectTargets.cend()) break;
        next = *target;
    }
    return path;
}

// Gives an issue for each rule that ran, in the table's order, even when nothing matched: a caller
// must look at `items` to see whether there is anything to report. The items are indexes into
// `pages` for a rule on pages and into `links` for a rule on links.
std::vector<Issue> FindIssues(std::span<const PageFacts> pages, std::span<const LinkSummary> links,
                              const DuplicateTexts& duplicates, const SitemapReport* sitemaps,
                              std::span<const TargetFacts> targets) {
    const IssueContext context = MakeIssueContext(pages, links, duplicates, sitemaps, targets);
    std::vector<Issue> issues;
    for (const IssueType& type : kIssueTypes) {
        // Skipping is required, not just quicker: these rules would index flag vectors that were
        // never filled.
        if (type.ofSitemaps && sitemaps == nullptr) continue;
        Issue issue{&type, {}, {}, {}};
        // The first function present decides: `pageWhy`, then `page`, then `link`. The last branch
        // calls `link` without a test, so a row that leaves out the first two must set it.
        if (type.pageWhy != nullptr)
            for (std::size_t i = 0; i < pages.size(); ++i) {
                QString why = type.pageWhy(pages[i], context);
                // An empty text means the page is fine; any other text is both the match and its
                // reason.
                if (why.isEmpty()) continue;
                issue.items.push_back(static_cast<int32_t>(i));
                // Added in step with the items, so reasons[n] belongs to items[n].
                issue.reasons.push_back(std::move(why));
            }
        else if (type.page != nullptr)
            for (std::size_t i = 0; i < pages.size(); ++i) {
                if (type.page(pages[i], i, context)) issue.items.push_back(static_cast<int32_t>(i));
            }
        else
            for (std::size_t i = 0; i < links.size(); ++i)
                if (type.link(links[i], i, context)) {
                    issue.items.push_back(static_cast<int32_t>(i));
                    // Paths run parallel to the items as well, but only for rows with `hasPaths`;
                    // for others the vector stays empty.
                    if (type.hasPaths) issue.paths.push_back(FollowRedirects(links[i], context));
                }
        // Outside the branches, so a rule without a match keeps its place in the result.
        issues.push_back(std::move(issue));
    }
    return issues;
}

// Gives the first reason that holds, or an empty text for an indexable page. The order matters: a
// 404 that is also noindex reads "status 404", because what a failed page says of itself counts
// for less than its failure.
QString WhyNotIndexable(const PageFacts& page) {
    if (!IsSuccess(page.status))
        return page.status > 0 ? QStringLiteral("status %1").arg(page.status)
                               : QStringLiteral("no answer");
    if (page.noindex) return QStringLiteral("noindex");
    // No canonical, or one that names the page itself, is fine. The two are compared character for
    // character, so /a and /a/ count as different pages.
    if (!page.canonical.isEmpty() && page.canonical != page.url)
        return QStringLiteral("canonical elsewhere");
    return {};
}

}  // namespace tarnwick
