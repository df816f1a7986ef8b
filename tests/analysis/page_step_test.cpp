// The stages 8 to 11 in the order of the page step: each later stage works on the cut of the
// same page, and a page that fails in a stage gets no record at all.

#include <gtest/gtest.h>

#include "page_step_driver.h"
#include "repaint_log.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString First = u"http://www.example.com/"_s;
const QString Second = u"http://www.example.com/bay.html"_s;

// The keywords are fixed at tide and fog, so the body alone decides what is missing: "the tide"
// lacks fog, "tide and fog" lacks nothing. The priority in the head comes out again in lstMapXml.
FakePage PageWithPriority(const QString& priority, const QString& body) {
    return Page(u"<head><meta name=\"SMPriority\" content=\""_s + priority + u"\"></head>"_s, body,
                u"tide,fog"_s);
}

TEST(PageStep, TheStagesRunInOrderOnTheSamePageAndRepaintAsTheyGo) {
    TestScreen t;
    RepaintLog log;
    for (ListBox* list :
         {&t.screen.lstProblem, &t.screen.lstFound, &t.screen.lstSpidered, &t.screen.lstPageData,
          &t.screen.lstPageTitle, &t.screen.lstDescribe, &t.screen.lstMapXml})
        log.Watch(*list);
    for (TextBox* box : {&t.screen.txtKeyErrorCnt, &t.screen.txtStringCnt, &t.screen.txtDidCount})
        log.Watch(*box);
    // Without this the audit would add no line to lstProblem, and the first repaints expected
    // below would not come.
    t.screen.chkKeyMatch.setChecked(true);
    t.screen.txtSearch.setText(u"tide"_s);

    ASSERT_TRUE(CrawlPage(t, First, PageWithPriority(u"0.5"_s, u"<body>the tide"_s)));
    // Each entry holds what the control showed when it was repainted, so "lstProblem=1" proves
    // that the line was there before the repaint. The body lacks fog, which is one problem, and
    // holds tide once, which is one hit.
    EXPECT_EQ(log.entries, QStringList({u"lstProblem=1"_s, u"txtKeyErrorCnt=1"_s, u"lstFound=1"_s,
                                        u"txtStringCnt=1"_s, u"lstSpidered=1"_s, u"lstPageData=1"_s,
                                        u"lstPageTitle=1"_s, u"lstDescribe=1"_s, u"txtDidCount=1"_s,
                                        u"lstMapXml=1"_s}));
    // The engine's values of the page are all read before the record's first append; the
    // record's lists of texts then ask the facts for the texts they may hold by reference.
    EXPECT_EQ(t.spider.calls,
              QStringList({u"CrawlNextPage"_s, u"PageKeywords"_s, u"PageUrl"_s, u"PageUrl"_s,
                           u"PageDescription"_s, u"PageUrl"_s, u"PageKeywords"_s, u"PageTitle"_s,
                           u"FactsSoFar"_s, u"FactsSoFar"_s, u"FactsSoFar"_s}));

    // This page lacks neither keyword, so lstProblem keeps its one line while the search hits and
    // the record lists grow to two.
    ASSERT_TRUE(CrawlPage(t, Second, PageWithPriority(u"0.9"_s, u"<body>tide and fog"_s)));
    EXPECT_EQ(Lines(t.screen.lstProblem), QStringList{First + u" is missing fog"_s});
    EXPECT_EQ(Lines(t.screen.lstFound), QStringList({u"tide in "_s + First + u" Body"_s,
                                                     u"tide in "_s + Second + u" Body"_s}));
    // Neither page was given a description, so both lines are snippets of the body's text, without
    // the tag.
    EXPECT_EQ(Lines(t.screen.lstDescribe),
              QStringList({u":: Snipet=.the tide :=:"_s, u":: Snipet=.tide and fog :=:"_s}));
    EXPECT_EQ(Lines(t.screen.lstMapXml),
              QStringList({u"<priority>0.5</priority>"_s, u"<priority>0.9</priority>"_s}));
}

TEST(PageStep, APageWithoutBodyTagGetsNoRecordOfAnyKind) {
    TestScreen t;
    t.screen.chkKeyMatch.setChecked(true);
    t.screen.txtSearch.setText(u"tide"_s);
    // A good page comes first, so that each list holds one line and the cut is known before the
    // failing pages arrive.
    ASSERT_TRUE(CrawlPage(t, First, PageWithPriority(u"0.5"_s, u"<body>the tide"_s)));
    const QString head = t.screen.PageHead().toString();
    const QString body = t.screen.PageBody().toString();

    // None of the three holds "<body": the last has a blank after the bracket, which makes it no
    // body tag.
    for (const QString& page : {u"<frameset><frame src=\"tide.html\"></frameset>"_s, QString(),
                                u"<head><title>tide</title></head>< body>fog and tide"_s}) {
        // The keyword storm would be listed as missing, and the tide in two of the pages could be
        // a hit, if a stage still ran after the failed cut.
        EXPECT_FALSE(CrawlPage(t, Second, Page(page, QString(), u"storm"_s)));
        // The text box is filled before the stages run, so it shows the failed page while the head
        // and body are still those of the first.
        EXPECT_EQ(t.screen.txtHTML.text(), page);
        EXPECT_EQ(t.screen.PageHead(), head);
        EXPECT_EQ(t.screen.PageBody(), body);
        EXPECT_EQ(t.screen.lstProblem.count(), 1);
        EXPECT_EQ(t.screen.lstFound.count(), 1);
        for (const ListBox* list :
             {&t.screen.lstSpidered, &t.screen.lstPageData, &t.screen.lstDescribe,
              &t.screen.lstPageTitle, &t.screen.lstMapXml})
            EXPECT_EQ(list->count(), 1) << list->name().toStdString();
    }
}

TEST(PageStep, AnEngineFailureWhileTheRecordIsReadLeavesTheListsEqual) {
    // These are engine values that the record is made of; each is made to fail in turn on a new
    // screen.
    for (const QString& member : {u"PageDescription"_s, u"PageUrl"_s, u"PageTitle"_s}) {
        TestScreen t;
        ASSERT_TRUE(CrawlPage(t, First, Page(u"<head></head>"_s, u"<body>x"_s)));
        // Set only after the first page, so that one whole record is there to compare with.
        t.spider.failingMember = member;
        EXPECT_FALSE(CrawlPage(t, Second, Page(u"<head></head>"_s, u"<body>y"_s)));
        // The values are read before the first append, so a failure at a late one such as
        // PageTitle leaves no list at 2 beside others at 1.
        for (const ListBox* list :
             {&t.screen.lstSpidered, &t.screen.lstPageData, &t.screen.lstDescribe,
              &t.screen.lstPageTitle, &t.screen.lstMapXml})
            EXPECT_EQ(list->count(), 1)
                << member.toStdString() << " " << list->name().toStdString();
        EXPECT_EQ(t.screen.txtDidCount.text(), u"1"_s);
    }
}

}  // namespace
}  // namespace tarnwick::testing
