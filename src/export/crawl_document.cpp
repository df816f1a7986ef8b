/*
 * Writes a whole crawl as one JSON object, either in full for a script or cut down for the report.
 * WriteCrawlDocument gathers the page facts once, because the pages, the duplicates and the issues
 * all need them, and then writes member after member. WriteLinks has to run before WriteIssues:
 * the IssueLinks it returns record where each link stands in the written array. Crawl settings and
 * findings are read from the screen and the run, while pages and links come from CrawlFacts.
 */
#include "export/crawl_document.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "analysis/record_lines.h"
#include "common/version.h"
#include "export/crawl_changes.h"
#include "export/duplicates.h"
#include "export/issues_document.h"
#include "export/sitemap_rows.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// ISO 8601 with the offset from UTC, which a local time alone would leave out.
QString TimeText(const QDateTime& time) {
    // Qt's ISODate prints a numeric offset only for a time defined by one, so the time is
    // converted to its own offset, which leaves the clock reading as it was: 14:00 two hours ahead
    // of UTC ends in "14:00:00+02:00". An invalid time gives an empty text.
    return time.isValid() ? time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate)
                          : QString();
}

void WriteTextMember(JsonWriter& json, const char16_t* name, const QString& text) {
    json.key(QString::fromUtf16(name));
    json.value(text);
}

void WriteNumberMember(JsonWriter& json, const char16_t* name, int64_t number) {
    json.key(QString::fromUtf16(name));
    json.value(number);
}

void WriteOption(JsonWriter& json, const RunOption& option) {
    json.key(option.name);
    // The variant holds one alternative, so at most one of these tests succeeds. The key is
    // already written: a new type of option value needs its own branch here, or its key is left
    // without a value.
    if (const auto* on = std::get_if<bool>(&option.value)) json.value(*on);
    if (const auto* text = std::get_if<QString>(&option.value)) json.value(*text);
    if (const auto* list = std::get_if<QStringList>(&option.value)) {
        json.beginArray();
        for (const QString& line : *list) json.value(line);
        json.endArray();
    }
}

void WriteCrawl(JsonWriter& json, const MainScreen& screen, const CrawlRun& run) {
    // Taken from the start box, not from the run, so the box must still hold the crawled domain
    // when the document is written. ReadBaseline later looks for this member and compares it with
    // the domain of the new crawl.
    const QString domain = screen.txtStartUrl.text();
    json.key(QStringLiteral("crawl"));
    json.beginObject();
    WriteTextMember(json, u"domain", domain);
    WriteTextMember(json, u"start_url", QStringLiteral("http://") + domain + u'/');  // GoTo's
    WriteTextMember(json, u"started", TimeText(run.started));
    WriteTextMember(json, u"finished", TimeText(run.finished));
    WriteTextMember(json, u"version", VersionText());
    // ReadBaseline accepts only the number it was built with, so raising kJsonVersion shuts out
    // baselines written before.
    WriteNumberMember(json, u"json_version", kJsonVersion);
    // Left out, not written as 0, when the run has no such count.
    if (run.checksFromCache) WriteNumberMember(json, u"checks_from_cache", *run.checksFromCache);
    json.key(QStringLiteral("options"));
    json.beginObject();
    for (const RunOption& option : run.options) WriteOption(json, option);
    json.endObject();
    json.endObject();
}

// A status of 0 is no answer (a page) or a network failure (a link); -1 a link not checked.
void WriteStatus(JsonWriter& json, int32_t status, bool zeroIsKnown) {
    json.key(QStringLiteral("status"));
    // With status 0 a page gets null and a link gets 0; with -1 both get null.
    if (status > 0 || (status == 0 && zeroIsKnown))
        json.value(status);
    else
        json.null();
}

void WriteBoolMember(JsonWriter& json, const char16_t* name, bool on) {
    json.key(QString::fromUtf16(name));
    json.value(on);
}

void WriteTextList(JsonWriter& json, const char16_t* name, const std::vector<QString>& texts) {
    json.key(QString::fromUtf16(name));
    json.beginArray();
    for (const QString& text : texts) json.value(text);
    json.endArray();
}

// A script reads every member; the report, whose size grows with the site, none that holds its
// default (an empty text, a zero), and no h1 that is the page's title again.
void WriteAudit(JsonWriter& json, const PageFacts& page, DocumentReader reader) {
    const bool all = reader == DocumentReader::Script;
    const PageAudit& audit = page.audit;
    const auto number = [&](const char16_t* name, int32_t value) {
        // An image count of 0 is written for a script, while in the report the absent member has
        // to be read as 0.
        if (all || value != 0) WriteNumberMember(json, name, value);
    };
    const QString why = WhyNotIndexable(page);
    // A page is indexable exactly when there is no reason against it, so the two members cannot
    // disagree.
    if (all) WriteBoolMember(json, u"indexable", why.isEmpty());
    if (all || !why.isEmpty()) WriteTextMember(json, u"why_not_indexable", why);
    // For a script WritePage has already written these three, and writing them again would repeat
    // their keys. For the report they are written only here, where empty and zero values can be
    // left out.
    if (!all) {
        if (!page.canonical.isEmpty()) WriteTextMember(json, u"canonical", page.canonical);
        number(u"links_out", page.linksOut);
        number(u"linked_from", page.linkedFrom);
    }
    number(u"h1_count", audit.h1Count);
    // In the report, an h1_count above 0 without an h1 member means that the h1 equals the title.
    if (all || (audit.h1Count > 0 && audit.h1 != page.title))
        WriteTextMember(json, u"h1", audit.h1);
    number(u"words", audit.words);
    number(u"images_without_alt", audit.imagesWithoutAlt);
    // The report's share ends in this branch. A member added below it reaches scripts only.
    if (!all) {
        if (!audit.insecureResources.empty())
            WriteTextList(json, u"insecure_resources", audit.insecureResources);
        return;
    }
    WriteNumberMember(json, u"images_with_empty_alt", audit.imagesWithEmptyAlt);
    WriteBoolMember(json, u"nofollow", audit.nofollow);
    WriteNumberMember(json, u"nofollow_links", audit.nofollowLinks);
    WriteTextMember(json, u"lang", audit.lang);
    json.key(QStringLiteral("hreflang"));
    json.beginArray();
    for (const HreflangLink& alternate : audit.hreflang) {
        json.beginObject();
        WriteTextMember(json, u"lang", alternate.lang);
        WriteTextMember(json, u"url", alternate.url);
        json.endObject();
    }
    json.endArray();
    WriteTextList(json, u"insecure_resources", audit.insecureResources);
}

// The report shows no page's keywords or time to its first byte.
void WritePage(JsonWriter& json, const PageFacts& page, DocumentReader reader) {
    const bool all = reader == DocumentReader::Script;
    json.beginObject();
    WriteTextMember(json, u"url", page.url);
    // False because a page's 0 means that no answer came, which is written as null.
    WriteStatus(json, page.status, false);
    WriteNumberMember(json, u"depth", page.depth);
    WriteNumberMember(json, u"response_ms", page.responseMs);
    if (all) WriteNumberMember(json, u"ttfb_ms", page.ttfbMs);
    WriteNumberMember(json, u"bytes", page.bytes);
    WriteTextMember(json, u"content_type", page.contentType);
    WriteTextMember(json, u"title", page.title);
    if (all) WriteTextMember(json, u"keywords", page.keywords);
    WriteTextMember(json, u"description", page.description);
    json.key(QStringLiteral("noindex"));
    json.value(page.noindex);
    if (all) {
        WriteTextMember(json, u"canonical", page.canonical);
        WriteNumberMember(json, u"links_out", page.linksOut);
        WriteNumberMember(json, u"linked_from", page.linkedFrom);
    }
    json.key(QStringLiteral("has_body"));
    json.value(page.hasBody);
    WriteAudit(json, page, reader);
    json.endObject();
}

void WriteLink(JsonWriter& json, const LinkFacts& link) {
    json.beginObject();
    WriteTextMember(json, u"kind", LinkKindName(link.kind));
    WriteTextMember(json, u"url", link.url);
    WriteStatus(json, link.status, true);
    WriteTextMember(json, u"reason", link.reason);
    WriteTextMember(json, u"target", link.target);
    json.key(QStringLiteral("broken"));
    json.value(link.broken);
    // Only these two kinds carry from_cache; a reader must expect it to be absent on the others.
    if (link.kind == LinkKind::Resource || link.kind == LinkKind::Outbound) {
        json.key(QStringLiteral("from_cache"));
        json.value(link.fromCache);
    }
    // A suspect whose underlying kind is Failed is written as "page"; the others go by the name of
    // their own kind.
    if (link.kind == LinkKind::Suspect)
        WriteTextMember(json, u"checked_as",
                        link.suspectOf == LinkKind::Failed ? QStringLiteral("page")
                                                           : LinkKindName(link.suspectOf));
    if (link.kind == LinkKind::File) {
        WriteTextMember(json, u"content_type", link.contentType);
        WriteNumberMember(json, u"bytes", link.bytes);
    }
    json.key(QStringLiteral("found_on"));
    json.beginArray();
    for (const LinkSource& source : link.foundOn) {
        json.beginObject();
        WriteTextMember(json, u"url", source.url);
        WriteTextMember(json, u"text", source.text);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// The links that a table of the report lists; the others it only counts.
bool ListedByReport(const LinkFacts& link) {
    // Checked resources and outbound links are listed only if they need a look, and files not at
    // all. Any kind without a case here is listed, so a new kind shows up in the report unless it
    // is given one.
    switch (link.kind) {
        case LinkKind::Resource:
        case LinkKind::Outbound:
            return CheckNeedsALook(link);
        case LinkKind::File:
            return false;
        default:
            return true;
    }
}

// How many links of each kind got each answer, and whether it counts as broken.
using LinkCounts = std::map<std::tuple<LinkKind, int32_t, bool>, int64_t>;

// The links, and their counts after them: each link is made once, with its pages.
IssueLinks WriteLinks(JsonWriter& json, const CrawlFacts& facts, DocumentReader reader) {
    LinkCounts counts;
    IssueLinks read;
    int32_t written = 0;
    json.key(QStringLiteral("links"));
    json.beginArray();
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        // Every negative status is folded into -1, so links without a known status share one row
        // per kind and broken flag: statuses -1, -2 and -1 give a single count of 3. Links that
        // the report does not list are counted too.
        ++counts[{link.kind, std::max(link.status, -1), link.broken}];
        const bool listed = reader == DocumentReader::Script || ListedByReport(link);
        // The index recorded is the place in the written array, not i. If the first and third of
        // three links are listed, they get 0 and 1, and the second gets -1. It must be taken
        // before `written` grows.
        read.Add(link, listed ? written : -1);
        if (listed) {
            WriteLink(json, link);
            ++written;
        }
    }
    json.endArray();
    json.key(QStringLiteral("link_counts"));
    json.beginArray();
    // The map is sorted by kind, status and broken flag, so equal crawls give their rows in the
    // same order.
    for (const auto& [key, count] : counts) {
        const auto& [kind, status, broken] = key;
        json.beginObject();
        WriteTextMember(json, u"kind", LinkKindName(kind));
        WriteStatus(json, status, true);
        json.key(QStringLiteral("broken"));
        json.value(broken);
        WriteNumberMember(json, u"count", count);
        json.endObject();
    }
    json.endArray();
    return read;
}

// Both lists are parsed back from the screen's list boxes, which must still hold the lines of this
// crawl.
void WriteFindings(JsonWriter& json, const MainScreen& screen) {
    json.key(QStringLiteral("keyword_problems"));
    json.beginArray();
    for (const KeywordProblem& problem : KeywordProblems(screen.lstProblem)) {
        json.beginObject();
        WriteTextMember(json, u"url", problem.url);
        WriteTextMember(json, u"keyword", problem.keyword);
        json.endObject();
    }
    json.endArray();
    json.key(QStringLiteral("search_hits"));
    json.beginArray();
    for (const SearchHit& hit : SearchHits(screen.lstFound)) {
        json.beginObject();
        WriteTextMember(json, u"text", hit.text);
        WriteTextMember(json, u"url", hit.url);
        WriteTextMember(json, u"part", hit.part);
        json.endObject();
    }
    json.endArray();
}

void WriteGroups(JsonWriter& json, const char16_t* name, const std::vector<QStringList>& groups) {
    json.key(QString::fromUtf16(name));
    json.beginArray();
    for (const QStringList& group : groups) {
        json.beginArray();
        for (const QString& url : group) json.value(url);
        json.endArray();
    }
    json.endArray();
}

}  // namespace

void WriteCrawlDocument(JsonWriter& json, const MainScreen& screen, const CrawlFacts& facts,
                        const CrawlRun& run, DocumentReader reader) {
    // Each page fact is fetched once and kept, since the pages are gone through again for the
    // duplicates and the issues.
    std::vector<PageFacts> pages;
    pages.reserve(static_cast<size_t>(facts.PageFactCount()));
    for (int32_t i = 0; i < facts.PageFactCount(); ++i) pages.push_back(facts.PageFactAt(i));

    json.beginObject();
    WriteCrawl(json, screen, run);
    json.key(QStringLiteral("pages"));
    json.beginArray();
    for (const PageFacts& page : pages) WritePage(json, page, reader);
    json.endArray();
    const IssueLinks links = WriteLinks(json, facts, reader);
    WriteFindings(json, screen);
    json.key(QStringLiteral("duplicates"));
    json.beginObject();
    // The groups are made once, written here and then handed to WriteIssues, so both members rest
    // on the same grouping.
    const DuplicateTexts duplicates{DuplicateGroups(pages, PageText::Title),
                                    DuplicateGroups(pages, PageText::Description)};
    WriteGroups(json, u"titles", duplicates.titles);
    WriteGroups(json, u"descriptions", duplicates.descriptions);
    json.endObject();
    // A run without sitemaps passes a null pointer, and one without checked targets an empty span.
    WriteIssues(
        json, pages, links, duplicates, run.sitemaps.get(),
        run.targets ? std::span<const TargetFacts>(*run.targets) : std::span<const TargetFacts>(),
        reader);
    // The last two members appear only when the run has them, and must be written before the
    // outermost object is closed. finish comes after that, as the last call on the writer.
    if (run.sitemaps) WriteSitemapMembers(json, *run.sitemaps);
    if (run.changes) WriteChanges(json, *run.changes);
    json.endObject();
    json.finish();
}

}  // namespace tarnwick
