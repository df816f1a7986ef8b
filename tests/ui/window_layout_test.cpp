// The window as it opens, checked against the layout tables row by row.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "ui/qt/window_looks.h"
#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

// Checks a newly built window against a table of expected controls, then against rules the table
// does not hold, such as fonts, colours, stacking and tab order. Each row ties an object name to a
// class, texts and a place in twips. One shared walk over the rows finds each widget by name and
// compares it, so the same check can run again after the window changes size. The fixture builds a
// new window for each test without showing it, and the tests that resize it or press keys show it
// first. Renaming a widget breaks its row and the tests that look it up.
struct Expected {
    const char* name;
    const char* widgetClass;
    const char16_t* text;  // caption, or a box's default text; lists open empty
    const char16_t* toolTip;
    int left, top, width, height;  // twips
};

// clang-format off
const Expected Layout[] = {
    {"cmdSpinU", "QPushButton", u"A", u"", 4800, 4440, 255, 255},
    {"cmdSpinD", "QPushButton", u"V", u"", 4800, 4680, 255, 255},
    {"cmdCopyXml", "QPushButton", u"V", u"", 2550, 4750, 340, 375},
    {"cmdSiteXML", "QPushButton", u"Write Sitemap to", u"Write URL list in Sitemap XML format for later edits", 7800, 1560, 1335, 255},
    {"cmdWriteReport", "QPushButton", u"Write Report to:", u"Create a text file with the selected report level.", 7800, 1800, 1335, 255},
    {"cmdPortProblem", "QPushButton", u"< copy bad keyword list", u"", 3360, 7080, 1815, 255},
    {"cmdPortFailure", "QPushButton", u"< copy bad-links list", u"", 3360, 6720, 1815, 255},
    {"cmdPortFindUrl", "QPushButton", u"< copy \"string found\"", u"", 3360, 6240, 1815, 255},
    {"cmdPortOutlink", "QPushButton", u"< copy Out Links  ", u"", 3360, 5880, 1815, 255},
    {"cmdPortSpidered", "QPushButton", u"< copy Completed urls", u"", 3360, 5040, 1815, 255},
    {"cmdWholeWeb", "QPushButton", u"Crawl all", u"Crawl all unspidered, adding to list as links found", 7080, 120, 855, 375},
    {"cmdInit", "QPushButton", u"GoTo", u"Load selected domain to Spider, also resets Spider to re-run.", 4440, 120, 615, 375},
    {"cmdCrawlOne", "QPushButton", u"Crawl 1", u"Crawl just one page at a time", 6240, 120, 735, 375},
    {"cmdSkipQ", "QPushButton", u"Skip", u"", 4440, 2520, 615, 255},
    {"cmdCopyExtended", "QPushButton", u"< copy URL and Data", u"", 3360, 5400, 1815, 255},
    {"cmdIsRef", "QPushButton", u"Reference", u"Click to copy URL to the \"References\" list", 5160, 2880, 975, 255},
    {"cmdIgnore", "QPushButton", u"Ignore", u"Click to add URL from edit box to Ignore-list", 6240, 2880, 615, 255},
    {"cmdClearOutLists", "QPushButton", u"Clear", u"Clear the References list and the Ignore list", 6960, 2880, 615, 255},
    {"cmdReCrawl", "QPushButton", u"ReCrawl", u"Init and then Crawl all, in one click.", 8040, 120, 855, 375},

    {"txtListIndex", "QLineEdit", u"", u"", 4320, 4560, 495, 285},
    {"txtReportPath", "QLineEdit", u"", u"PathName of Report text file", 7800, 2040, 2415, 285},
    {"txtMustMatch", "QLineEdit", u"", u"\"*/products/* will limit spidering to the products folder.", 9120, 1200, 1095, 285},
    {"txtAvoidCnt", "QLineEdit", u"", u"Count of patterns in Avoid list.", 6120, 600, 615, 285},
    {"txtAvoid", "QLineEdit", u"", u"adding \"*.rss\" will prevent trying to crawl RSS feeds.", 7440, 600, 1455, 285},
    {"txtStringCnt", "QLineEdit", u"", u"", 9480, 2400, 735, 285},
    {"txtKeywords", "QLineEdit", u"", u"Content of '<meta name=keywords'  tag", 960, 2040, 6735, 285},
    {"txtAddURL", "QLineEdit", u"", u"Paste URL here to include in crawling, everything from 'http' on...", 2640, 2760, 2415, 285},
    {"txtFailCount", "QLineEdit", u"", u"", 9480, 4440, 735, 285},
    {"txtPortal", "QPlainTextEdit", u"", u"Copy lists (un-editable) into here, then select from here for copying into anyplace else.", 120, 5160, 3255, 2175},
    {"txtCache", "QLineEdit", u"", u"Cache Directory", 6840, 960, 2175, 285},
    {"txtSearch", "QLineEdit", u"", u"Search Text", 7680, 2400, 1695, 285},
    {"txtOutCount", "QLineEdit", u"", u"", 6960, 2400, 615, 285},
    {"txtDoCount", "QLineEdit", u"", u"Count of pages left to be crawled", 3840, 2400, 615, 285},
    {"txtDidCount", "QLineEdit", u"", u"", 1680, 2400, 615, 285},
    {"txtURL", "QLineEdit", u"", u"Read only! URL of Last page data crawled.", 1200, 600, 4815, 285},
    {"txtHTML", "QPlainTextEdit", u"", u"HTML of page, and plain text, but not any link text, all links are split out to listboxes.", 120, 1320, 7575, 615},
    {"txtStartUrl", "QLineEdit", u"www.example.com", u"Starting domain", 1200, 240, 3135, 285},
    {"txtTitle", "QLineEdit", u"", u"", 1200, 960, 4815, 285},
    {"txtSearchLink", "QLineEdit", u"", u"Any URL here will stop the crawl on match to link in Que", 3430, 4060, 975, 285},
    {"txtKeyErrorCnt", "QLineEdit", u"", u"", 6960, 5040, 615, 285},
    {"txtOutLinkEdit", "QLineEdit", u"", u"Enter Domain URLs  here, then click to add to Reference or Ignore lists", 5160, 2640, 1695, 285},
    {"txtSearchOut", "QLineEdit", u"", u"Any URL here will stop the crawl on match to link out of Domain", 5160, 4560, 2415, 405},
    {"txtPageLimit", "QLineEdit", u"100", u"", 9720, 840, 495, 285},

    {"lstPageTitle", "QTableView", u"", u"", 120, 3240, 2415, 450},
    {"lstProblem", "QTableView", u"", u"List of URLs where a metatag keyword is missing from plain body text (might be used inside a link)", 5160, 5400, 2415, 1815},
    {"lstFail", "QTableView", u"", u"These links were found on a page, but the page could not be read.", 7680, 4800, 2535, 2400},
    {"lstFound", "QTableView", u"", u"List of URLs where text was found", 7680, 2760, 2535, 1620},
    {"lstSpidered", "QTableView", u"", u"URLs crawled since last Init.", 120, 2760, 2415, 450},
    {"lstUnspidered", "QTableView", u"", u"List of URLs inside the Domain, yet to be crawled", 2640, 3030, 2415, 1035},
    {"lstOutbound", "QTableView", u"", u"Links out of the Domain being crawled.", 5160, 3120, 2415, 450},
    {"lstPageData", "QTableView", u"", u"Title and keywords for pages", 120, 3720, 2415, 450},
    {"lstDescribe", "QTableView", u"", u"Description of page", 120, 4200, 2415, 450},
    {"lstIgnore", "QTableView", u"", u"Ignore-list, Out of Domain links to Ignore", 5160, 4080, 2415, 450},
    {"lstReference", "QTableView", u"", u"References list, Out of Domain links to ignore but report", 5160, 3580, 2415, 450},
    {"lstMapXml", "QTableView", u"", u"", 120, 4680, 2415, 450},

    {"chkKeyMatch", "QCheckBox", u"Check1", u"Enables checking for keywords in body", 9120, 0, 255, 255},
    {"chkCache", "QCheckBox", u"From cache", u"", 9120, 600, 1215, 255},
    {"chkQuery", "QCheckBox", u"No Querys", u"Check to NOT include query string in URL", 9120, 240, 1095, 375},
    {"chkReading", "QCheckBox", u"Reading", u"Checked durring reading of a page", 5160, 240, 975, 375},
    {"chkReady", "QCheckBox", u"Ready", u"Checked if unSpidered list is not empty", 5160, 0, 855, 375},
    {"optMin", "QRadioButton", u"Option1", u"", 9240, 1800, 255, 255},
    {"optNorm", "QRadioButton", u"Option2", u"", 9600, 1800, 255, 255},
    {"optMax", "QRadioButton", u"Option3", u"", 9960, 1800, 255, 255},
    {"chkLimit", "QCheckBox", u"Limit", u"", 9120, 855, 615, 255},

    {"Label18", "QLabel", u"Copy U and D 4 1", u"", 3000, 4560, 1335, 255},
    {"Label17", "QLabel", u"Keywords", u"", 9400, 50, 855, 255},
    {"Label16", "QLabel", u"is que`d", u"", 4440, 4080, 615, 255},
    {"Label15", "QLabel", u"Halt when", u"", 2640, 4080, 855, 255},
    {"Label12", "QLabel", u"Titled:", u"", 600, 960, 495, 255},
    {"Label11", "QLabel", u"MUST MATCH:", u"", 7800, 1320, 1335, 255},
    {"Label9", "QLabel", u"Avoid", u"", 6840, 600, 495, 255},
    {"Label10", "QLabel", u"Keywords:", u"", 120, 2040, 855, 255},
    {"Label8", "QLabel", u"Cache:", u"", 6240, 960, 615, 255},
    {"Label7", "QLabel", u"Keyword errors found:", u"This is a list of problems to be fixed", 5400, 5160, 1575, 255},
    {"Label6", "QLabel", u"Failed to read/bad link:", u"These links are bad, fix them", 7800, 4560, 1695, 255},
    {"Label5", "QLabel", u"Domain:", u"", 240, 240, 975, 255},
    {"Label4", "QLabel", u"Reading page:", u"", 120, 600, 1095, 255},
    {"Label3", "QLabel", u"Out of Domain links", u"", 5400, 2400, 1575, 255},
    {"Label2", "QLabel", u"Que'd for crawling", u"", 2400, 2520, 1455, 255},
    {"Label1", "QLabel", u"Pages crawled", u"", 120, 2520, 1215, 255},
    {"Label13", "QLabel", u"<", u"", 9480, 1800, 135, 255},
    {"Label14", "QLabel", u"<", u"", 9840, 1800, 135, 255},
};
// clang-format on

int Pixels(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// Tries one base class after another, so push buttons, check boxes and radio buttons all leave
// through the first branch. A list has no single text and answers with its row count instead, "0
// rows" when it is empty. Another kind of widget gives a marker, which keeps a failed comparison
// readable.
QString ShownText(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    // The list must have its model by now, because the row count is asked of it directly. Called
    // without a parent index, rowCount() counts the top-level rows.
    if (auto* list = qobject_cast<QAbstractItemView*>(widget))
        return QString::number(list->model()->rowCount()) + QStringLiteral(" rows");
    return QStringLiteral("<no text>");
}

// Returns void because ASSERT_NE needs that to leave the function. A missing control therefore
// ends this walk at its row, and the calling test goes on, while a wrong text or place is only
// recorded and the later rows are still compared.
void ExpectEveryControlInPlace(MainWindow& window) {
    for (const Expected& row : Layout) {
        // Adds the control's name to each failure in this pass; without it the messages would
        // point at the same source lines for all rows.
        SCOPED_TRACE(row.name);
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(row.name));
        ASSERT_NE(widget, nullptr);
        // The meta-object gives the runtime class, so a subclass with its own Q_OBJECT macro would
        // fail here even though findChild and qobject_cast accept it.
        EXPECT_STREQ(widget->metaObject()->className(), row.widgetClass);
        const QString text = QString::fromUtf16(row.text);
        // The table leaves a list's text empty, which would never equal the row count that
        // ShownText returns, so lists are compared with "0 rows" instead.
        if (qobject_cast<QAbstractItemView*>(widget) != nullptr)
            EXPECT_EQ(ShownText(widget), QStringLiteral("0 rows"));
        else
            EXPECT_EQ(ShownText(widget), text);
        EXPECT_EQ(widget->toolTip(), QString::fromUtf16(row.toolTip));
        // Each of the four numbers is divided by 15 and rounded on its own. For cmdCopyXml, 2550,
        // 4750, 340 and 375 twips become 170, 317 (from 316.67), 23 (from 22.67) and 25 pixels.
        // Rounding the right or bottom edge instead of the width or height could differ by a
        // pixel. The position is relative to the parent widget.
        EXPECT_EQ(widget->geometry(),
                  QRect(Pixels(row.left), Pixels(row.top), Pixels(row.width), Pixels(row.height)));
        // A child also counts as disabled when its parent is, so this covers the widgets around
        // the control too.
        EXPECT_TRUE(widget->isEnabled());
    }
}

// The window has not been shown here, so the places must already be set when its constructor
// returns.
TEST_F(WindowTest, EveryControlOpensInItsPlaceWithItsTexts) { ExpectEveryControlInPlace(*window); }

// Tries one size larger and one smaller than the opening size. At 300 by 200 many controls fall
// outside the window, and they must stay there rather than be moved or squeezed to fit.
TEST_F(WindowTest, ControlsKeepTheirPlacesWhenTheWindowIsResized) {
    window->show();
    // size() leaves out the frame and title bar, so the numbers do not depend on the desktop's
    // decorations.
    EXPECT_EQ(window->size(), QSize(689, 491));
    window->resize(1000, 800);
    // Lets pending resize and layout events run first; a control moved by one of them would
    // otherwise be missed.
    QApplication::processEvents();
    ExpectEveryControlInPlace(*window);
    window->resize(300, 200);
    QApplication::processEvents();
    ExpectEveryControlInPlace(*window);
}

// Checks all three radio buttons, not just the chosen one, so a broken exclusive group with two of
// them set would show up.
TEST_F(WindowTest, OpensWithTheNormalReportLevelAndEveryBoxClear) {
    EXPECT_TRUE(widget<QRadioButton>("optNorm")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>("optMin")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>("optMax")->isChecked());
    for (const char* name :
         {"chkKeyMatch", "chkCache", "chkQuery", "chkReading", "chkReady", "chkLimit"})
        EXPECT_FALSE(widget<QAbstractButton>(name)->isChecked()) << name;
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Tarnwick web crawler by Vostrel - 1.3 build:11"));
}

TEST_F(WindowTest, NoButtonIsTheDefaultAndNoCaptionMarksAnAccessKey) {
    // The search goes through all descendants, so a push button added later is covered without
    // being listed. autoDefault is checked as well because in a dialog such a button can become
    // the default one when it gets the focus, and Enter would then press it.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
    // Qt turns an ampersand in a button's caption into a shortcut, so a caption with a single "&"
    // would give a count above zero. The wider base class brings in check boxes and radio buttons.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        EXPECT_FALSE(button->shortcut().count() > 0) << button->objectName().toStdString();
}

// The alignment is a set of flags that also holds the vertical part, so the horizontal bit is
// tested with a mask; comparing for equality would fail on a box that is also centred vertically.
TEST_F(WindowTest, TheCountsAndThePageLimitAlignRight) {
    for (const char* name : {"txtAvoidCnt", "txtStringCnt", "txtFailCount", "txtOutCount",
                             "txtDoCount", "txtDidCount", "txtKeyErrorCnt", "txtPageLimit"})
        EXPECT_TRUE(widget<QLineEdit>(name)->alignment() & Qt::AlignRight) << name;
    EXPECT_TRUE(widget<QLineEdit>("txtURL")->alignment() & Qt::AlignLeft);
}

TEST_F(WindowTest, ThePageTextWrapsAndTheCopyBoxScrollsBothWays) {
    auto* html = widget<QPlainTextEdit>("txtHTML");
    EXPECT_EQ(html->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // WidgetWidth breaks long lines at the edge of the box, so the page text can be read without
    // scrolling sideways.
    EXPECT_EQ(html->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    auto* portal = widget<QPlainTextEdit>("txtPortal");
    EXPECT_EQ(portal->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(portal->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Without wrapping, a copied URL stays on one line however long it is, and the horizontal
    // scroll bar is the way to its end.
    EXPECT_EQ(portal->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(WindowTest, TwoLabelsAreBoldAndTwoAreRed) {
    // One pixel is 0.75 point at that density, so 13 pixels stand for 9.75 points and 11 pixels
    // for 8.25.
    struct FontCase {
        const char* name;
        int pixels;  // the points at 96 dots per inch
    };
    for (const FontCase& label : {FontCase{"Label5", 13}, FontCase{"Label11", 11}}) {
        const QFont font = widget(label.name)->font();
        // This is the family the font asks for, not the one the platform finds, so the test passes
        // where that font is not installed. value(0) gives an empty string for an empty list,
        // which fails the comparison instead of reading out of range.
        EXPECT_EQ(font.families().value(0), QStringLiteral("MS Sans Serif")) << label.name;
        // pixelSize() is -1 for a font whose size was set in points, so the labels must have
        // theirs set in pixels.
        EXPECT_EQ(font.pixelSize(), label.pixels) << label.name;
        EXPECT_TRUE(font.bold()) << label.name;
    }
    EXPECT_FALSE(widget("Label4")->font().bold());
    // Label4 stands for the ordinary labels: it must carry the shared window font unchanged.
    EXPECT_EQ(widget("Label4")->font(), WindowFont());
    for (const char* name : {"Label6", "Label7"})
        EXPECT_EQ(widget(name)->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << name;
    // Guards against the red being set on the whole window, which would satisfy the loop above as
    // well.
    EXPECT_NE(widget("Label4")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(WindowTest, TheBlueLineSeparatesTheSettingsFromTheLists) {
    struct LineCase {
        const char* name;
        QRect band;
        QColor colour;
    };
    // Two of the lines have no colour of their own, so they are compared with the window's text
    // colour, whatever the desktop's palette makes it.
    const QColor plain = window->palette().color(QPalette::WindowText);
    // The bands are already in pixels. Line1 covers rows 156 and 157, between the bottom of
    // txtKeywords at 155 and the top of the count boxes at 160.
    for (const LineCase& line : {LineCase{"Line1", QRect(8, 156, 664, 2), QColor(0, 0, 255)},
                                 LineCase{"Line2", QRect(200, 384, 144, 1), plain},
                                 LineCase{"Line3", QRect(224, 440, 120, 1), plain}}) {
        QWidget* drawn = widget(line.name);
        EXPECT_EQ(drawn->geometry(), line.band) << line.name;
        EXPECT_EQ(drawn->palette().color(QPalette::WindowText), line.colour) << line.name;
    }
}

TEST_F(WindowTest, LabelsAndLinesLieBeneathTheControlsThatOverlapThem) {
    // Line2 runs under the copy box's scroll bar; the box must hide it there.
    const QObjectList& children = window->children();
    // Among siblings, a later child is drawn over an earlier one, so the lower index lies beneath.
    // The copy box covers x from 8 to 224 and Line2 starts at 200 on row 384, so 25 pixels of the
    // line must be hidden.
    EXPECT_LT(children.indexOf(widget("Line2")), children.indexOf(widget("txtPortal")));
    // Label2 ends at x 256, the column where txtDoCount begins, so the two share one column of
    // pixels. The box must win it, or the label would cut into its frame.
    EXPECT_LT(children.indexOf(widget("Label2")), children.indexOf(widget("txtDoCount")));
}

// Walks the focus chain itself without sending keys, so the window need not be shown or active.
// Creating controls in another order or changing a tab order can break it.
TEST_F(WindowTest, TheTabKeyVisitsTheControlsInTheirOrder) {
    const QString order = QStringLiteral(
        "txtStartUrl, cmdCrawlOne, cmdInit, txtHTML, Label1, Label2, Label3, Label4, txtURL, "
        "lstOutbound, lstUnspidered, lstSpidered, chkReady, chkReading, txtDidCount, txtDoCount, "
        "txtOutCount, Label5, lstFound, txtSearch, cmdWholeWeb, txtCache, chkQuery, txtPortal, "
        "cmdPortSpidered, cmdPortOutlink, cmdPortFindUrl, lstFail, txtFailCount, Label6, "
        "cmdPortFailure, lstProblem, Label7, cmdPortProblem, txtAddURL, Label8, Label10, "
        "txtKeywords, txtStringCnt, chkCache, txtAvoid, Label9, txtAvoidCnt, Label11, "
        "txtMustMatch, txtReportPath, cmdWriteReport, optMin, optNorm, optMax, txtTitle, Label12, "
        "lstPageData, cmdSkipQ, cmdCopyExtended, Label13, Label14, txtKeyErrorCnt, "
        "txtSearchLink, lstDescribe, chkLimit, lstReference, lstIgnore, txtSearchOut, cmdIsRef, "
        "cmdIgnore, cmdClearOutLists, txtOutLinkEdit, cmdReCrawl, txtPageLimit, cmdSiteXML, "
        "lstMapXml, Label15, Label16, lstPageTitle, chkKeyMatch, Label17, cmdCopyXml, "
        "txtListIndex, cmdSpinD, cmdSpinU, Label18");
    QStringList expected;
    // The labels in the list take no focus, so they are dropped from the expected order. After
    // txtHTML, for example, Label1 to Label4 fall out and txtURL comes next.
    for (const QString& name : order.split(QStringLiteral(", ")))
        if (!name.startsWith(u"Label")) expected.append(name);

    // The chain also runs through the parts of compound widgets; the controls are the
    // window's own children that take the focus by Tab.
    QStringList visited;
    // The chain is a ring, so the walk may start at any member; starting at the first name
    // expected makes the two lists line up.
    QWidget* start = widget("txtStartUrl");
    QWidget* at = start;
    do {
        // The parent test leaves out the window itself and inner parts such as viewports and
        // scroll bars. The mask accepts a policy that includes Tab, such as StrongFocus, and
        // refuses NoFocus and ClickFocus.
        if (at->parentWidget() == window.get() && (at->focusPolicy() & Qt::TabFocus))
            visited.append(at->objectName());
        // The step comes before the test because the walk begins at the very widget that ends it.
        // The size limit stops it once one name too many is collected, which is enough to make the
        // comparison fail.
        at = at->nextInFocusChain();
    } while (at != start && visited.size() <= expected.size());
    EXPECT_EQ(visited, expected);
    for (const char* label : {"Label1", "Label5", "Label18"})
        EXPECT_EQ(widget(label)->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowTest, TheFocusMovesByTabFromTheDomainToThePageText) {
    // Focus is given only within an active window; without this focusWidget() could be null when
    // the first key is sent.
    activate();
    widget("txtStartUrl")->setFocus(Qt::OtherFocusReason);
    for (const char* next : {"cmdCrawlOne", "cmdInit", "txtHTML", "txtURL"}) {
        // The key goes to whichever widget has the focus now, so each pass continues from the
        // last. The null check after it protects both the name lookup and the next key press.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    // The last Tab was pressed inside the page text, where a plain text editor normally inserts a
    // tab character; the box must pass the key on and stay empty.
    EXPECT_EQ(widget<QPlainTextEdit>("txtHTML")->toPlainText(), QString());
}

}  // namespace
}  // namespace tarnwick::testing
