/*
 * Runs whole page steps and reads back the lines that a page's record leaves in the lists:
 * address, keywords, description or snippet, and title. Going through CrawlPage means that the
 * summary works on a body cut by the split stage, as in a real step. The last test calls
 * TextOutsideTags directly, the function whose rules explain the snippets expected here.
 */
#include "analysis/record_page_summary.h"

#include <gtest/gtest.h>

#include "common/text_rules.h"
#include "page_step_driver.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString PageAddress = u"http://www.example.com/tides.html"_s;

// Twenty times ten digits, well beyond the length of a snippet, so that the cut shows.
QString TwoHundredCharacters() {
    QString text;
    for (int i = 0; i < 20; ++i) text += u"0123456789"_s;
    return text;
}

TEST(RecordPageSummary, TheDescriptionOrASnippetOfThePlainText) {
    struct Case {
        QString description;
        QString body;
        QString line;
    };
    // A description of four characters is used, blanks included, while the three of "Tid" fall
    // back to the snippet. In a snippet a closing bracket, a tab, a carriage return and a line
    // feed each become a dot, so the tab case starts with two: one for the body tag, one for the
    // tab. An opening bracket hides what follows up to the next closing one, so "Price < 5 and
    // more" ends after "Price ". The long body gives 75 characters: the tag's dot and 74 digits.
    const Case cases[] = {
        {u"Tide"_s, u"<body>x"_s, u":: Description=Tide :=:"_s},
        {u"    "_s, u"<body>x"_s, u":: Description=     :=:"_s},  // four blanks stay
        {u"Tid"_s, u"<body>x"_s, u":: Snipet=.x :=:"_s},
        {QString(), u"<body class=x>Hello<br>World"_s, u":: Snipet=.Hello.World :=:"_s},
        {QString(), u"<body>\tA > B\r\nC"_s, u":: Snipet=..A . B..C :=:"_s},
        {QString(), u"<body>Price < 5 and more"_s, u":: Snipet=.Price  :=:"_s},
        {QString(), u"<body>&nbsp;<script>a<b</script>"_s, u":: Snipet=.&nbsp;.a. :=:"_s},
        {QString(), u"<body>"_s + TwoHundredCharacters(),
         u":: Snipet=."_s + FirstChars(TwoHundredCharacters(), 74) + u" :=:"_s},
    };
    for (const Case& c : cases) {
        TestScreen t;
        ASSERT_TRUE(CrawlPage(t, PageAddress, Page(u"<head></head>"_s, c.body, {}, c.description)));
        ASSERT_EQ(t.screen.lstDescribe.count(), 1);
        EXPECT_EQ(t.screen.lstDescribe.line(0), c.line) << c.body.toStdString();
    }
}

TEST(RecordPageSummary, TakesTheEngineValuesAsTheyAre) {
    struct Case {
        QString keywords;
        QString title;
        QString keywordsLine;
        QString titleLine;
    };
    // Blanks, capitals and markup pass through unchanged, and empty values still give a line,
    // which keeps the lists the same length. The title line has no end mark, unlike the keywords
    // line.
    const Case cases[] = {
        {u" Tide, MAPS "_s, u"<b>Tides & Bays</b> "_s, u":: Keywords= Tide, MAPS  :=:"_s,
         u":: Title=<b>Tides & Bays</b> "_s},
        {QString(), QString(), u":: Keywords= :=:"_s, u":: Title="_s},
    };
    for (const Case& c : cases) {
        TestScreen t;
        ASSERT_TRUE(CrawlPage(t, PageAddress,
                              Page(u"<head></head>"_s, u"<body>x"_s, c.keywords, {}, c.title)));
        EXPECT_EQ(Lines(t.screen.lstSpidered), QStringList{PageAddress});
        EXPECT_EQ(Lines(t.screen.lstPageData), QStringList{c.keywordsLine});
        EXPECT_EQ(Lines(t.screen.lstPageTitle), QStringList{c.titleLine});
    }
}

TEST(RecordPageSummary, TheCountFollowsTheRecordsAndTheListsStayEqual) {
    TestScreen t;
    const FakePage page = Page(u"<head></head>"_s, u"<body>x"_s);
    ASSERT_TRUE(CrawlPage(t, PageAddress, page));
    EXPECT_EQ(t.screen.txtDidCount.text(), u"1"_s);
    // A page that fails in between: the next good one must bring the count to 2, where a count of
    // crawled pages would give 3.
    EXPECT_FALSE(
        CrawlPage(t, u"http://www.example.com/frames.html"_s, Page(u"<frameset>"_s, QString())));
    ASSERT_TRUE(CrawlPage(t, u"http://www.example.com/bay.html"_s, page));
    EXPECT_EQ(t.screen.txtDidCount.text(), u"2"_s);
    for (const ListBox* list : {&t.screen.lstPageData, &t.screen.lstDescribe,
                                &t.screen.lstPageTitle, &t.screen.lstMapXml})
        EXPECT_EQ(list->count(), t.screen.lstSpidered.count()) << list->name().toStdString();
}

TEST(TextOutsideTags, ALimitGivesTheFirstCharactersOfTheWholeOutput) {
    const QString texts[] = {
        u"<body class=x>Hello<br>World"_s,
        u"a>b\tc<d>e<f"_s,
        u"<body><script>if (a < b) x = 1;</script>"_s + TwoHundredCharacters(),
        u"<"_s + TwoHundredCharacters(),
    };
    for (const QString& text : texts) {
        const QString whole = TextOutsideTags(text);
        // The limits run from no output at all to more than the longest text can give, where the
        // result is simply the whole.
        for (int limit : {0, 1, 5, 75, 1000})
            EXPECT_EQ(TextOutsideTags(text, limit), FirstChars(whole, limit))
                << text.toStdString() << " limited to " << limit;
    }
    // The text starts outside a tag, so a is kept; the stray bracket, the tab and the end of the d
    // tag give a dot each, and the unclosed tag after e gives nothing.
    EXPECT_EQ(TextOutsideTags(u"a>b\tc<d>e<f"_s), u"a.b.c.e"_s);
}

}  // namespace
}  // namespace tarnwick::testing
