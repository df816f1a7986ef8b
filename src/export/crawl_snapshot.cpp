/*
 * Turns a crawl's parsed JSON document into the flat snapshot that two crawls are compared by.
 * Pages, links and issues are read in turn into one snapshot, and links and issues append to the
 * same problem list, links first. Qt's JSON getters give an empty string, array or object for a
 * member that is missing or of another type, so a partial document yields a smaller snapshot and
 * no error.
 */
#include "export/crawl_snapshot.h"

#include <QJsonArray>
#include <algorithm>

namespace tarnwick {

namespace {

std::vector<ProblemSource> SourcesOf(const QJsonArray& foundOn) {
    std::vector<ProblemSource> sources;
    sources.reserve(static_cast<std::size_t>(foundOn.size()));
    for (const QJsonValue& source : foundOn) {
        const QJsonObject page = source.toObject();
        sources.push_back({page.value(u"url").toString(), page.value(u"text").toString()});
    }
    return sources;
}

void ReadPages(const QJsonArray& pages, CrawlSnapshot& snapshot) {
    snapshot.pages.reserve(static_cast<std::size_t>(pages.size()));
    for (const QJsonValue& value : pages) {
        const QJsonObject page = value.toObject();
        SnapshotPage read{page.value(u"url").toString(), {}};
        // Fields are stored by their position in ComparedPageFields. The raw value is kept because
        // a missing member reads as Undefined, which stays distinct from one written as null.
        for (std::size_t i = 0; i < ComparedPageFields.size(); ++i)
            read.fields[i] = page.value(QStringView(ComparedPageFields[i]));
        snapshot.pages.push_back(std::move(read));
    }
}

void ReadLinks(const QJsonArray& links, CrawlSnapshot& snapshot) {
    for (const QJsonValue& value : links) {
        const QJsonObject link = value.toObject();
        // A link without "kind" reads as an empty kind and is dropped here. A "failed" link whose
        // "broken" is false is dropped too, while a "redirect" is kept whatever that flag says.
        if (!IsProblemLink(link.value(u"kind").toString(), link.value(u"broken").toBool()))
            continue;
        snapshot.problems.push_back(
            {link.value(u"kind").toString(), QString(), link.value(u"url").toString(),
             link.value(u"status"), link.value(u"reason").toString(),
             SourcesOf(link.value(u"found_on").toArray()), link.value(u"from_cache").toBool()});
    }
}

// The issue types that name the links already compared as problems of their kinds.
const QStringView IssuesOfLinkKinds[] = {u"broken_page_links", u"broken_resources",
                                         u"broken_outbound_links"};

// The URLs that each issue type of the audit names, where the document has them.
void ReadIssues(const QJsonArray& issues, CrawlSnapshot& snapshot) {
    for (const QJsonValue& value : issues) {
        const QJsonObject issue = value.toObject();
        const QString type = issue.value(u"type").toString();
        if (type.isEmpty() ||
            std::ranges::find(IssuesOfLinkKinds, type) != std::end(IssuesOfLinkKinds))
            continue;
        const QString title = issue.value(u"title").toString();
        // One problem per URL, so a type that names three URLs adds three, each with the issue's
        // title as its reason. A type without "urls" adds none.
        for (const QJsonValue& url : issue.value(u"urls").toArray())
            snapshot.problems.push_back(
                {QStringLiteral("issue"), type, url.toString(), QJsonValue::Null, title, {}});
    }
}

}  // namespace

CrawlSnapshot SnapshotOfDocument(const QJsonObject& document) {
    CrawlSnapshot snapshot;
    const QJsonObject crawl = document.value(u"crawl").toObject();
    snapshot.domain = crawl.value(u"domain").toString();
    snapshot.started = crawl.value(u"started").toString();
    snapshot.finished = crawl.value(u"finished").toString();
    snapshot.version = crawl.value(u"version").toString();
    ReadPages(document.value(u"pages").toArray(), snapshot);
    ReadLinks(document.value(u"links").toArray(), snapshot);
    ReadIssues(document.value(u"issues").toArray(), snapshot);
    return snapshot;
}

}  // namespace tarnwick
