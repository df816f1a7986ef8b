/*
 * Checks where a page is cut into head and body, and which of its keywords are listed as missing
 * from the body. One test calls FindPageSplit and SplitPageAndAuditKeywords directly; the others
 * go through CrawlPage and read the result off the screen. The list of problems and the cut
 * outlive a page, so each case of a table gets a new TestScreen. The audit depends on chkKeyMatch,
 * which the tests of keywords check first.
 */
#include "analysis/split_page_and_audit_keywords.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "page_step_driver.h"
#include "repaint_log.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString PageAddress = u"http://www.example.com/tides.html"_s;

TEST(SplitPageAndAuditKeywords, CutsAtTheFirstBodyTagInAnyCase) {
    struct Case {
        QString page;
        QString head;
        QString body;
    };
    // The cut falls at the first "<body" in any case, whatever stands around it or follows it:
    // inside a comment and in "<bodyx>" it counts, while "< body>" with a blank does not.
    const Case cases[] = {
        {u"<HTML><HEAD><TITLE>x</TITLE></HEAD><BODY>Tide"_s,
         u"<HTML><HEAD><TITLE>x</TITLE></HEAD>"_s, u"<BODY>Tide"_s},
        {u"<body>x"_s, u""_s, u"<body>x"_s},
        {u"<head></head>< body><Body class=a>x"_s, u"<head></head>< body>"_s, u"<Body class=a>x"_s},
        {u"<head><!-- <body --></head><body>x"_s, u"<head><!-- "_s, u"<body --></head><body>x"_s},
        {u"<head></head><bodyx><body>"_s, u"<head></head>"_s, u"<bodyx><body>"_s},
    };
    for (const Case& c : cases) {
        TestScreen t;
        // The whole text goes in as the head with an empty body, so the helper's own seam does not
        // decide the cut.
        ASSERT_TRUE(CrawlPage(t, PageAddress, Page(c.page, QString()))) << c.page.toStdString();
        EXPECT_EQ(t.screen.PageHead(), c.head);
        EXPECT_EQ(t.screen.PageBody(), c.body);
    }
}

TEST(SplitPageAndAuditKeywords, APageTextWithoutBodyTagIsAnInvalidArgument) {
    for (const QString& page :
         {u"<frameset><frame src=a.html></frameset>"_s, QString(), u"<head></head>< body>x"_s}) {
        TestScreen t;
        // The 8 is the length of "old head", where the earlier page was cut; that cut must outlast
        // the throw.
        t.screen.PageParts = {u"old head<body>old"_s, 8};
        const std::optional<PageSplit> split = FindPageSplit(page);
        EXPECT_FALSE(split.has_value());
        // The exception comes before anything is written, so the list stays empty and the old head
        // and body remain.
        EXPECT_THROW(SplitPageAndAuditKeywords(t.screen, split, QStringList{u"missed"_s}),
                     std::invalid_argument);
        EXPECT_EQ(t.screen.lstProblem.count(), 0);
        EXPECT_EQ(t.screen.PageHead(), u"old head"_s);
        EXPECT_EQ(t.screen.PageBody(), u"<body>old"_s);
    }
}

TEST(SplitPageAndAuditKeywords, ListsEachKeywordTheBodyLacks) {
    struct Case {
        QString keywords;
        QString body;
        bool audited;
        QStringList missing;
    };
    // Keywords are cut at commas, freed of blanks around them and compared in lower case: "Tide,
    // Maps ,Bay" against "Tide tables of the bay" finds tide and bay and lists maps. Two
    // characters in all are too few for an audit and three are enough. In the last case the dotted
    // capital U+0130 matches a plain I, so only ankara is missing.
    const Case cases[] = {
        {u"Tide, Maps ,Bay"_s, u"<body>Tide tables of the bay"_s, true, {u"maps"_s}},
        {u"ab"_s, u"<body>x"_s, false, {}},  // too short to be audited
        {u"abc"_s, u"<body>x"_s, true, {u"abc"_s}},
        {u"q,,w,"_s, u"<body>x"_s, true, {u"q"_s, u"w"_s}},  // empty keywords are always found
        {u",tide"_s, u"<body>x"_s, true, {u",tide"_s}},      // a leading comma: one keyword
        {u"\ttide, fog"_s, u"<body>tide fog"_s, true, {u"\ttide"_s}},     // only blanks are trimmed
        {u"HREF, Tide"_s, u"<body><a href=a.html>TIDE</a>"_s, true, {}},  // markup counts
        {u"fog,fog"_s, u"<body>x"_s, true, {u"fog"_s, u"fog"_s}},
        // In the order listed, found or not; one keyword inside another or ending with it.
        {u"bay, tide,fog, ti,ide,tides, fog"_s,
         u"<body>tide"_s,
         true,
         {u"bay"_s, u"fog"_s, u"tides"_s, u"fog"_s}},
        {u"\u0130stanbul, Ankara"_s, u"<body>ISTANBUL"_s, true, {u"ankara"_s}},
    };
    for (const Case& c : cases) {
        TestScreen t;
        t.screen.chkKeyMatch.setChecked(true);
        // A text that no audit writes, so that a box left alone is told apart from one set to 0.
        t.screen.txtKeyErrorCnt.setText(u"old"_s);
        ASSERT_TRUE(CrawlPage(t, PageAddress, Page(u"<head></head>"_s, c.body, c.keywords)));

        QStringList expected;
        for (const QString& keyword : c.missing)
            expected.append(PageAddress + u" is missing "_s + keyword);
        EXPECT_EQ(Lines(t.screen.lstProblem), expected) << c.keywords.toStdString();
        // The screen is new, so the total in the box equals the number this one page lacks.
        EXPECT_EQ(t.screen.txtKeyErrorCnt.text(),
                  c.audited ? QString::number(c.missing.size()) : u"old"_s);
    }
}

TEST(SplitPageAndAuditKeywords, AuditsTheEngineKeywordsNotTheKeywordsBox) {
    TestScreen t;
    t.screen.chkKeyMatch.setChecked(true);
    // The body lacks storm as well as fog, so the keyword named in the line shows which source was
    // audited.
    t.screen.txtKeywords.setText(u"storm"_s);
    ASSERT_TRUE(CrawlPage(t, PageAddress, Page(u"<head></head>"_s, u"<body>tide"_s, u"fog"_s)));
    ASSERT_EQ(t.screen.lstProblem.count(), 1);
    EXPECT_EQ(t.screen.lstProblem.line(0), PageAddress + u" is missing fog"_s);
}

// The body lacks both keywords, so an audit would have added two lines and changed the 7.
TEST(SplitPageAndAuditKeywords, WithTheAuditSwitchedOffNothingChanges) {
    TestScreen t;
    t.screen.txtKeyErrorCnt.setText(u"7"_s);
    ASSERT_TRUE(CrawlPage(t, PageAddress, Page(u"<head></head>"_s, u"<body>x"_s, u"tide,fog"_s)));
    EXPECT_EQ(t.screen.lstProblem.count(), 0);
    EXPECT_EQ(t.screen.txtKeyErrorCnt.text(), u"7"_s);
}

TEST(SplitPageAndAuditKeywords, EntriesAccumulateAndEachIsRepaintedAsItComes) {
    TestScreen t;
    RepaintLog log;
    log.Watch(t.screen.lstProblem);
    log.Watch(t.screen.txtKeyErrorCnt);
    t.screen.chkKeyMatch.setChecked(true);
    const QString second = u"http://www.example.com/bay.html"_s;
    ASSERT_TRUE(CrawlPage(t, PageAddress, Page(u"<head></head>"_s, u"<body>x"_s, u"tide"_s)));
    ASSERT_TRUE(CrawlPage(t, second, Page(u"<head></head>"_s, u"<body>x"_s, u"fog, bay"_s)));

    ASSERT_EQ(t.screen.lstProblem.count(), 3);
    EXPECT_EQ(t.screen.lstProblem.line(0), PageAddress + u" is missing tide"_s);
    EXPECT_EQ(t.screen.lstProblem.line(1), second + u" is missing fog"_s);
    EXPECT_EQ(t.screen.lstProblem.line(2), second + u" is missing bay"_s);
    EXPECT_EQ(t.screen.txtKeyErrorCnt.text(), u"3"_s);
    // The list is repainted for each line but the count once for each page, after its last line:
    // the second page takes the list to 2 and then 3, and the box goes from 1 straight to 3.
    EXPECT_EQ(log.entries, QStringList({u"lstProblem=1"_s, u"txtKeyErrorCnt=1"_s, u"lstProblem=2"_s,
                                        u"lstProblem=3"_s, u"txtKeyErrorCnt=3"_s}));
}

}  // namespace
}  // namespace tarnwick::testing
