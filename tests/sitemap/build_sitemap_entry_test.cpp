#include "sitemap/build_sitemap_entry.h"

#include <gtest/gtest.h>

#include "page_step_driver.h"
#include "repaint_log.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString PageAddress = u"http://www.example.com/tides.html"_s;

TEST(BuildSitemapEntry, ReadsTheHintsOfTheHeadInTheirTries) {
    struct Case {
        QString metas;
        QString fragment;
    };
    const Case cases[] = {
        {u"<title>Tides</title>"_s, QString()},
        // The fragment's order is fixed, whatever the head's.
        {uR"(<meta name="SMMod" content="2009-12-06"><meta name="SMFreq" content="weekly">)"
         uR"(<meta name="SMPriority" content="0.5">)"_s,
         u"<priority>0.5</priority><changefreq>weekly</changefreq><lastmod>2009-12-06</lastmod>"_s},
        // The second try: a "value" attribute; "content" first when the tag has both.
        {uR"(<meta name="SMPriority" value="0.7"><meta name="SMFreq" value="daily">)"_s,
         u"<priority>0.7</priority><changefreq>daily</changefreq>"_s},
        {uR"(<meta name="SMPriority" value="0.1" content="0.9">)"_s, u"<priority>0.9</priority>"_s},
        // The third try for the date, with "content" only; SMMod comes first.
        {uR"(<meta name="date" content="2010-01-01">)"_s, u"<lastmod>2010-01-01</lastmod>"_s},
        {uR"(<meta name="date" value="2010-01-01">)"_s, QString()},
        {uR"(<meta name="SMMod" value="B"><meta name="date" content="A">)"_s,
         u"<lastmod>B</lastmod>"_s},
        // Keys in any case; values go in unchanged.
        {uR"(<meta name="smpriority" content=" 7.5 "><meta name="smfreq" content="Often">)"_s,
         u"<priority> 7.5 </priority><changefreq>Often</changefreq>"_s},
        // Only a key's first place counts, whatever comes before it.
        {uR"(<title>plasma</title><meta name="SMFreq" content="daily">)"_s,
         u"<changefreq>daily</changefreq>"_s},
        {uR"(<title>smfreq</title><meta name="SMFreq" content="daily">)"_s, QString()},
        // A value on one line, so that it stays one line of the report and the sitemap.
        {u"<meta name=\"SMFreq\" content=\"once \n a\r\nweek\"><meta name=\"SMMod\" content=\"x\ty\">"_s,
         u"<changefreq>once a week</changefreq><lastmod>x\ty</lastmod>"_s},
        // The robots instruction, from "content" only, replaces every other hint.
        {uR"(<meta name="SMPriority" content="0.5"><meta name="ROBOTS" content="NOINDEX, FOLLOW">)"
         uR"(<meta name="SMMod" content="2009-12-06">)"_s,
         u"<robots>noindex</robots>"_s},
        {uR"(<meta name="robots" content="nonoindexed">)"_s, u"<robots>noindex</robots>"_s},
        {uR"(<meta name="robots" value="noindex"><meta name="SMPriority" content="0.5">)"_s,
         u"<priority>0.5</priority>"_s},
        {uR"(<meta name="robots" content="nofollow">)"_s, QString()},
    };
    for (const Case& c : cases) {
        TestScreen t;
        ASSERT_TRUE(CrawlPage(t, PageAddress,
                              Page(u"<html><head>"_s + c.metas + u"</head>"_s, u"<body>x"_s)));
        EXPECT_EQ(Lines(t.screen.lstMapXml), QStringList{c.fragment}) << c.metas.toStdString();
    }
}

TEST(BuildSitemapEntry, EveryRecordedPageGetsOneLineRepaintedAtOnce) {
    TestScreen t;
    RepaintLog log;
    // Watching starts before the first crawl, so both additions are logged.
    log.Watch(t.screen.lstMapXml);
    const FakePage plain = Page(u"<head></head>"_s, u"<body>x"_s);
    ASSERT_TRUE(CrawlPage(t, PageAddress, plain));
    ASSERT_TRUE(CrawlPage(t, u"http://www.example.com/bay.html"_s, plain));
    EXPECT_EQ(Lines(t.screen.lstMapXml), QStringList({QString(), QString()}));
    EXPECT_EQ(t.screen.lstSpidered.count(), 2);
    // One entry per page, with the count rising from 1 to 2, shows a repaint after each line
    // rather than a single one at the end.
    EXPECT_EQ(log.entries, QStringList({u"lstMapXml=1"_s, u"lstMapXml=2"_s}));
}

}  // namespace
}  // namespace tarnwick::testing
