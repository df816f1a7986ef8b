/*
 * Checks which parts of a page the search text is found in, and what that does to lstFound and
 * txtStringCnt. The pages go through the whole step, so the search works on the head and body that
 * the split has just cut, and each part gives at most one entry. The search text itself decides
 * whether case matters.
 */
#include "analysis/search_page_text.h"

#include <gtest/gtest.h>

#include "page_step_driver.h"
#include "repaint_log.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString PageAddress = u"http://www.example.com/tides.html"_s;

TEST(SearchPageText, FindsTheTextInHeadAndBodyInEitherMode) {
    const QString head = u"<html><head><title>x</title></head>"_s;
    struct Case {
        QString search;
        QString head;
        QString body;
        QStringList parts;  // where an entry is expected, in order
    };
    // A hit at the very start of a part does not count, and later ones do not make up for it: in
    // "<body>a < b" the first bracket is at index 0, so the one at index 8 is not reported. In the
    // last case x is at index 6 of both parts and gives an entry for each.
    const Case cases[] = {
        // No capital and no blank at either end: blind to case.
        {u"tide"_s, head, u"<body>Tide Tables"_s, {u"Body"_s}},
        {u"tide tables"_s, head, u"<body>Tide Tables"_s, {u"Body"_s}},
        {u"title"_s, u"<html><head><TITLE>x</TITLE></head>"_s, u"<body>x"_s, {u"Head"_s}},
        // Otherwise exact, case and blanks included.
        {u"Tide"_s, head, u"<body>Tide Tables"_s, {u"Body"_s}},
        {u"TIDE"_s, head, u"<body>Tide Tables"_s, {}},
        {u" tide"_s, head, u"<body>Tide Tables, the tide"_s, {u"Body"_s}},
        {u" tide"_s, head, u"<body>Tide Tables, the Tide"_s, {}},
        {u"tide "_s, head, u"<body>Tide tables"_s, {}},
        // Only a first occurrence after position 1 counts.
        {u"<body"_s, head, u"<body><p>x</p><BODY>"_s, {}},
        {u"<"_s, head, u"<body>a < b"_s, {}},
        {u"<head"_s, u"<head><head>"_s, u"<body>"_s, {}},
        {u"x"_s, u"<head>x</head>"_s, u"<body>x"_s, {u"Head"_s, u"Body"_s}},
    };
    for (const Case& c : cases) {
        TestScreen t;
        t.screen.txtSearch.setText(c.search);
        ASSERT_TRUE(CrawlPage(t, PageAddress, Page(c.head, c.body)));
        QStringList expected;
        // The entry quotes the search text as typed, and Head comes before Body.
        for (const QString& part : c.parts)
            expected.append(c.search + u" in "_s + PageAddress + u' ' + part);
        EXPECT_EQ(Lines(t.screen.lstFound), expected) << '"' << c.search.toStdString() << '"';
        // A search without a hit must leave the box at 0.
        EXPECT_EQ(t.screen.txtStringCnt.text(), QString::number(c.parts.size()));
    }
}

TEST(SearchPageText, AnEmptySearchTextChangesNothing) {
    TestScreen t;
    // The list is empty, so a recount would turn this 5 into 0; the value shows that the box was
    // not touched.
    t.screen.txtStringCnt.setText(u"5"_s);
    ASSERT_TRUE(CrawlPage(t, PageAddress, Page(u"<head>x</head>"_s, u"<body>x"_s)));
    EXPECT_EQ(t.screen.lstFound.count(), 0);
    EXPECT_EQ(t.screen.txtStringCnt.text(), u"5"_s);
}

TEST(SearchPageText, HitsAccumulateOverPagesAndAreRepaintedOncePerPage) {
    TestScreen t;
    RepaintLog log;
    log.Watch(t.screen.lstFound);
    log.Watch(t.screen.txtStringCnt);
    t.screen.txtSearch.setText(u"tide"_s);
    const QString second = u"http://www.example.com/bay.html"_s;
    // The head has a capital and the search text has none, so the page hits in both parts only
    // because case is ignored.
    const FakePage page = Page(u"<head><title>Tide</title></head>"_s, u"<body>the tide"_s);
    ASSERT_TRUE(CrawlPage(t, PageAddress, page));
    ASSERT_TRUE(CrawlPage(t, second, page));

    EXPECT_EQ(Lines(t.screen.lstFound), QStringList({u"tide in "_s + PageAddress + u" Head"_s,
                                                     u"tide in "_s + PageAddress + u" Body"_s,
                                                     u"tide in "_s + second + u" Head"_s,
                                                     u"tide in "_s + second + u" Body"_s}));
    // The box counts the whole list, not the hits of the last page, which would be 2.
    EXPECT_EQ(t.screen.txtStringCnt.text(), u"4"_s);
    // Two hits on a page give one repaint of the list, already with both lines in it, and then one
    // of the count. A repaint for each line would log lstFound=1 first.
    EXPECT_EQ(log.entries, QStringList({u"lstFound=2"_s, u"txtStringCnt=2"_s, u"lstFound=4"_s,
                                        u"txtStringCnt=4"_s}));
}

}  // namespace
}  // namespace tarnwick::testing
