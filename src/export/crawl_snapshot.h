#pragma once

// What two crawls are compared by, read from a crawl's JSON document: its pages with the facts
// that are compared, and its problems, each a link of a kind that needs a look. The crawl of the
// run and the baseline are both read from their documents, so that a fact the JSON gains is
// compared once it has a row in ComparedPageFields.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace tarnwick {

// The members of a page compared between two crawls, as the JSON names them. A member missing
// from either crawl's page is not compared.
inline constexpr std::array<const char16_t*, 6> ComparedPageFields{
    u"status", u"title", u"description", u"canonical", u"noindex", u"indexable"};

struct SnapshotPage {
    QString url;
    std::array<QJsonValue, ComparedPageFields.size()> fields;  // Undefined where missing
};

struct ProblemSource {
    QString url;
    QString text;
};

// A link that needs a look: a broken page link, resource or outbound link, and every link of the
// other kinds but files (a suspect one, a redirect, one blocked, malformed or not followed); or a
// URL that an issue of the audit names, its kind "issue" and its type the issue's.
struct Problem {
    QString kind;
    QString type;  // an issue's type; empty for a link
    QString url;
    QJsonValue status;  // a number, or null when none came
    QString reason;
    std::vector<ProblemSource> foundOn;
    bool fromCache = false;
};

// Whether a link of `kind` (as the JSON names it) is a problem: a failed page link, a resource
// or an outbound link when it counts as broken (not when its status is accepted), a file never,
// any other kind (a suspect link, a redirect, ...) always.
inline bool IsProblemLink(const QString& kind, bool broken) {
    if (kind == u"failed" || kind == u"resource" || kind == u"outbound") return broken;
    return kind != u"file" && !kind.isEmpty();
}

// The key two crawls' problems are joined by.
inline QString ProblemKey(const Problem& problem) {
    return problem.kind + u'\n' + problem.type + u'\n' + problem.url;
}

struct CrawlSnapshot {
    QString domain;
    QString started;
    QString finished;
    QString version;
    std::vector<SnapshotPage> pages;
    std::vector<Problem> problems;
};

// The version of the JSON's layout this program writes and reads ("crawl"."json_version").
inline constexpr int kJsonVersion = 1;

// The snapshot of a crawl's document as --json writes it; members it does not know are passed
// over. A document without "crawl" or "pages" gives an empty snapshot.
CrawlSnapshot SnapshotOfDocument(const QJsonObject& document);

}  // namespace tarnwick
