// Two crawls compared: pages and problems joined by URL, each field of the table compared where
// both crawls have it, and the problems that count for a CI job's exit, by kind.

#include "export/crawl_changes.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "export/json_writer.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

// Gives a page the fields the comparisons start from. The description and noindex values are the
// same on both sides unless a test overwrites them, so they add no change of their own. There is
// no canonical here: a test that needs one inserts it, and so decides which of the two crawls has
// the field.
QJsonObject Page(const QString& url, int status, const QString& title) {
    return QJsonObject{{u"url"_s, url},
                       {u"status"_s, status},
                       {u"title"_s, title},
                       {u"description"_s, u""_s},
                       {u"noindex"_s, false}};
}

// Status and reason follow from the broken flag, so a redirect made with false carries 200 and an
// empty reason. What makes it a problem in the tests below is therefore its kind, not its status.
QJsonObject Link(const QString& kind, const QString& url, bool broken,
                 const QString& foundOn = u"http://a.test/"_s) {
    return QJsonObject{
        {u"kind"_s, kind},
        {u"url"_s, url},
        {u"status"_s, broken ? 404 : 200},
        {u"reason"_s, broken ? u"404 Not Found"_s : QString()},
        {u"broken"_s, broken},
        {u"found_on"_s, QJsonArray{QJsonObject{{u"url"_s, foundOn}, {u"text"_s, u"a link"_s}}}}};
}

// Goes through SnapshotOfDocument, so the tests start from JSON in the shape of a written crawl
// rather than from a snapshot filled in by hand. The start is plain text, which lets a test look
// for it unchanged in the output.
CrawlSnapshot Crawl(const QJsonArray& pages, const QJsonArray& links) {
    return SnapshotOfDocument(QJsonObject{
        {u"crawl"_s, QJsonObject{{u"domain"_s, u"a.test"_s}, {u"started"_s, u"then"_s}}},
        {u"pages"_s, pages},
        {u"links"_s, links}});
}

// Keeps the order of the list, so comparing the result checks the order of the problems as well as
// which ones are there.
QStringList Keys(const std::vector<Problem>& problems) {
    QStringList keys;
    for (const Problem& problem : problems) keys.append(problem.kind + u' ' + problem.url);
    return keys;
}

const QString Home = u"http://a.test/"_s;
const QString A = u"http://a.test/a"_s;
const QString B = u"http://a.test/b"_s;
const QString C = u"http://a.test/c"_s;

TEST(CompareCrawls, ProblemsAreNewFixedOrStillThereByKindAndUrl) {
    // C is broken here as a resource and afterwards as a failed link. Were problems joined by URL
    // alone, it would count as still there instead of one fixed and one new.
    const CrawlSnapshot before =
        Crawl({Page(Home, 200, u"Home"_s)},
              {Link(u"failed"_s, A, true), Link(u"failed"_s, B, true), Link(u"resource"_s, C, true),
               Link(u"outbound"_s, u"http://out.test/"_s, false),
               Link(u"file"_s, u"http://a.test/f"_s, false)});
    const CrawlSnapshot after = Crawl(
        {Page(Home, 200, u"Home"_s)},
        {Link(u"failed"_s, B, true), Link(u"failed"_s, C, true), Link(u"resource"_s, C, false),
         Link(u"outbound"_s, u"http://out.test/"_s, true), Link(u"redirect"_s, A, false)});
    const CrawlChanges changes = CompareCrawls(before, after);
    // The same URL under another kind is another problem; a working check and a file are none.
    EXPECT_EQ(Keys(changes.newProblems),
              (QStringList{u"failed "_s + C, u"outbound http://out.test/"_s, u"redirect "_s + A}));
    EXPECT_EQ(Keys(changes.fixedProblems), (QStringList{u"failed "_s + A, u"resource "_s + C}));
    EXPECT_EQ(Keys(changes.stillThere), QStringList{u"failed "_s + B});
    // The redirect is in the counts but not in the expected text, because the kinds passed in
    // decide what is counted: three new problems, two of them named.
    EXPECT_EQ(ProblemsCounted({{u"failed"_s, 1}, {u"outbound"_s, 1}, {u"redirect"_s, 1}},
                              BrokenKinds(), u"new"_s),
              u"1 new failed link and 1 new broken outbound link"_s);
}

TEST(CompareCrawls, EachUrlOfAnIssueTypeIsAProblemOfThatTypeButTheBrokenLinksOnesAreLinks) {
    // The broken_page_links entry holds B in both crawls. If it were taken as an issue, it would
    // turn up among the problems still there, which the last check below rules out.
    const auto crawl = [](const QJsonArray& titleUrls) {
        return SnapshotOfDocument(QJsonObject{
            {u"crawl"_s, QJsonObject{{u"domain"_s, u"a.test"_s}}},
            {u"pages"_s, QJsonArray{}},
            {u"issues"_s,
             QJsonArray{
                 QJsonObject{{u"type"_s, u"missing_title"_s}, {u"urls"_s, titleUrls}},
                 QJsonObject{{u"type"_s, u"broken_page_links"_s}, {u"urls"_s, QJsonArray{B}}}}}});
    };
    const CrawlChanges changes = CompareCrawls(crawl({A, B}), crawl({B, C}));
    // The type has to be part of the key, since problems from the issues list share the kind
    // "issue".
    const auto typed = [](const std::vector<Problem>& problems) {
        QStringList keys;
        for (const Problem& problem : problems)
            keys.append(problem.kind + u'/' + problem.type + u' ' + problem.url);
        return keys;
    };
    EXPECT_EQ(typed(changes.newProblems), QStringList{u"issue/missing_title "_s + C});
    EXPECT_EQ(typed(changes.fixedProblems), QStringList{u"issue/missing_title "_s + A});
    EXPECT_EQ(typed(changes.stillThere), QStringList{u"issue/missing_title "_s + B});
}

TEST(CompareCrawls, PagesAppearGoAwayOrChangeFieldByFieldWhereBothCrawlsHaveTheField) {
    QJsonObject oldA = Page(A, 200, u"A"_s);
    oldA.insert(u"canonical"_s, A);
    QJsonObject newA = Page(A, 200, u"A, new"_s);
    newA.insert(u"canonical"_s, Home);
    newA.insert(u"noindex"_s, true);
    QJsonObject oldB = Page(B, 200, u"B"_s);
    QJsonObject newB = Page(B, 200, u"B"_s);
    newB.insert(u"canonical"_s, Home);  // a fact the baseline's JSON did not have yet
    // The pages are in a different order in the two crawls, so they can only be matched by URL.
    // The changes are expected in the newer crawl's order, A before Home, and within A as title,
    // canonical, noindex, which is not the alphabetical order of a QJsonObject's keys.
    const CrawlChanges changes = CompareCrawls(
        Crawl({Page(Home, 200, u"Home"_s), oldA, oldB, Page(C, 200, u"C"_s)}, {}),
        Crawl({newB, Page(u"http://a.test/new"_s, 200, u"New"_s), newA, Page(Home, 500, u"Home"_s)},
              {}));
    EXPECT_EQ(changes.pagesAppeared, std::vector<QString>{u"http://a.test/new"_s});
    EXPECT_EQ(changes.pagesGone, std::vector<QString>{C});
    QStringList changed;
    // Goes through QVariant because QJsonValue::toString() gives an empty string for a number or a
    // bool, which would hide values such as 200 and false.
    for (const PageChange& change : changes.pagesChanged)
        changed.append(change.url + u' ' + change.field + u' ' +
                       change.before.toVariant().toString() + u'>' +
                       change.after.toVariant().toString());
    EXPECT_EQ(changed,
              (QStringList{A + u" title A>A, new"_s, A + u" canonical "_s + A + u'>' + Home,
                           A + u" noindex false>true"_s, Home + u" status 200>500"_s}));
}

TEST(CompareCrawls, TheChangesMemberIsJsonWithEachListAndTheNewProblemsByKind) {
    const CrawlChanges changes =
        CompareCrawls(Crawl({Page(A, 200, u"A"_s)}, {}),
                      Crawl({Page(A, 404, u"A"_s)}, {Link(u"failed"_s, B, true)}));
    JsonWriter json(JsonLayout::Compact);
    // WriteChanges adds a "changes" member to an object that is already open, so the caller has to
    // begin and end that object.
    json.beginObject();
    WriteChanges(json, changes);
    json.endObject();
    const QJsonObject written =
        QJsonDocument::fromJson(json.text().toUtf8()).object()[u"changes"_s].toObject();
    // QJsonObject returns its keys sorted, so this checks which members exist, not the order they
    // were written in.
    EXPECT_EQ(written.keys(), (QStringList{u"baseline"_s, u"fixed_problems"_s, u"new_by_kind"_s,
                                           u"new_problems"_s, u"pages_appeared"_s,
                                           u"pages_changed"_s, u"pages_gone"_s, u"still_there"_s}));
    EXPECT_EQ(written[u"baseline"_s][u"started"_s].toString(), u"then"_s);
    EXPECT_EQ(written[u"new_by_kind"_s].toObject(), (QJsonObject{{u"failed"_s, 1}}));
    const QJsonObject problem = written[u"new_problems"_s][0].toObject();
    EXPECT_EQ(problem[u"url"_s].toString(), B);
    EXPECT_EQ(problem[u"status"_s].toInt(), 404);
    // The link's found_on entries are objects with a URL and a text; only the URL is written here.
    EXPECT_EQ(problem[u"found_on"_s].toArray(), QJsonArray{Home});
    EXPECT_EQ(
        written[u"pages_changed"_s][0].toObject(),
        (QJsonObject{
            {u"url"_s, A}, {u"field"_s, u"status"_s}, {u"before"_s, 200}, {u"after"_s, 404}}));
    EXPECT_EQ(ChangesSummary(changes),
              u"Since the last crawl (started then): 1 new problem (1 failed link), 0 fixed, 0 "
              u"still there; 0 pages appeared, 0 went away and 1 changed."_s);
}

// A baseline edited by hand: a status that is no whole number, or too large for one, is
// written as none rather than as whatever a cast makes of it.
TEST(CompareCrawls, ABaselinesStatusThatIsNoWholeNumberIsWrittenAsNull) {
    // The first two are beyond the range of an int and 404.5 has a fraction, so all three become
    // null; 301 fits and stays a number.
    const std::pair<double, QJsonValue> cases[] = {{1e300, QJsonValue::Null},
                                                   {-1e300, QJsonValue::Null},
                                                   {404.5, QJsonValue::Null},
                                                   {301, 301}};
    for (const auto& [before, written] : cases) {
        QJsonObject old = Page(A, 200, u"A"_s);
        // Replaces the 200 set by Page. The newer crawl keeps 200, so the status is the one field
        // that differs and the change is the first in the list.
        old.insert(u"status"_s, before);
        JsonWriter json(JsonLayout::Compact);
        json.beginObject();
        WriteChanges(json, CompareCrawls(Crawl({old}, {}), Crawl({Page(A, 200, u"A"_s)}, {})));
        json.endObject();
        const QJsonObject changes =
            QJsonDocument::fromJson(json.text().toUtf8()).object()[u"changes"_s].toObject();
        // A missing member would read as undefined, which is not equal to null, so the null has to
        // be really written. The streamed value tells which case failed.
        EXPECT_EQ(changes[u"pages_changed"_s][0][u"before"_s], written) << before;
    }
}

}  // namespace
}  // namespace tarnwick
