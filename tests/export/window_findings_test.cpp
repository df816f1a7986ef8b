// The window's lines of keyword problems and search hits, read back into their parts.

#include "export/window_findings.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "ui/list_box.h"

namespace tarnwick {
namespace {

// A URL in these lines holds no blanks but a keyword may, so the first separator is the right one
// to split at.
TEST(KeywordProblems, SplitAtTheFirstIsMissing) {
    ListBox lstProblem{QStringLiteral("lstProblem")};
    lstProblem.append(QStringLiteral("http://s.test/a is missing maps"));
    lstProblem.append(QStringLiteral("http://s.test/b is missing what is missing here"));
    lstProblem.append(QStringLiteral("http://s.test/c is missing "));  // a blank keyword
    // A line without the separator is kept, with the whole line as its URL, so four lines still
    // give four problems.
    lstProblem.append(QStringLiteral("no seam"));
    const std::vector<KeywordProblem> problems = KeywordProblems(lstProblem);
    ASSERT_EQ(problems.size(), 4U);
    EXPECT_EQ(problems[0].url, u"http://s.test/a");
    EXPECT_EQ(problems[0].keyword, u"maps");
    EXPECT_EQ(problems[1].keyword, u"what is missing here");
    EXPECT_EQ(problems[2].url, u"http://s.test/c");
    EXPECT_EQ(problems[2].keyword, u"");
    EXPECT_EQ(problems[3].url, u"no seam");
}

// The search text comes first here and may contain " in ", so the split is at the last one. The
// word after the URL is the part of the page, read back in lower case.
TEST(SearchHits, SplitAtTheLastInAndThePart) {
    struct Case {
        const char16_t* line;
        const char16_t* text;
        const char16_t* url;
        const char16_t* part;
    };
    // In the third line the last separator leaves " in" as the text with its leading blank;
    // splitting at the first would leave an empty text.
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
    // Asserted first because the loop uses the index of a hit to look up its case, which also
    // checks that hits keep the order of the lines.
    ASSERT_EQ(hits.size(), std::size(cases));
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].text, QString::fromUtf16(cases[i].text)) << i;
        EXPECT_EQ(hits[i].url, QString::fromUtf16(cases[i].url)) << i;
        EXPECT_EQ(hits[i].part, QString::fromUtf16(cases[i].part)) << i;
    }
}

}  // namespace
}  // namespace tarnwick
