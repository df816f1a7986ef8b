/*
 * Writes a crawl to disk as JSON or HTML and counts its links for a run's closing lines. Both
 * writers pass what WriteCrawlDocument produces straight through to a TextFileWriter, and report a
 * failure once, from the Commit that ends them. The counting is separate: one pass over the link
 * facts fills a tally, from which the counted text and the broken-link test are both derived.
 */
#include "export/export_files.h"

#include <QStringList>

#include "common/text_file_writer.h"
#include "export/html_report.h"
#include "export/problem_words.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

void Report(MainScreen& screen, const std::optional<WriteFailure>& failure) {
    if (failure) screen.ShowProblem(failure->Message());
}

}  // namespace

void WriteCrawlJson(MainScreen& screen, const CrawlFacts& facts, const CrawlRun& run,
                    const QString& fileName) {
    // Written as the document is made, each line ended by CR LF as in every text file the
    // program writes, the last included.
    TextFileWriter file(fileName, TextEncoding::Utf8);
    // A piece may stop in the middle of a line, so a line ends only between two tokens: "a\nb"
    // writes "a", ends the line and writes "b". The sink holds `file` by reference, so `file` is
    // declared before the writer.
    JsonWriter json(JsonLayout::Lines, JsonEscaping::Plain, [&file](QStringView piece) {
        bool first = true;
        for (const QStringView text : piece.tokenize(u'\n')) {
            if (!first) file.EndLine();
            file.Write(text);
            first = false;
        }
    });
    WriteCrawlDocument(json, screen, facts, run);
    file.EndLine();
    Report(screen, file.Commit());
}

void WriteHtmlReport(MainScreen& screen, const CrawlFacts& facts, const CrawlRun& run,
                     const QString& fileName) {
    TextFileWriter file(fileName, TextEncoding::Utf8);
    const auto write = [&file](QStringView piece) { file.Write(piece); };
    // The JSON goes to the same sink as the template, so it lands in the file at the point where
    // HtmlReportPieces calls this.
    const auto writeData = [&] {
        JsonWriter json(JsonLayout::Compact, JsonEscaping::ScriptSafe, write);
        WriteCrawlDocument(json, screen, facts, run, DocumentReader::Report);
    };
    HtmlReportPieces(QStringLiteral("Crawl of ") + screen.txtStartUrl.text(), writeData, write);
    // One line: the policy's hashes are of the style and script with their own line ends.
    file.EndLine();
    Report(screen, file.Commit());
}

// Suspect links that are not broken leave this false, as kFailOnBroken does not include
// FailOnSuspect.
bool AnyBrokenLink(const CrawlFacts& facts) { return !BrokenLinksCounted(facts).isEmpty(); }

LinkTally TallyLinks(const CrawlFacts& facts) {
    LinkTally tally;
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        if (link.kind == LinkKind::Failed && link.broken) ++tally.failed;
        if (link.kind == LinkKind::Suspect) ++tally.suspect;
        // A suspect link also counts under the kind it was checked as: a suspect resource with
        // status 200 adds one to `suspect` and one to `resources.checked`.
        const LinkKind checkedAs = link.kind == LinkKind::Suspect ? link.suspectOf : link.kind;
        if (checkedAs != LinkKind::Resource && checkedAs != LinkKind::Outbound) continue;
        CheckTally& kind = checkedAs == LinkKind::Resource ? tally.resources : tally.outbound;
        kind.checked += link.status >= 0 ? 1 : 0;  // -1: blocked, stopped or never asked
        kind.broken += link.broken ? 1 : 0;
    }
    return tally;
}

QString LinksCounted(const CrawlFacts& facts, unsigned kinds) {
    const LinkTally tally = TallyLinks(facts);
    QStringList parts;
    const auto part = [&](FailKind kind, int32_t count, const char16_t* name) {
        if ((kinds & kind) != 0 && count > 0)
            parts.append(CountedProblems(QString::fromUtf16(name), count));
    };
    part(FailOnFailed, tally.failed, u"failed");
    part(FailOnResource, tally.resources.broken, u"resource");
    part(FailOnOutbound, tally.outbound.broken, u"outbound");
    part(FailOnSuspect, tally.suspect, u"suspect");
    return JoinedCounts(parts);
}

}  // namespace tarnwick
