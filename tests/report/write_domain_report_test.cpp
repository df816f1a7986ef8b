#include "report/write_domain_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

#include "common/scratch_mount.h"
#include "report/report_events.h"
#include "support/qt_printers.h"
#include "support/test_screen.h"

namespace tarnwick {
namespace {

using testing::TestScreen;

// The report prints this with -08:00 after it, as the expected Domain line in BareReport shows.
const QString Stamp = QStringLiteral("2009-12-06T01:22");
const QString End =
    QStringLiteral("  *-*-*-*-*-*-*-* END of Tarnwick WebDomain Report *-*-*-*-*-*-*-*");
const QString Separator = QStringLiteral("*-*-*-*-*-*");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // The marker keeps a file that is missing or cannot be read from passing for an empty one.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return file.readAll();
}

void Fill(ListBox& list, const QStringList& lines) {
    list.clear();
    for (const QString& line : lines) list.append(line);
}

// Three pages, one of them without sitemap hints and one marked noindex; a failed link, two
// keyword problems, two search hits, two links out and a reference.
void FillSmallCrawl(MainScreen& s) {
    // The five page lists run in parallel: entry i of each belongs to the same page, so they all
    // need three entries, blank ones included.
    const QString site = QStringLiteral("http://www.tarnwick.example/");
    s.txtDidCount.setText(QStringLiteral("3"));
    Fill(s.lstSpidered,
         {site, site + QStringLiteral("tides.html"), site + QStringLiteral("quay.html")});
    Fill(s.lstPageTitle,
         {QStringLiteral(":: Title=Tarnwick Harbour"), QStringLiteral(":: Title=Tide Tables"),
          QStringLiteral(":: Title=Caf\u00e9 on the Quay")});
    Fill(s.lstPageData,
         {QStringLiteral(":: Keywords=harbour, boats :=:"),
          QStringLiteral(":: Keywords=tides, moon :=:"), QStringLiteral(":: Keywords= :=:")});
    Fill(s.lstDescribe, {QStringLiteral(":: Description=The harbour of Tarnwick :=:"),
                         QStringLiteral(":: Snipet=.Tide Tables.High water at 06:12 :=:"),
                         QStringLiteral(":: Description=Coffee by the water :=:")});
    Fill(s.lstMapXml, {QStringLiteral("<priority>1.0</priority><changefreq>daily</changefreq>"),
                       QString(), QStringLiteral("<robots>noindex</robots>")});
    s.txtSearch.setText(QStringLiteral("tide"));
    // Typed to agree with the two lines of lstFound. The report reads this box as well as the
    // list, so both have to be set.
    s.txtStringCnt.setText(QStringLiteral("2"));
    Fill(s.lstFound, {QStringLiteral("tide in ") + site + QStringLiteral("tides.html Head"),
                      QStringLiteral("tide in ") + site + QStringLiteral("tides.html Body")});
    Fill(s.lstFail, {site + QStringLiteral("missing.html")});
    Fill(s.lstProblem, {site + QStringLiteral(" is missing boats"),
                        site + QStringLiteral("tides.html is missing moon")});
    Fill(s.lstOutbound, {QStringLiteral("http://www.charts.example/"),
                         QStringLiteral("http://www.weather.example/tides")});
    Fill(s.lstReference, {QStringLiteral("*partner.example*")});
}

class DomainReport : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a folder to write to.
        ASSERT_TRUE(dir.isValid());
        BindReportEvents(s);
        s.onProblem = [this](const QString& message) { problems.append(message); };
        // The path is a prefix and not a folder: "site-" is joined with the first three characters
        // of the domain and ".txt".
        s.txtReportPath.setText(dir.filePath(QStringLiteral("site-")));
        s.txtStartUrl.setText(QStringLiteral("www.tarnwick.example"));
    }

    QString ReportFile() const { return dir.filePath(QStringLiteral("site-www.txt")); }
    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files); }

    // Writes the report at the fixed time and reads it back as lines; a file that does not end
    // in CR LF, or holds a bare LF, shows as a line "<bad line end>".
    QStringList WriteLines() {
        WriteDomainReport(s, Stamp);
        const QString text = QString::fromUtf8(ReadAll(ReportFile()));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // A text that ends in CR LF splits with an empty last piece, and equal counts mean that
        // each LF has its CR. So "a\r\nb\r\n" gives "a", "b" and an empty piece, which is dropped
        // below.
        if (!lines.last().isEmpty() || text.count(u'\n') != text.count(QStringLiteral("\r\n")))
            return {QStringLiteral("<bad line end>")};
        lines.removeLast();
        return lines;
    }

    // What stands between the page section's closing separator and the closing line, on a
    // screen without pages.
    QStringList WriteSections() {
        const QStringList lines = WriteLines();
        // A report without pages has at least the nine lines of BareReport. If the shape is
        // different, all lines are returned, so the failed comparison shows the whole report.
        if (lines.size() < 9 || lines.at(lines.size() - 2) != End) return lines;
        // Skips the seven lines up to the blank after the separator, and the last two, the closing
        // line and its blank. A bare report of 9 lines leaves 9 - 9 = 0, an empty list.
        return lines.mid(7, lines.size() - 9);
    }

    // The report of a screen that holds no crawl.
    static QStringList BareReport(const QString& didCount) {
        return {QStringLiteral("Web Domain report from Tarnwick Crawler (1.3 build:11) by Vostrel"),
                QStringLiteral("Domain: www.tarnwick.example :: Harvested:2009-12-06T01:22-08:00"),
                QString(),
                didCount + QStringLiteral(" pages crawled"),
                QString(),
                Separator,
                QString(),
                End,
                QString()};
    }

    QTemporaryDir dir;
    TestScreen t;
    // Refers into t, which therefore has to be declared first.
    MainScreen& s = t.screen;
    QStringList problems;
};

// One detail level: the option that selects it and the fixture with its expected text.
struct Level {
    const char* name;
    OptionButton MainScreen::*option;
    const char* fixture;
};

const Level Levels[] = {
    {"minimum", &MainScreen::optMin, "report_min.txt"},
    {"normal", &MainScreen::optNorm, "report_norm.txt"},
    {"maximum", &MainScreen::optMax, "report_max.txt"},
};

TEST_F(DomainReport, EachLevelWritesItsGoldenText) {
    FillSmallCrawl(s);
    for (const Level& level : Levels) {
        SCOPED_TRACE(level.name);
        (s.*level.option).setChecked(true);
        WriteDomainReport(s, Stamp);
        // Bytes are compared and not lines, so the encoding and the line ends must match the
        // fixture too.
        EXPECT_EQ(ReadAll(ReportFile()), ReadAll(QStringLiteral(TARNWICK_FIXTURES "/") +
                                                 QString::fromUtf8(level.fixture)));
    }
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(DomainReport, TheButtonWritesWithTheTimeOfTheClick) {
    s.cmdWriteReport.click();
    const QStringList lines =
        QString::fromUtf8(ReadAll(ReportFile())).split(QStringLiteral("\r\n"));
    // Fatal, because the line at index 1 is read next.
    ASSERT_GE(lines.size(), 2);
    // The clock decides the digits, so the pattern checks their shape alone; the -08:00 is fixed
    // text.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Domain: www\\.tarnwick\\.example :: "
                                          "Harvested:\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d-08:00$"))
            .match(lines.at(1))
            .hasMatch())
        << lines.at(1).toStdString();
}

TEST_F(DomainReport, NoCrawlAtAllGivesTheFrameAloneAtEveryLevel) {
    // References without any link out are left out with the section.
    Fill(s.lstReference, {QStringLiteral("*partner.example*")});
    // Two characters are too few for a search section, so even this text adds nothing to the
    // frame.
    s.txtSearch.setText(QStringLiteral("ab"));
    for (const Level& level : Levels) {
        SCOPED_TRACE(level.name);
        (s.*level.option).setChecked(true);
        // The count box was never filled, hence the empty count.
        EXPECT_EQ(WriteLines(), BareReport(QString()));
    }
}

TEST_F(DomainReport, TheSearchSectionFollowsTheTextAndTheCountBox) {
    const QString hit = QStringLiteral("hit in http://www.tarnwick.example/ Body");
    // The section needs a search text of three characters or more, and blanks count: " 0 " is
    // enough. A count box of exactly "0" gives the "was not found" line and leaves out the hits,
    // even with one in the list. With other contents, such as "", "00" or " 0", the heading gives
    // the number of entries in the list, so " 0" with one entry reads "got 1 hits".
    const struct {
        const char* search;
        const char* countBox;
        QStringList found;
        QStringList section;
    } cases[] = {
        {"", "1", {hit}, {}},
        {"a", "1", {hit}, {}},
        {"ab", "1", {hit}, {}},
        {"abc",
         "1",
         {hit},
         {QStringLiteral("Search string got 1 hits"), hit, Separator, QString()}},
        {"abc",
         "0",
         {},
         {QStringLiteral("Search string 'abc' was not found"), Separator, QString()}},
        // The count box alone decides, even when it disagrees with the list.
        {"abc",
         "0",
         {hit},
         {QStringLiteral("Search string 'abc' was not found"), Separator, QString()}},
        {"abc", "", {}, {QStringLiteral("Search string got 0 hits"), Separator, QString()}},
        {"abc", "00", {}, {QStringLiteral("Search string got 0 hits"), Separator, QString()}},
        {" 0 ",
         " 0",
         {hit},
         {QStringLiteral("Search string got 1 hits"), hit, Separator, QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " / " + c.countBox);
        s.txtSearch.setText(QString::fromUtf8(c.search));
        s.txtStringCnt.setText(QString::fromUtf8(c.countBox));
        Fill(s.lstFound, c.found);
        // An empty `section` means that the report holds nothing between its frame lines.
        EXPECT_EQ(WriteSections(), c.section);
    }
}

TEST_F(DomainReport, LinkPartnersShowTheirEntriesAboveTheMinimumLevel) {
    Fill(s.lstOutbound, {QStringLiteral("http://a.example/"), QStringLiteral("http://b.example/")});
    Fill(s.lstReference, {QStringLiteral("*c.example*")});
    // The number counts the links out alone: two of them, with the reference not included.
    const QStringList heading = {QStringLiteral("Links to other Domains -- Link Partners"),
                                 QStringLiteral("2 Found")};
    const QStringList entries = {QStringLiteral("http://a.example/"),
                                 QStringLiteral("http://b.example/"),
                                 QStringLiteral("*c.example*")};
    const QStringList closing = {Separator, QString()};
    // The minimum level keeps the heading and its number but lists no entries; the two levels
    // above it write the same section, with the references after the links.
    s.optMin.setChecked(true);
    EXPECT_EQ(WriteSections(), heading + closing);
    s.optNorm.setChecked(true);
    EXPECT_EQ(WriteSections(), heading + entries + closing);
    s.optMax.setChecked(true);
    EXPECT_EQ(WriteSections(), heading + entries + closing);
}

// The small crawl at the maximum level, with `marks` in turn at each | of every kind of text
// that goes into a report line.
void FillMarked(MainScreen& s, const QStringList& marks) {
    // Runs on across all the texts, so the marks are dealt out in turn. There are eight bars in
    // all, so with five marks the sixth bar gets the first mark again.
    qsizetype next = 0;
    const auto text = [&](const char* marked) {
        QString filled = QString::fromUtf8(marked);
        // Each round searches from the start again, so a mark must not hold a bar itself or the
        // loop would not end. An empty mark just removes the bar.
        for (qsizetype at = filled.indexOf(u'|'); at >= 0; at = filled.indexOf(u'|'))
            filled.replace(at, 1, marks[next++ % marks.size()]);
        return filled;
    };
    // Refills the lists first, so a second call in the same test does not pile its lines on those
    // of the first.
    FillSmallCrawl(s);
    // The maximum level, since the sitemap text and the link entries have to be in the report to
    // be tested.
    s.optMax.setChecked(true);
    s.txtStartUrl.setText(text("www.tarnwick|example"));
    Fill(s.lstPageTitle, {text(":: Title=Tarnwick|Harbour"), text(":: Title=Tide|Tables"),
                          text(":: Title=Caf\u00e9|on the Quay")});
    s.lstMapXml.clear();
    for (const char* fragment : {"<priority>1.0|</priority>", "", "<robots>noindex</robots>"})
        s.lstMapXml.append(text(fragment));
    s.lstProblem.append(text("http://www.tarnwick.example/ is missing a|b"));
    s.lstFound.append(text("tide in http://www.tarnwick.example/|x Body"));
    s.lstReference.append(text("*ref|x*"));
}

TEST_F(DomainReport, ALineBreakInAnyTextNeverSplitsAReportLine) {
    // Once with line breaks at the marks and once with a blank there: the same report.
    FillMarked(s, {QStringLiteral(" ")});
    const QStringList expected = WriteLines();
    // The fourth mark is a run of blanks, a line break and a tab, and it has to shrink to a single
    // blank. The last one is the Unicode line separator, which breaks a line without CR or LF.
    FillMarked(s, {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                   QStringLiteral(" \r\n\t "), QStringLiteral("\u2028")});
    EXPECT_EQ(WriteLines(), expected);
    // Two equal reports could both lack the text, so one line is checked for itself.
    EXPECT_TRUE(expected.contains(QStringLiteral(":: Title=Tarnwick Harbour")));
}

TEST_F(DomainReport, ControlCharactersInAnyTextAreLeftOut) {
    // Once with control characters at the marks and once with nothing there: the same report.
    FillMarked(s, {QString()});
    const QStringList expected = WriteLines();
    // Covers ESC, BEL, NUL, DEL, a C1 control and a run of two. They must vanish without leaving a
    // blank, which is why the title below reads TarnwickHarbour.
    FillMarked(s, {QStringLiteral("\x1b"), QStringLiteral("\a"), QString(QChar(0)),
                   QStringLiteral("\x7f"), QStringLiteral("\u009b"), QStringLiteral("\x1b\x1b")});
    EXPECT_EQ(WriteLines(), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral(":: Title=TarnwickHarbour")));
}

TEST_F(DomainReport, AShortSitemapFragmentIsReportedAsNone) {
    s.optMax.setChecked(true);
    // Fragments of up to two characters count as none; "abc", with three, is the shortest that is
    // written.
    const struct {
        const char* fragment;
        const char* line;
    } cases[] = {
        {"", "- no sitemap xml -"},
        {"x", "- no sitemap xml -"},
        {"ab", "- no sitemap xml -"},
        {"abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        Fill(s.lstSpidered, {QStringLiteral("http://www.tarnwick.example/")});
        Fill(s.lstPageTitle, {QStringLiteral(":: Title=")});
        Fill(s.lstPageData, {QStringLiteral(":: Keywords= :=:")});
        Fill(s.lstDescribe, {QStringLiteral(":: Snipet=. :=:")});
        Fill(s.lstMapXml, {QString::fromUtf8(c.fragment)});
        const QStringList lines = WriteLines();
        // Guards the two reads below, which go up to index 9.
        ASSERT_GT(lines.size(), 9);
        // The count line is at index 3 and the page's lines follow it; the sitemap text is at 8
        // and a blank line at 9.
        EXPECT_EQ(lines.at(8), QString::fromUtf8(c.line));
        EXPECT_EQ(lines.at(9), QString());
    }
}

TEST_F(DomainReport, APathShorterThanFourCharactersDisablesTheButtonAndWritesNothing) {
    const QString home = QDir::currentPath();
    // The short paths are relative, so a report would land in the current folder. Moving into the
    // temporary one puts it where FilesInDir looks.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const struct {
        const char* path;
        bool writes;
    } cases[] = {{"", false}, {"abc", false}, {"abcd", true}, {"abcde", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A refused path leaves the button disabled, so each case starts by enabling it again.
        s.cmdWriteReport.setEnabled(true);
        s.txtReportPath.setText(QString::fromUtf8(c.path));
        WriteDomainReport(s, Stamp);
        EXPECT_EQ(s.cmdWriteReport.enabled(), c.writes);
        const QString written = QString::fromUtf8(c.path) + QStringLiteral("www.txt");
        // For "abcd" the one file is "abcdwww.txt"; for "abc" the folder stays empty.
        EXPECT_EQ(FilesInDir(), c.writes ? QStringList{written} : QStringList{});
        // Clears the folder for the next case. Where nothing was written, there is nothing to
        // remove.
        QFile::remove(written);
    }
    // The current folder belongs to the whole process, so later tests would otherwise start in a
    // folder that is about to be deleted.
    QDir::setCurrent(home);
}

TEST_F(DomainReport, TheFileIsNamedByThePathAndTheDomainsFirstThreeCharacters) {
    // A domain shorter than three characters is used whole, so an empty one leaves the bare
    // prefix: "site-" gives "site-.txt".
    const struct {
        const char* path;
        const char* domain;
        const char* file;
    } cases[] = {
        {"site-", "", "site-.txt"},
        {"site-", "w", "site-w.txt"},
        {"site-", "ww", "site-ww.txt"},
        {"site-", "www.tarnwick.example", "site-www.txt"},
        // The path is a prefix: ending in a folder separator, it names the folder.
        {"", "abc.example", "abc.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        s.txtReportPath.setText(dir.path() + u'/' + QString::fromUtf8(c.path));
        s.txtStartUrl.setText(QString::fromUtf8(c.domain));
        WriteDomainReport(s, Stamp);
        // The whole folder is compared, so a leftover temporary file would fail the case as well.
        EXPECT_EQ(FilesInDir(), QStringList{QString::fromUtf8(c.file)});
        QFile::remove(dir.filePath(QString::fromUtf8(c.file)));
    }
}

TEST_F(DomainReport, WritingAgainReplacesTheOlderReport) {
    FillSmallCrawl(s);
    s.optMax.setChecked(true);
    WriteDomainReport(s, Stamp);
    // lstReference keeps its entry on purpose of the expected text: without links out its section
    // is dropped, and the reference with it.
    for (ListBox* list : {&s.lstSpidered, &s.lstPageTitle, &s.lstPageData, &s.lstDescribe,
                          &s.lstMapXml, &s.lstFound, &s.lstFail, &s.lstProblem, &s.lstOutbound})
        list->clear();
    s.txtDidCount.setText(QStringLiteral("0"));
    // The count box still says 2, but without a search text the section does not appear.
    s.txtSearch.setText(QString());
    // The second report is much shorter than the first, so any tail left from the older text would
    // show as extra lines.
    EXPECT_EQ(WriteLines(), BareReport(QStringLiteral("0")));
    EXPECT_EQ(FilesInDir(), QStringList{QStringLiteral("site-www.txt")});
}

TEST_F(DomainReport, AReportThatCannotBeWrittenIsShownWithItsNameAndReason) {
    // The folder does not exist and the write is expected to fail, not to create it.
    const QString file = dir.filePath(QStringLiteral("no/such/folder/r-www.txt"));
    s.txtReportPath.setText(dir.filePath(QStringLiteral("no/such/folder/r-")));
    s.cmdWriteReport.click();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.at(0).startsWith(QStringLiteral("Could not write ") + file + u':'))
        << problems.at(0).toStdString();
    // Unlike a path that is too short, a failed write leaves the button enabled, so the user can
    // try again.
    EXPECT_TRUE(s.cmdWriteReport.enabled());
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(DomainReport, AFailedWriteLeavesTheOlderReportWhole) {
    // A name at the file system's length limit leaves no room for the temporary file beside
    // it, so the write fails even for root, while the older report can be there.
    const QString prefix = QString(255 - 7, u'r');
    const QString file = dir.filePath(prefix + QStringLiteral("www.txt"));
    {
        QFile older(file);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older report\r\n");
    }
    s.txtReportPath.setText(dir.filePath(prefix));
    WriteDomainReport(s, Stamp);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.at(0).contains(file));
    // The older text must survive to the byte, and the folder must still hold that one file.
    EXPECT_EQ(ReadAll(file), QByteArray("older report\r\n"));
    EXPECT_EQ(FilesInDir().size(), 1);
}

TEST_F(DomainReport, AFullDiskIsShownAndLeavesTheOlderReportWhole) {
    // A file system of 64 KiB, small enough to fill with one report.
    testing::ScratchMount disk(64 * 1024);
    // Where the mount cannot be made, the test is skipped with the reason and does not fail.
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    FillSmallCrawl(s);
    s.txtReportPath.setText(disk.filePath(QStringLiteral("site-")));
    WriteDomainReport(s, Stamp);
    // The small report has to fit, or there would be no older file to compare with later.
    ASSERT_TRUE(problems.isEmpty());
    const QString file = disk.filePath(QStringLiteral("site-www.txt"));
    const QByteArray older = ReadAll(file);

    // Each link has 33 + 60 = 93 characters and a CR LF, so 2000 of them need 190,000 bytes on a
    // disk of 65,536.
    for (int i = 0; i < 2000; ++i)
        s.lstFail.append(QStringLiteral("http://www.tarnwick.example/gone/") + QString(60, u'g'));
    WriteDomainReport(s, Stamp);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.at(0).startsWith(QStringLiteral("Could not write ") + file + u':'))
        << problems.at(0).toStdString();
    EXPECT_EQ(ReadAll(file), older);
    // The half-written text must not stay behind under another name, where it would go on filling
    // the disk.
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("site-www.txt")});
}

}  // namespace
}  // namespace tarnwick
