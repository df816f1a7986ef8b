/*
 * Writes the audit's issues into the crawl's JSON document. Links are first gathered through
 * IssueLinks::Add, which keeps those that an issue may concern; WriteIssues then hands them to
 * FindIssues together with the pages and writes one object per issue found. An issue holds
 * positions, not URLs, and these point into the pages or into the gathered links depending on its
 * type.
 */
#include "export/issues_document.h"

namespace tarnwick {

namespace {

void WritePath(JsonWriter& json, const RedirectPath& path) {
    json.beginObject();
    json.key(QStringLiteral("hops"));
    json.beginArray();
    for (const QString& hop : path.hops) json.value(hop);
    json.endArray();
    json.key(QStringLiteral("loop"));
    json.value(path.loop);
    json.endObject();
}

// Each page that links to a redirect, with the link to update and where it should point: the
// path's end, or none for a loop, which arrives nowhere.
void WriteUpdates(JsonWriter& json, const Issue& issue, const IssueLinks& links) {
    json.key(QStringLiteral("updates"));
    json.beginArray();
    // `items` and `paths` run in parallel: the path at `i` belongs to the link at `items[i]`, so
    // an issue written this way needs a path for every item.
    for (std::size_t i = 0; i < issue.items.size(); ++i) {
        const LinkSummary& link = links.summaries[static_cast<std::size_t>(issue.items[i])];
        const RedirectPath& path = issue.paths[i];
        // A redirect found on three pages gives three updates, all with the same link and target.
        for (const LinkSource& source : link.foundOn) {
            json.beginObject();
            json.member(QStringLiteral("page"), source.url);
            json.member(QStringLiteral("text"), source.text);
            json.member(QStringLiteral("link"), link.url);
            json.key(QStringLiteral("target"));
            if (path.loop)
                json.null();
            else
                json.value(path.hops.back());
            json.endObject();
        }
    }
    json.endArray();
}

}  // namespace

// Leaves out working files, resources and outbound links, so positions in `summaries` differ from
// those in the document. `written` grows in step to map them back: if the links at 0 and 1 are
// left out, the one at 2 becomes `summaries[0]` with `written[0]` = 2. Adding to one list without
// the other would point the report at wrong rows.
void IssueLinks::Add(const LinkFacts& link, int32_t writtenAt) {
    const bool works =
        !link.broken && (link.kind == LinkKind::File || link.kind == LinkKind::Resource ||
                         link.kind == LinkKind::Outbound);
    if (works) return;
    summaries.push_back(
        {link.kind, link.url, link.target, link.broken, !link.foundOn.empty(),
         link.kind == LinkKind::Redirect ? link.foundOn : std::vector<LinkSource>()});
    written.push_back(writtenAt);
}

// Each issue type with what it concerns: for a script their URLs, for the report their index
// among the document's pages or links, whose rows it shows; a redirect's path beside it.
void WriteIssues(JsonWriter& json, std::span<const PageFacts> pages, const IssueLinks& links,
                 const DuplicateTexts& duplicates, const SitemapReport* sitemaps,
                 std::span<const TargetFacts> targets, DocumentReader reader) {
    json.key(QStringLiteral("issues"));
    json.beginArray();
    for (const Issue& issue : FindIssues(pages, links.summaries, duplicates, sitemaps, targets)) {
        const bool ofPages = issue.type->OfPages();
        json.beginObject();
        json.member(QStringLiteral("type"), QString::fromLatin1(issue.type->id));
        json.member(QStringLiteral("severity"), IssueSeverityName(issue.type->severity));
        json.member(QStringLiteral("title"), QString::fromUtf8(issue.type->title));
        json.member(QStringLiteral("advice"), QString::fromUtf8(issue.type->advice));
        json.key(QStringLiteral("count"));
        json.value(static_cast<int64_t>(issue.items.size()));
        // The member's name tells the reader what the array holds: URLs under "urls", row numbers
        // under "pages" or "links".
        json.key(reader == DocumentReader::Script ? QStringLiteral("urls")
                 : ofPages                        ? QStringLiteral("pages")
                                                  : QStringLiteral("links"));
        json.beginArray();
        for (const int32_t item : issue.items) {
            const auto at = static_cast<std::size_t>(item);
            if (reader == DocumentReader::Script)
                json.value(ofPages ? pages[at].url : links.summaries[at].url);
            else
                json.value(ofPages ? item : links.written[at]);
        }
        json.endArray();
        if (issue.type->hasPaths) {
            json.key(QStringLiteral("redirects"));
            json.beginArray();
            for (const RedirectPath& path : issue.paths) WritePath(json, path);
            json.endArray();
        }
        if (issue.type->rowsAreUpdates) WriteUpdates(json, issue, links);
        // Reasons are written in the order the issue holds them, and the member is absent for
        // types without `pageWhy`.
        if (issue.type->pageWhy != nullptr) {
            json.key(QStringLiteral("reasons"));
            json.beginArray();
            for (const QString& reason : issue.reasons) json.value(reason);
            json.endArray();
        }
        json.endObject();
    }
    json.endArray();
}

}  // namespace tarnwick
