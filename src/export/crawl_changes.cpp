/*
 * Compares two crawl snapshots and presents the difference as JSON and as a paragraph of text.
 * CompareCrawls fills one CrawlChanges, pages first and then problems, and WriteChanges and
 * ChangesSummary only read it. The comparison joins the crawls through hashes of pointers into the
 * snapshots' vectors, which must not change meanwhile; the results are copies. The order of
 * problem kinds is kept here too, and ProblemsCounted words its counts in that order.
 */
#include "export/crawl_changes.h"

#include <QHash>
#include <map>

#include "export/json_writer.h"
#include "export/problem_words.h"

namespace tarnwick {

using namespace Qt::Literals::StringLiterals;

namespace {

// The pointers lead into `problems`, which must outlive the hash and not be resized. Of two
// problems with the same key the later one replaces the earlier.
QHash<QString, const Problem*> ByKey(const std::vector<Problem>& problems) {
    QHash<QString, const Problem*> byKey;
    byKey.reserve(static_cast<qsizetype>(problems.size()));
    for (const Problem& problem : problems) byKey.insert(ProblemKey(problem), &problem);
    return byKey;
}

QHash<QString, const SnapshotPage*> ByUrl(const std::vector<SnapshotPage>& pages) {
    QHash<QString, const SnapshotPage*> byUrl;
    byUrl.reserve(static_cast<qsizetype>(pages.size()));
    for (const SnapshotPage& page : pages) byUrl.insert(page.url, &page);
    return byUrl;
}

void ComparePages(const CrawlSnapshot& baseline, const CrawlSnapshot& now, CrawlChanges& changes) {
    const QHash<QString, const SnapshotPage*> before = ByUrl(baseline.pages);
    const QHash<QString, const SnapshotPage*> after = ByUrl(now.pages);
    // Walking the vector instead of the hash keeps the crawl's order and puts the changes of one
    // page side by side, which ChangesSummary needs to count pages.
    for (const SnapshotPage& page : now.pages) {
        // A URL missing from the hash gives a null pointer: the page is new, and there are no old
        // fields to compare.
        const SnapshotPage* old = before.value(page.url);
        if (old == nullptr) {
            changes.pagesAppeared.push_back(page.url);
            continue;
        }
        for (std::size_t i = 0; i < ComparedPageFields.size(); ++i) {
            const QJsonValue& was = old->fields[i];
            const QJsonValue& is = page.fields[i];
            // A field that is undefined on either side is not compared, so a member that the
            // baseline lacks does not make every page look changed.
            if (was.isUndefined() || is.isUndefined() || was == is) continue;
            changes.pagesChanged.push_back(
                {page.url, QString::fromUtf16(ComparedPageFields[i]), was, is});
        }
    }
    for (const SnapshotPage& page : baseline.pages)
        if (!after.contains(page.url)) changes.pagesGone.push_back(page.url);
}

void CompareProblems(const CrawlSnapshot& baseline, const CrawlSnapshot& now,
                     CrawlChanges& changes) {
    const QHash<QString, const Problem*> before = ByKey(baseline.problems);
    const QHash<QString, const Problem*> after = ByKey(now.problems);
    // Only the key decides. With A and B before and B and C now, C is new, B is still there and A
    // is fixed. What is still there is copied from this crawl, so its status and reason are the
    // current ones.
    for (const Problem& problem : now.problems)
        (before.contains(ProblemKey(problem)) ? changes.stillThere : changes.newProblems)
            .push_back(problem);
    for (const Problem& problem : baseline.problems)
        if (!after.contains(ProblemKey(problem))) changes.fixedProblems.push_back(problem);
}

// Writes exactly one value, as the key before it requires. 404.0 becomes 404; for 1.5 toInteger
// gives 0, the two differ, and null is written. Null, undefined, arrays and objects become null as
// well.
void WriteJsonValue(JsonWriter& json, const QJsonValue& value) {
    if (value.isBool()) json.value(value.toBool());
    // A baseline edited by hand may hold any number: one that is no whole int64 is none.
    else if (value.isDouble() && value.toDouble() == static_cast<double>(value.toInteger()))
        json.value(static_cast<int64_t>(value.toInteger()));
    else if (value.isString())
        json.value(value.toString());
    else
        json.null();
}

void WriteProblems(JsonWriter& json, const char16_t* name, const std::vector<Problem>& problems) {
    json.key(QString::fromUtf16(name));
    json.beginArray();
    for (const Problem& problem : problems) {
        json.beginObject();
        json.member(QStringLiteral("kind"), problem.kind);
        // A problem without a type has no such member, rather than an empty one.
        if (!problem.type.isEmpty()) {
            json.member(QStringLiteral("type"), problem.type);
        }
        json.member(QStringLiteral("url"), problem.url);
        json.key(QStringLiteral("status"));
        WriteJsonValue(json, problem.status);
        json.member(QStringLiteral("reason"), problem.reason);
        json.key(QStringLiteral("found_on"));
        json.beginArray();
        for (const ProblemSource& source : problem.foundOn) json.value(source.url);
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

void WriteUrls(JsonWriter& json, const char16_t* name, const std::vector<QString>& urls) {
    json.key(QString::fromUtf16(name));
    json.beginArray();
    for (const QString& url : urls) json.value(url);
    json.endArray();
}

// The new problems by kind (an issue by its type too), for a glance and for a CI's exit.
void WriteNewByKind(JsonWriter& json, const CrawlChanges& changes) {
    std::map<QString, int64_t> byKind;
    // Two new "failed" problems and one "issue" of type T give "failed": 2 and "issue/T": 1. The
    // map sorts the names, so the order does not depend on that of the problems.
    for (const Problem& problem : changes.newProblems)
        ++byKind[problem.type.isEmpty() ? problem.kind : problem.kind + u'/' + problem.type];
    json.key(QStringLiteral("new_by_kind"));
    json.beginObject();
    for (const auto& [kind, count] : byKind) {
        json.member(kind, count);
    }
    json.endObject();
}

}  // namespace

CrawlChanges CompareCrawls(const CrawlSnapshot& baseline, const CrawlSnapshot& now) {
    CrawlChanges changes;
    changes.baselineStarted = baseline.started;
    changes.baselineVersion = baseline.version;
    ComparePages(baseline, now, changes);
    CompareProblems(baseline, now, changes);
    return changes;
}

ProblemKinds BrokenKinds() {
    return {QStringLiteral("failed"), QStringLiteral("resource"), QStringLiteral("outbound")};
}

int ProblemKindRank(const QString& kind) {
    // The place in this list is the rank: "failed" is 0 and "issue" is 7, and an unknown kind gets
    // 8, after all of these. The first three are the kinds of BrokenKinds.
    static const QStringList Order{QStringLiteral("failed"),       QStringLiteral("resource"),
                                   QStringLiteral("outbound"),     QStringLiteral("redirect"),
                                   QStringLiteral("blocked"),      QStringLiteral("malformed"),
                                   QStringLiteral("not_followed"), QStringLiteral("issue")};
    const qsizetype at = Order.indexOf(kind);
    return at < 0 ? static_cast<int>(Order.size()) : static_cast<int>(at);
}

QString ProblemsCounted(const std::vector<std::pair<QString, int64_t>>& problems,
                        const ProblemKinds& kinds, const QString& adjective) {
    // Rank comes first in the key, so the parts follow the reports' order. The name comes second,
    // which keeps two unknown kinds apart although they share a rank. Pairs of the same kind are
    // added up.
    std::map<std::pair<int, QString>, int64_t> byKind;
    for (const auto& [kind, count] : problems)
        if (kinds.contains(kind)) byKind[{ProblemKindRank(kind), kind}] += count;
    QStringList parts;
    for (const auto& [kind, count] : byKind)
        if (count > 0) parts.append(CountedProblems(kind.second, count, adjective));
    return JoinedCounts(parts);
}

// Begins with a key, so the writer must stand inside an open object; WriteCrawlDocument calls it
// just before closing the outermost one.
void WriteChanges(JsonWriter& json, const CrawlChanges& changes) {
    json.key(QStringLiteral("changes"));
    json.beginObject();
    json.key(QStringLiteral("baseline"));
    json.beginObject();
    json.member(QStringLiteral("started"), changes.baselineStarted);
    json.member(QStringLiteral("version"), changes.baselineVersion);
    json.endObject();
    WriteNewByKind(json, changes);
    WriteProblems(json, u"new_problems", changes.newProblems);
    WriteProblems(json, u"fixed_problems", changes.fixedProblems);
    WriteProblems(json, u"still_there", changes.stillThere);
    WriteUrls(json, u"pages_appeared", changes.pagesAppeared);
    WriteUrls(json, u"pages_gone", changes.pagesGone);
    json.key(QStringLiteral("pages_changed"));
    json.beginArray();
    for (const PageChange& change : changes.pagesChanged) {
        json.beginObject();
        json.member(QStringLiteral("url"), change.url);
        json.member(QStringLiteral("field"), change.field);
        json.key(QStringLiteral("before"));
        WriteJsonValue(json, change.before);
        json.key(QStringLiteral("after"));
        WriteJsonValue(json, change.after);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

QString ChangesSummary(const CrawlChanges& changes) {
    std::vector<std::pair<QString, int64_t>> fresh;
    ProblemKinds kinds;
    // Each new problem counts as 1 and ProblemsCounted adds them up. Every kind met goes into
    // `kinds`, so its filter drops none.
    for (const Problem& problem : changes.newProblems) {
        fresh.emplace_back(problem.kind, 1);
        kinds.insert(problem.kind);
    }
    const QString byKind =
        fresh.empty() ? QString() : u" ("_s + ProblemsCounted(fresh, kinds) + u')';
    // A page with several fields changed is one page changed.
    std::size_t pagesChanged = 0;
    // Counts the places where the URL differs from the one before: changes on A, A, B add 1, 0 and
    // 1, which makes 2 pages. This holds only while the changes of a page are adjacent.
    for (std::size_t i = 0; i < changes.pagesChanged.size(); ++i)
        pagesChanged += i == 0 || changes.pagesChanged[i].url != changes.pagesChanged[i - 1].url;
    const std::size_t appeared = changes.pagesAppeared.size();
    // All nine texts go into a single arg call, which replaces the markers in one pass. With
    // chained calls, a "%2" inside the start time, which comes from the baseline file, would be
    // taken for a marker.
    return u"Since the last crawl (started %1): %2%3, %4 fixed, %5 still there; %6 %7, %8 went "
           u"away and %9 changed."_s.arg(
               changes.baselineStarted,
               CountedProblems(QStringLiteral("problem"), static_cast<qsizetype>(fresh.size()),
                               QStringLiteral("new")),
               byKind, QString::number(changes.fixedProblems.size()),
               QString::number(changes.stillThere.size()), QString::number(appeared),
               appeared == 1 ? u"page appeared"_s : u"pages appeared"_s,
               QString::number(changes.pagesGone.size()), QString::number(pagesChanged));
}

}  // namespace tarnwick
