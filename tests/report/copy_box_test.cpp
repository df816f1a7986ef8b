/*
 * Checks the buttons that copy the crawl's lists into the portal box. No crawl runs: the tests
 * bind the report events, fill the lists by hand, click a button and compare the text of the box.
 * A table pairs each list button with its list and drives several of the tests. Other tests cover
 * the copy of whole records and the record browser, which write to the same box.
 */
#include <gtest/gtest.h>

#include "report/report_events.h"
#include "support/qt_printers.h"
#include "support/test_screen.h"

namespace tarnwick {
namespace {

using testing::TestScreen;

void Fill(ListBox& list, const QStringList& lines) {
    list.clear();
    for (const QString& line : lines) list.append(line);
}

class CopyBox : public ::testing::Test {
protected:
    void SetUp() override { BindReportEvents(s); }
    TestScreen t;
    MainScreen& s = t.screen;
};

// Pointers to members let the table exist without a screen; s.*copy.button picks the widget on the
// fixture's own.
struct ListCopy {
    CommandButton MainScreen::*button;
    ListBox MainScreen::*list;
};

const ListCopy ListCopies[] = {
    {&MainScreen::cmdPortSpidered, &MainScreen::lstSpidered},
    {&MainScreen::cmdPortOutlink, &MainScreen::lstOutbound},
    {&MainScreen::cmdPortFindUrl, &MainScreen::lstFound},
    {&MainScreen::cmdPortFailure, &MainScreen::lstFail},
    {&MainScreen::cmdPortProblem, &MainScreen::lstProblem},
};

TEST_F(CopyBox, EachListButtonCopiesItsOwnListOneEntryALine) {
    // Every list holds entries of its own, so a button that copied another list shows.
    for (const ListCopy& copy : ListCopies) {
        const QString name = (s.*copy.list).name();
        // The empty entry in the middle must come out as an empty line and not be skipped.
        Fill(s.*copy.list, {name + QStringLiteral(" 1"), QString(), name + QStringLiteral(" 3")});
    }
    for (const ListCopy& copy : ListCopies) {
        const QString name = (s.*copy.list).name();
        SCOPED_TRACE(name.toStdString());
        (s.*copy.button).click();
        EXPECT_EQ(s.txtPortal.text(),
                  name + QStringLiteral(" 1\r\n\r\n") + name + QStringLiteral(" 3\r\n"));
    }
}

TEST_F(CopyBox, CopyingAnEmptyListEmptiesTheBox) {
    for (const ListCopy& copy : ListCopies) {
        SCOPED_TRACE((s.*copy.list).name().toStdString());
        // Old text shows whether the click replaces the box even when there is nothing to copy.
        s.txtPortal.setText(QStringLiteral("what the box held before\r\n"));
        (s.*copy.button).click();
        EXPECT_EQ(s.txtPortal.text(), QString());
    }
}

TEST_F(CopyBox, TheRecordCopyGivesUrlKeywordsAndDescriptionOfEachRecord) {
    Fill(s.lstSpidered,
         {QStringLiteral("http://t.example/"), QStringLiteral("http://t.example/b")});
    // Titles and sitemap fragments are filled although the expected text has neither: the copy
    // takes the URL, the keywords and the description.
    Fill(s.lstPageTitle, {QStringLiteral(":: Title=A"), QStringLiteral(":: Title=B")});
    Fill(s.lstPageData, {QStringLiteral(":: Keywords=a :=:"), QStringLiteral(":: Keywords= :=:")});
    Fill(s.lstDescribe,
         {QStringLiteral(":: Description=Alpha :=:"), QStringLiteral(":: Snipet=.Beta :=:")});
    Fill(s.lstMapXml, {QStringLiteral("<priority>0.5</priority>"), QString()});
    s.txtPortal.setText(QStringLiteral("old"));
    s.cmdCopyExtended.click();
    EXPECT_EQ(
        s.txtPortal.text(),
        QStringLiteral("http://t.example/\r\n:: Keywords=a :=:\r\n:: Description=Alpha :=:\r\n"
                       "http://t.example/b\r\n:: Keywords= :=:\r\n:: Snipet=.Beta :=:\r\n"));
}

TEST_F(CopyBox, TheRecordCopyOfNoRecordsEmptiesTheBox) {
    s.txtPortal.setText(QStringLiteral("old"));
    s.cmdCopyExtended.click();
    EXPECT_EQ(s.txtPortal.text(), QString());
}

// A title that would retitle and clear a terminal; in the box its controls are gone, the tab
// and the rest of the sequences stay, and the line break is a blank.
const QString Hostile = QStringLiteral("\x1b]0;owned\aTitle\x1b[2J\tend\u009b\x7f\r\nnext\x01");
// The closing CR LF is the line end added to each entry, so repeating this text n times gives n
// copied lines.
const QString Neutral = QStringLiteral("]0;ownedTitle[2J\tend next\r\n");

TEST_F(CopyBox, EveryCopyLeavesOutControlCharactersThatTheListsKeep) {
    for (const ListCopy& copy : ListCopies) {
        SCOPED_TRACE((s.*copy.list).name().toStdString());
        Fill(s.*copy.list, {Hostile});
        (s.*copy.button).click();
        EXPECT_EQ(s.txtPortal.text(), Neutral);
        // Cleaning happens on the way into the box; the list keeps its raw text.
        EXPECT_EQ((s.*copy.list).line(0), Hostile);
    }
    for (ListBox* list :
         {&s.lstSpidered, &s.lstPageTitle, &s.lstPageData, &s.lstMapXml, &s.lstDescribe})
        Fill(*list, {Hostile, Hostile});
    s.cmdCopyExtended.click();
    // Two records of three lines each.
    EXPECT_EQ(s.txtPortal.text(), Neutral.repeated(6));
    // The browser's state is typed in by hand: two records with the first one current, so one
    // click reaches the second.
    s.txtDidCount.setText(QStringLiteral("2"));
    s.txtListIndex.setText(QStringLiteral("0"));
    s.cmdSpinD.click();  // the record browser, at the second record
    // The browser shows a line from each of the five lists, sitemap and title included.
    EXPECT_EQ(s.txtPortal.text(), Neutral.repeated(5));
}

}  // namespace
}  // namespace tarnwick
