/*
 * Steps through the crawled records with the two spin buttons and compares what they write to the
 * index box and to txtPortal. The fixture binds the report events to a test screen and fills five
 * parallel lists with five records. The state between clicks is the text in the boxes, which is
 * read again at each click, so the tests steer the buttons by writing text there.
 */
#include <gtest/gtest.h>

#include "report/report_events.h"
#include "support/qt_printers.h"
#include "support/test_screen.h"

namespace tarnwick {
namespace {

using testing::TestScreen;

// A text that no record gives, so a click that writes nothing can be told from one that writes
// empty lines.
const QString Unchanged = QStringLiteral("(the box as it was)");
// Five lines, each empty but still ended by CR LF: what is shown for an index that has no record.
const QString EmptyRecord = QStringLiteral("\r\n\r\n\r\n\r\n\r\n");

// Five records; the second has no sitemap fragment.
class RecordBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        BindReportEvents(s);
        for (int i = 0; i < 5; ++i) {
            // The number goes into each field, so a line taken from a wrong record shows.
            const QString n = QString::number(i);
            s.lstSpidered.append(QStringLiteral("http://t.example/") + n);
            s.lstPageTitle.append(QStringLiteral(":: Title=") + n);
            s.lstPageData.append(QStringLiteral(":: Keywords=") + n + QStringLiteral(" :=:"));
            s.lstMapXml.append(i == 1 ? QString() : QStringLiteral("<priority>0.") + n + u'<');
            s.lstDescribe.append(QStringLiteral(":: Description=") + n + QStringLiteral(" :=:"));
        }
        s.txtDidCount.setText(QStringLiteral("5"));
        s.txtListIndex.setText(QStringLiteral("0"));
        s.txtPortal.setText(Unchanged);
    }
    // Declared before `s`, which refers into it.
    TestScreen t;
    MainScreen& s = t.screen;
};

TEST_F(RecordBrowser, StepsShowFiveLinesURLTitleKeywordsSitemapDescription) {
    // Record 1 has no sitemap fragment: its fourth line stays, empty, so a record takes five lines
    // either way.
    s.cmdSpinD.click();
    EXPECT_EQ(s.txtListIndex.text(), QStringLiteral("1"));
    EXPECT_EQ(s.txtPortal.text(),
              QStringLiteral("http://t.example/1\r\n:: Title=1\r\n:: Keywords=1 :=:\r\n"
                             "\r\n:: Description=1 :=:\r\n"));
    s.cmdSpinD.click();
    EXPECT_EQ(s.txtListIndex.text(), QStringLiteral("2"));
    EXPECT_EQ(s.txtPortal.text(),
              QStringLiteral("http://t.example/2\r\n:: Title=2\r\n:: Keywords=2 :=:\r\n"
                             "<priority>0.2<\r\n:: Description=2 :=:\r\n"));
    // Two steps back from 2; the display is compared after the second.
    s.cmdSpinU.click();
    s.cmdSpinU.click();
    EXPECT_EQ(s.txtListIndex.text(), QStringLiteral("0"));
    EXPECT_EQ(s.txtPortal.text(),
              QStringLiteral("http://t.example/0\r\n:: Title=0\r\n:: Keywords=0 :=:\r\n"
                             "<priority>0.0<\r\n:: Description=0 :=:\r\n"));
}

// Up steps unless the text is exactly "0"; Down steps while the index is below the count minus
// one. Up from "2.5" writes 1.5 and shows record 2, while up from "1.5" writes 0.5 and shows
// record 0. A text is read by its leading number, so "2 pages" is 2 and an empty text is 0.
TEST_F(RecordBrowser, EachStepReadsTheBoxes) {
    enum class Button { Up, Down };
    // shows: the record now on display, -1 for five empty lines, -2 for the box unchanged.
    const struct {
        Button button;
        const char* index;
        // May be lower than the five records in the lists. Down from "1.6" of "3" passes, as 1.6 <
        // 2, writes 2.6 and shows record 3, which the lists do hold.
        const char* didCount;
        // Compared as text, so large numbers must be written in plain digits: "1e12" less one is
        // "999999999999".
        const char* indexAfter;
        int shows;
    } cases[] = {
        {Button::Up, "0", "3", "0", -2},
        {Button::Up, "00", "3", "-1", -1},  // the test is on the text, not the number
        {Button::Up, " 0", "3", "-1", -1},
        {Button::Up, "1", "3", "0", 0},
        {Button::Up, "2", "3", "1", 1},
        {Button::Up, " 2", "3", "1", 1},
        {Button::Up, "2 pages", "3", "1", 1},
        // The number read is stepped and written as it is; only the record shown is rounded,
        // halves to the even neighbour.
        {Button::Up, "1.5", "3", "0.5", 0},
        {Button::Up, "2.5", "3", "1.5", 2},
        {Button::Up, "2.6", "3", "1.6", 2},
        {Button::Up, "0.4", "3", "-0.6", -1},
        {Button::Up, "0.5", "3", "-0.5", 0},
        {Button::Up, "1.1", "3", "0.1", 0},
        {Button::Up, "7", "3", "6", -1},  // beyond the records
        {Button::Up, "", "3", "-1", -1},
        {Button::Up, "1e12", "3", "999999999999", -1},
        {Button::Up, "4294967298", "3", "4294967297", -1},  // 2^32 + 1 is no record 1
        {Button::Up, "0", "0", "0", -2},
        {Button::Down, "0", "3", "1", 1},
        {Button::Down, "1", "3", "2", 2},
        {Button::Down, "2", "3", "2", -2},  // the last record
        {Button::Down, "7", "3", "7", -2},
        {Button::Down, "-1", "3", "0", 0},
        {Button::Down, "00", "3", "1", 1},
        {Button::Down, "0.5", "3", "1.5", 2},
        {Button::Down, "2.5", "5", "3.5", 4},
        {Button::Down, "1.5", "3", "2.5", 2},
        {Button::Down, "1.6", "3", "2.6", 3},  // 1.6 is below 3 - 1, though it rounds to 2
        {Button::Down, "2.1", "3", "2.1", -2},
        {Button::Down, "-0.5", "3", "0.5", 0},
        {Button::Down, "1.1", "3", "2.1", 2},
        {Button::Down, "-1e12", "3", "-999999999999", -1},
        {Button::Down, "1", "2.5", "2", 2},  // the count is not rounded: 1 < 1.5
        {Button::Down, "0", "1", "0", -2},   // a single record
        {Button::Down, "0", "0", "0", -2},   // no records
        {Button::Down, "0", "", "0", -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button == Button::Up ? "up from '" : "down from '") + c.index +
                     "' of " + c.didCount);
        // All three boxes are set anew, as the click of the case before has changed them.
        s.txtListIndex.setText(QString::fromUtf8(c.index));
        s.txtDidCount.setText(QString::fromUtf8(c.didCount));
        s.txtPortal.setText(Unchanged);
        (c.button == Button::Up ? s.cmdSpinU : s.cmdSpinD).click();
        EXPECT_EQ(s.txtListIndex.text(), QString::fromUtf8(c.indexAfter));
        if (c.shows == -2) {
            EXPECT_EQ(s.txtPortal.text(), Unchanged);
        } else if (c.shows == -1) {
            EXPECT_EQ(s.txtPortal.text(), EmptyRecord);
        } else {
            // The URL line is enough to tell the record; the CR LF after the number keeps a longer
            // number from matching.
            EXPECT_TRUE(s.txtPortal.text().startsWith(QStringLiteral("http://t.example/") +
                                                      QString::number(c.shows) +
                                                      QStringLiteral("\r\n")))
                << s.txtPortal.text().toStdString();
        }
    }
}

}  // namespace
}  // namespace tarnwick
