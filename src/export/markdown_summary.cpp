// The problems as a Markdown summary short enough for a CI job's page: a table of the kinds,
// then the first problems of each, and how many more there are.

#include "common/text_file_writer.h"
#include "common/text_rules.h"
#include "export/problem_report.h"
#include "export/problem_words.h"

namespace tarnwick {

namespace {

// The rows listed of each kind; with the tables' heads the summary stays far below 1,000 lines
// for any number of kinds the command line can name.
constexpr std::size_t kRowsPerKind = 50;

// A text in a table's cell: on one line, without control characters, and every character that
// Markdown or the HTML it becomes would read (a cell's end, a code span, emphasis, a link, a
// tag) escaped.
QString Cell(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t') {
            out += u' ';
            continue;
        }
        if (IsUnsafeControl(c) || c.unicode() < 0x20) continue;
        if (QStringView(u"\\|`*_[]<>#!~&").contains(c)) out += u'\\';
        out += c;
    }
    return out;
}

QString Row(const QStringList& cells) {
    return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

QString FoundOnText(const Problem& problem) {
    if (problem.foundOn.empty()) return {};
    QString text = Cell(problem.foundOn.front().url);
    if (problem.foundOn.size() > 1)
        text += QStringLiteral(" and %1 more").arg(problem.foundOn.size() - 1);
    return text;
}

void WriteOverview(TextFileWriter& file, const ProblemReport& report) {
    file.Append(QStringLiteral("| Problem | Count |") +
                (report.hasBaseline ? QStringLiteral(" New since the last crawl |") : QString()));
    file.Append(QStringLiteral("|---|---:|") +
                (report.hasBaseline ? QStringLiteral("---:|") : QString()));
    for (const QString& kind : report.kinds) {
        const std::vector<const Problem*> problems = ProblemsOfKind(report, kind);
        const auto fresh = std::count_if(problems.begin(), problems.end(),
                                         [&](const Problem* p) { return report.IsNew(*p); });
        QStringList cells{ProblemKindTitle(kind), QString::number(problems.size())};
        if (report.hasBaseline) cells.append(QString::number(fresh));
        file.Append(Row(cells));
    }
}

void WriteKind(TextFileWriter& file, const ProblemReport& report, const QString& kind) {
    const std::vector<const Problem*> problems = ProblemsOfKind(report, kind);
    if (problems.empty()) return;
    file.Append(QString());
    file.Append(QStringLiteral("### ") + ProblemKindTitle(kind));
    file.Append(QString());
    file.Append(QStringLiteral("| URL | Status | Reason | Found on | Link text |"));
    file.Append(QStringLiteral("|---|---|---|---|---|"));
    const std::size_t listed = std::min(problems.size(), kRowsPerKind);
    for (std::size_t i = 0; i < listed; ++i) {
        const Problem& problem = *problems[i];
        const QString text = problem.foundOn.empty() ? QString() : problem.foundOn.front().text;
        const QString mark =
            report.hasBaseline && report.IsNew(problem) ? QStringLiteral("**new** ") : QString();
        file.Append(Row({mark + Cell(problem.url), ProblemStatusText(problem), Cell(problem.reason),
                         FoundOnText(problem), Cell(text)}));
    }
    if (problems.size() > listed) {
        file.Append(QString());
        file.Append(QStringLiteral("…and %1 more, in the JSON and the JUnit report.")
                        .arg(problems.size() - listed));
    }
}

}  // namespace

QString WriteMarkdownSummary(const ProblemReport& report, const QString& fileName) {
    TextFileWriter file(fileName, TextEncoding::Utf8);
    file.Append(QStringLiteral("## Tarnwick: crawl of ") + Cell(report.domain));
    file.Append(QString());
    WriteOverview(file, report);
    for (const QString& kind : report.kinds) WriteKind(file, report, kind);
    const std::optional<WriteFailure> failure = file.Commit();
    return failure ? failure->Message() : QString();
}

}  // namespace tarnwick
