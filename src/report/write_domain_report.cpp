#include "report/write_domain_report.h"

#include <QStringList>

#include "common/text_file_writer.h"
#include "common/text_rules.h"
#include "common/version.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

enum class ReportLevel { Minimum, Normal, Maximum };

ReportLevel ChosenLevel(const MainScreen& screen) {
    if (screen.optMin.checked()) return ReportLevel::Minimum;
    if (screen.optMax.checked()) return ReportLevel::Maximum;
    return ReportLevel::Normal;
}

const QString Separator = QStringLiteral("*-*-*-*-*-*");

// The report's lines as they go to the file, none held: a value that holds a line break (a meta
// value, a typed text) stays on its own line, and a page's control characters stay out.
class ReportLines {
public:
    explicit ReportLines(TextFileWriter& file) : file_(file) {}
    void Append(const QString& line) { file_.Append(PlainLine(line)); }
    void Append(const QStringList& lines) {
        for (const QString& line : lines) Append(line);
    }

private:
    TextFileWriter& file_;
};

void AppendEntries(ReportLines& lines, const ListBox& list) {
    for (int32_t i = 0; i < list.count(); ++i) lines.Append(list.line(i));
}

void EndSection(ReportLines& lines) {
    lines.Append(Separator);
    lines.Append(QString());
}

// The URL of each page; at the maximum level its whole record, the sitemap fragment last.
void AppendPages(ReportLines& lines, const MainScreen& screen, ReportLevel level) {
    for (int32_t i = 0; i < screen.lstSpidered.count(); ++i) {
        lines.Append(screen.lstSpidered.line(i));
        if (level != ReportLevel::Maximum) continue;
        lines.Append(screen.lstPageTitle.line(i));
        lines.Append(screen.lstPageData.line(i));
        lines.Append(screen.lstDescribe.line(i));
        const QString fragment = screen.lstMapXml.line(i);
        lines.Append(fragment.size() > 2 ? fragment : QStringLiteral("- no sitemap xml -"));
    }
}

void AppendSearch(ReportLines& lines, const MainScreen& screen) {
    // Which line stands depends on the count box alone: an empty box (nothing searched yet)
    // reports the hits, even none.
    if (screen.txtStringCnt.text() != u"0") {
        lines.Append(QStringLiteral("Search string got ") + DecimalText(screen.lstFound.count()) +
                     QStringLiteral(" hits"));
        AppendEntries(lines, screen.lstFound);
    } else {
        lines.Append(QStringLiteral("Search string '") + screen.txtSearch.text() +
                     QStringLiteral("' was not found"));
    }
    EndSection(lines);
}

void AppendFailures(ReportLines& lines, const MainScreen& screen) {
    lines.Append(QStringList{
        QStringLiteral("Navigation Problems -- Links were found to pages that did not read:"),
        QStringLiteral("Some page qued links to these pages, by the time the links were tested,"),
        QStringLiteral("the page(s) containing the links could not be easily identified."),
        QStringLiteral("If this is a bad link, and not a missing page, there is a scan tool"),
    });
    AppendEntries(lines, screen.lstFail);
    EndSection(lines);
}

void AppendKeywordProblems(ReportLines& lines, const MainScreen& screen) {
    lines.Append(QStringList{
        QStringLiteral("Search Engine Problems -- Listed Keywords not found in Page text"),
        QStringLiteral("(the keywords could be inside links, or valid in other ways)"),
        DecimalText(screen.lstProblem.count()) + QStringLiteral(" Found"),
    });
    AppendEntries(lines, screen.lstProblem);
    EndSection(lines);
}

// At the minimum level only the heading and the count of links out.
void AppendLinkPartners(ReportLines& lines, const MainScreen& screen, ReportLevel level) {
    lines.Append(QStringLiteral("Links to other Domains -- Link Partners"));
    lines.Append(DecimalText(screen.lstOutbound.count()) + QStringLiteral(" Found"));
    if (level != ReportLevel::Minimum) {
        AppendEntries(lines, screen.lstOutbound);
        AppendEntries(lines, screen.lstReference);
    }
    EndSection(lines);
}

void WriteReportLines(ReportLines& lines, const MainScreen& screen, const QString& stamp) {
    const ReportLevel level = ChosenLevel(screen);

    // 1. The heading: program, domain and harvest time, the number of pages.
    lines.Append(QStringLiteral("Web Domain report from Tarnwick Crawler (") + VersionText() +
                 QStringLiteral(") by Vostrel"));
    lines.Append(QStringLiteral("Domain: ") + screen.txtStartUrl.text() +
                 QStringLiteral(" :: Harvested:") + stamp + QStringLiteral("-08:00"));
    lines.Append(QString());
    lines.Append(screen.txtDidCount.text() + QStringLiteral(" pages crawled"));

    // 2. The pages, unless the level is the minimum.
    if (level != ReportLevel::Minimum) AppendPages(lines, screen, level);
    lines.Append(QString());
    EndSection(lines);

    // 3. Each section only when it has something to say.
    if (screen.txtSearch.text().size() > 2) AppendSearch(lines, screen);
    if (screen.lstFail.count() > 0) AppendFailures(lines, screen);
    if (screen.lstProblem.count() > 0) AppendKeywordProblems(lines, screen);
    if (screen.lstOutbound.count() > 0) AppendLinkPartners(lines, screen, level);

    // 4. The closing line.
    lines.Append(
        QStringLiteral("  *-*-*-*-*-*-*-* END of Tarnwick WebDomain Report *-*-*-*-*-*-*-*"));
    lines.Append(QString());
}

}  // namespace

void WriteDomainReport(MainScreen& screen, const QString& stamp) {
    const QString& path = screen.txtReportPath.text();
    if (path.size() < 4) {
        // Only leaving the report path box with a longer path enables the button again.
        screen.cmdWriteReport.setEnabled(false);
        return;
    }
    // The path is a prefix, not a folder: no separator goes between it and the domain.
    const QString fileName =
        path + FirstChars(screen.txtStartUrl.text(), 3) + QStringLiteral(".txt");
    TextFileWriter file(fileName, TextEncoding::SystemCodePage);
    ReportLines lines(file);
    WriteReportLines(lines, screen, stamp);
    if (const auto failure = file.Commit()) screen.ShowProblem(failure->Message());
}

}  // namespace tarnwick
