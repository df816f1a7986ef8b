#include "export/export_files.h"

#include "common/text_file_writer.h"
#include "export/html_report.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

void WriteWhole(MainScreen& screen, const QString& fileName, const QStringList& lines) {
    if (const auto failure = WriteTextFile(fileName, lines, TextEncoding::Utf8))
        screen.ShowProblem(failure->Message());
}

}  // namespace

void WriteCrawlJson(MainScreen& screen, const CrawlFacts& facts, const CrawlRun& run,
                    const QString& fileName) {
    // Each line ends in CR LF, as in every text file the program writes.
    WriteWhole(screen, fileName, CrawlJson(screen, facts, run).split(u'\n'));
}

void WriteHtmlReport(MainScreen& screen, const CrawlFacts& facts, const CrawlRun& run,
                     const QString& fileName) {
    const QString json =
        CrawlJson(screen, facts, run, JsonLayout::Compact, JsonEscaping::ScriptSafe);
    const QString title = QStringLiteral("Crawl of ") + screen.txtStartUrl.text();
    // One piece: the policy's hashes are of the style and script with their own line ends.
    WriteWhole(screen, fileName, {HtmlReportText(title, json)});
}

bool AnyBrokenLink(const CrawlFacts& facts) {
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        const bool counts = link.kind == LinkKind::Failed || link.kind == LinkKind::Resource ||
                            link.kind == LinkKind::Outbound;
        if (counts && link.broken) return true;
    }
    return false;
}

}  // namespace tarnwick
