/*
 * Checks the buttons that copy lists into txtPortal: five copy one list each, and cmdCopyExtended
 * weaves three record lists together. A table pairs each of the five with its list, and the tests
 * run over it on a screen with the report events bound. A copy replaces what the box held, also
 * when there is nothing to copy.
 */
#include <gtest/gtest.h>

#include "report/report_events.h"
#include "support/qt_printers.h"
#include "support/test_screen.h"

namespace tarnwick {
namespace {

using testing::TestScreen;

// Clears first, so the list ends up with exactly these lines.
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

// Pointers to members, so the table needs no screen; the tests apply them to their own with `.*`.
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
    // A loop of its own, so each click happens with all the lists filled. The box is not cleared
    // in between: each copy has to replace the last.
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
        // Set before each click, since the click before has emptied the box.
        s.txtPortal.setText(QStringLiteral("what the box held before\r\n"));
        (s.*copy.button).click();
        EXPECT_EQ(s.txtPortal.text(), QString());
    }
}

TEST_F(CopyBox, TheRecordCopyGivesUrlKeywordsAndDescriptionOfEachRecord) {
    Fill(s.lstSpidered,
         {QStringLiteral("http://t.example/"), QStringLiteral("http://t.example/b")});
    // Titles, and the sitemap fragments below, are filled although the copy must leave them out.
    Fill(s.lstPageTitle, {QStringLiteral(":: Title=A"), QStringLiteral(":: Title=B")});
    Fill(s.lstPageData, {QStringLiteral(":: Keywords=a :=:"), QStringLiteral(":: Keywords= :=:")});
    // The second record has a snippet in place of a description; it is copied as it stands.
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

}  // namespace
}  // namespace tarnwick
