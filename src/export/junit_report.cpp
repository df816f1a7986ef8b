// The problems as JUnit XML, which CI systems show as tests: a test suite per kind, a test case
// per page that holds problems of it, a failure per problem on that page.

#include <QHash>

#include "common/text_file_writer.h"
#include "export/problem_report.h"
#include "export/problem_words.h"

namespace tarnwick {

namespace {

// XML 1.0 allows no control character but tab and the line ends, no U+FFFE or U+FFFF and no
// half of a surrogate pair: they are dropped. In an attribute the line ends and tabs become
// references, which a reader keeps as they were.
QString XmlText(const QString& text, bool attribute) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool pairStart =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pairStart) {
            out += text[i];
            out += text[++i];
            continue;
        }
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF ||
            text[i].isSurrogate())
            continue;
        switch (c) {
            case u'&':
                out += QStringLiteral("&amp;");
                break;
            case u'<':
                out += QStringLiteral("&lt;");
                break;
            case u'>':
                out += QStringLiteral("&gt;");
                break;
            case u'"':
                out += attribute ? QStringLiteral("&quot;") : QStringLiteral("\"");
                break;
            case u'\n':
                out += attribute ? QStringLiteral("&#10;") : QStringLiteral("\n");
                break;
            case u'\r':
                out += attribute ? QStringLiteral("&#13;") : QStringLiteral("&#13;");
                break;
            case u'\t':
                out += attribute ? QStringLiteral("&#9;") : QStringLiteral("\t");
                break;
            default:
                out += text[i];
        }
    }
    return out;
}

QString Attribute(const char* name, const QString& value) {
    return u' ' + QString::fromLatin1(name) + QStringLiteral("=\"") + XmlText(value, true) + u'"';
}

struct PageProblems {
    QString page;
    std::vector<std::pair<const Problem*, QString>> failures;  // with the link's text there
};

// The pages that hold the kind's problems, in the order met; a problem no page links to (a URL
// given on the command line) is its own page.
std::vector<PageProblems> ByPage(const std::vector<const Problem*>& problems) {
    std::vector<PageProblems> pages;
    QHash<QString, std::size_t> at;
    const auto add = [&](const QString& page, const Problem* problem, const QString& text) {
        auto found = at.constFind(page);
        if (found == at.constEnd()) {
            found = at.insert(page, pages.size());
            pages.push_back({page, {}});
        }
        pages[*found].failures.emplace_back(problem, text);
    };
    for (const Problem* problem : problems) {
        if (problem->foundOn.empty()) add(problem->url, problem, QString());
        for (const ProblemSource& source : problem->foundOn) add(source.url, problem, source.text);
    }
    return pages;
}

void WriteProblemFailure(TextFileWriter& file, const ProblemReport& report, const Problem& problem,
                         const QString& text) {
    const QString reason = problem.reason.isEmpty() ? QString() : u' ' + problem.reason;
    const QString known = !report.hasBaseline     ? QString()
                          : report.IsNew(problem) ? QStringLiteral(" (new since the last crawl)")
                                                  : QStringLiteral(" (known since the last crawl)");
    file.Append(QStringLiteral("      <failure") + Attribute("type", problem.kind) +
                Attribute("message", problem.url + QStringLiteral(": ") +
                                         ProblemStatusText(problem) + reason + known) +
                u'>' + XmlText(QStringLiteral("url: ") + problem.url, false));
    file.Append(XmlText(QStringLiteral("status: ") + ProblemStatusText(problem), false));
    file.Append(XmlText(QStringLiteral("reason: ") + problem.reason, false));
    if (!problem.type.isEmpty())
        file.Append(XmlText(QStringLiteral("type: ") + problem.type, false));
    file.Append(XmlText(QStringLiteral("link text: ") + text, false) +
                QStringLiteral("</failure>"));
}

void WriteSuite(TextFileWriter& file, const ProblemReport& report, const QString& kind) {
    const std::vector<const Problem*> problems = ProblemsOfKind(report, kind);
    const std::vector<PageProblems> pages = ByPage(problems);
    std::size_t failures = 0;
    for (const PageProblems& page : pages) failures += page.failures.size();
    file.Append(QStringLiteral("  <testsuite") + Attribute("name", ProblemKindTitle(kind)) +
                Attribute("tests", QString::number(pages.size())) +
                Attribute("failures", QString::number(failures)) +
                Attribute("errors", QStringLiteral("0")) + u'>');
    for (const PageProblems& page : pages) {
        file.Append(QStringLiteral("    <testcase") + Attribute("classname", kind) +
                    Attribute("name", page.page) + u'>');
        for (const auto& [problem, text] : page.failures)
            WriteProblemFailure(file, report, *problem, text);
        file.Append(QStringLiteral("    </testcase>"));
    }
    file.Append(QStringLiteral("  </testsuite>"));
}

}  // namespace

QString WriteJunitReport(const ProblemReport& report, const QString& fileName) {
    TextFileWriter file(fileName, TextEncoding::Utf8);
    file.Append(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    file.Append(QStringLiteral("<testsuites") +
                Attribute("name", QStringLiteral("Tarnwick crawl of ") + report.domain) + u'>');
    for (const QString& kind : report.kinds) WriteSuite(file, report, kind);
    file.Append(QStringLiteral("</testsuites>"));
    const std::optional<WriteFailure> failure = file.Commit();
    return failure ? failure->Message() : QString();
}

}  // namespace tarnwick
