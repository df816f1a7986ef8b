// The lines of the page records, the keyword problems and the search hits, read back into
// their parts, which make the same lines again.

#include "analysis/record_lines.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "ui/list_box.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

// Values that hold the lines' own marks read back whole.
TEST(RecordLines, APageRecordsLinesGiveBackTheirValues) {
    // The last two values hold the closing mark " :=:" inside them, so a reader that stopped at
    // the first one would cut them short. The null text passes because Qt compares it equal to an
    // empty one.
    for (const QString& value :
         {u"tide, bay"_s, QString(), u" :=: :: Title= "_s, u":: Keywords=x :=:"_s}) {
        EXPECT_EQ(KeywordsOfLine(KeywordsLine(value)), value);
        EXPECT_EQ(DescriptionOfLine(DescriptionLine(value)), value);
        EXPECT_EQ(TitleOfLine(TitleLine(value)), value);
        EXPECT_EQ(DescriptionOfLine(SnippetLine(value)), QString());  // a snippet is no description
    }
    // The round trip above would hold for other marks too, so the exact text is fixed here. The
    // title's line is the one without a closing mark.
    EXPECT_EQ(KeywordsLine(u"a"_s), u":: Keywords=a :=:"_s);
    EXPECT_EQ(DescriptionLine(u"a"_s), u":: Description=a :=:"_s);
    EXPECT_EQ(SnippetLine(u".a"_s), u":: Snipet=.a :=:"_s);
    EXPECT_EQ(TitleLine(u"a"_s), u":: Title=a"_s);
    EXPECT_EQ(KeywordsOfLine(u":: Keywords=a"_s), QString());  // not closed
}

// The address ends at the first " is missing " and the rest is the keyword, so a keyword may hold
// those words itself.
TEST(KeywordProblems, SplitAtTheFirstIsMissing) {
    ListBox lstProblem{QStringLiteral("lstProblem")};
    lstProblem.append(QStringLiteral("http://s.test/a is missing maps"));
    lstProblem.append(QStringLiteral("http://s.test/b is missing what is missing here"));
    lstProblem.append(QStringLiteral("http://s.test/c is missing "));  // a blank keyword
    // A line without the seam still gives an entry, with the whole line as its address, so that
    // entries and lines share their indexes.
    lstProblem.append(QStringLiteral("no seam"));
    const std::vector<KeywordProblem> problems = KeywordProblems(lstProblem);
    ASSERT_EQ(problems.size(), 4U);
    EXPECT_EQ(problems[0].url, u"http://s.test/a");
    EXPECT_EQ(problems[0].keyword, u"maps");
    EXPECT_EQ(problems[1].keyword, u"what is missing here");
    EXPECT_EQ(problems[2].url, u"http://s.test/c");
    EXPECT_EQ(problems[2].keyword, u"");
    EXPECT_EQ(problems[3].url, u"no seam");
    // The fourth line is left out: made again from its parts it would gain the seam it never had.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(KeywordProblemLine(problems[i].url, problems[i].keyword), lstProblem.line(i));
}

TEST(SearchHits, SplitAtTheLastInAndThePart) {
    struct Case {
        const char16_t* line;
        const char16_t* text;
        const char16_t* url;
        const char16_t* part;
    };
    const Case cases[] = {
        {u"tide in http://s.test/ Body", u"tide", u"http://s.test/", u"body"},
        {u"title in http://s.test/a Head", u"title", u"http://s.test/a", u"head"},
        // The search text is never trimmed and may hold the seam itself.
        {u" in in http://s.test/b Body", u" in", u"http://s.test/b", u"body"},
        {u"in here in http://s.test/c Head", u"in here", u"http://s.test/c", u"head"},
    };
    ListBox lstFound{QStringLiteral("lstFound")};
    for (const Case& c : cases) lstFound.append(QString::fromUtf16(c.line));
    const std::vector<SearchHit> hits = SearchHits(lstFound);
    // Stops the test on a wrong count, as the loop below uses the same index for the hits and the
    // cases.
    ASSERT_EQ(hits.size(), std::size(cases));
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].text, QString::fromUtf16(cases[i].text)) << i;
        EXPECT_EQ(hits[i].url, QString::fromUtf16(cases[i].url)) << i;
        EXPECT_EQ(hits[i].part, QString::fromUtf16(cases[i].part)) << i;
        // The part is read back in lower case though the line says Head or Body, so it is turned
        // into a PagePart before the line is made again.
        const PagePart part = hits[i].part == u"head" ? PagePart::Head : PagePart::Body;
        EXPECT_EQ(SearchHitLine(hits[i].text, hits[i].url, part), lstFound.line(i)) << i;
    }
}

}  // namespace
}  // namespace tarnwick
