// The CI reports of a crawl's problems: the JUnit XML stays well-formed whatever a page holds,
// and the Markdown summary stays short and never lets a text end its cell or become markup.

#include "export/problem_report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

// A problem on a single page, with status 404 whatever its kind, so the tests tell problems apart
// by kind, URL and text alone.
Problem Broken(const QString& kind, const QString& url, const QString& page, const QString& text) {
    return Problem{kind, {}, url, 404, u"404 Not Found"_s, {{page, text}}};
}

// Opened without the Text flag, so the \r\n line ends survive for the Markdown test to split on. A
// file that cannot be opened reads as empty, which then fails the checks on its content.
QString ReadAll(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ProblemReportTest : public ::testing::Test {
protected:
    QString inFolder(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(ProblemReportTest, JunitHoldsASuitePerKindACasePerPageAndAFailurePerProblemWhateverTheText) {
    // Mixes characters that XML must escape with ones XML 1.0 cannot hold at all: two controls,
    // U+FFFE and half a surrogate pair. The last is appended as a QChar because a string literal
    // cannot name it.
    const QString hostile = u"a & b < c > \"d\" 'e' \x01\x1b[2J \uFFFE end"_s + QChar(0xD800);
    CrawlSnapshot now;
    now.domain = u"a.test"_s;
    // Two problems share a page, so they must end up as two failures in one case. The redirect is
    // not among BrokenKinds and must leave no trace.
    now.problems = {Broken(u"failed"_s, u"http://a.test/x?a=1&b=2"_s, u"http://a.test/"_s, hostile),
                    Broken(u"failed"_s, u"http://a.test/y"_s, u"http://a.test/"_s, u"Y"_s),
                    Broken(u"resource"_s, u"http://a.test/i.png"_s, u"http://a.test/p"_s, u"I"_s),
                    Broken(u"redirect"_s, u"http://a.test/r"_s, u"http://a.test/"_s, u"R"_s)};
    const ProblemReport report = MakeProblemReport(now, nullptr, BrokenKinds());
    // The writer returns its error as text, so an empty string means the file was written.
    ASSERT_EQ(WriteJunitReport(report, inFolder(u"j.xml"_s)), QString());

    QXmlStreamReader xml(ReadAll(inFolder(u"j.xml"_s)));
    QStringList seen;
    // atEnd is also true after a parse error, so a malformed report ends this loop quietly. Only
    // the hasError check after it tells the two apart.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = xml.name().toString();
        if (name == u"testsuite")
            seen.append(u"suite "_s + xml.attributes().value(u"name"_s).toString() + u' ' +
                        xml.attributes().value(u"failures"_s).toString());
        if (name == u"testcase")
            seen.append(u"case "_s + xml.attributes().value(u"name"_s).toString());
        if (name == u"failure")
            seen.append(u"failure "_s + xml.readElementText().section(u'\n', -1));
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The dropped U+FFFE leaves its two neighbouring blanks before "end". The outbound suite is
    // there with 0 failures, so a kind without problems is still reported.
    EXPECT_EQ(seen, (QStringList{u"suite Failed links 2"_s, u"case http://a.test/"_s,
                                 u"failure link text: a & b < c > \"d\" 'e' [2J  end"_s,
                                 u"failure link text: Y"_s, u"suite Broken resources 1"_s,
                                 u"case http://a.test/p"_s, u"failure link text: I"_s,
                                 u"suite Broken outbound links 0"_s}));
}

TEST_F(ProblemReportTest, MarkdownEscapesEachTextAndStaysUnder1000LinesSayingHowManyMore) {
    CrawlSnapshot now;
    now.domain = u"a.test"_s;
    now.problems.push_back(Broken(u"failed"_s, u"http://a.test/a|b`c"_s, u"http://a.test/"_s,
                                  u"two\nlines *bold* <b>tag</b> [link](x)"_s));
    // Odd numbers become resources and even ones outbound links, 1500 of each. The last, 2999, is
    // a resource and serves as the one new problem below.
    for (int i = 0; i < 3000; ++i)
        now.problems.push_back(Broken(i % 2 ? u"resource"_s : u"outbound"_s,
                                      u"http://a.test/"_s + QString::number(i), u"http://a.test/"_s,
                                      u"t"_s));
    CrawlChanges changes;
    changes.newProblems = {now.problems.back()};
    const ProblemReport report = MakeProblemReport(now, &changes, BrokenKinds());
    ASSERT_EQ(WriteMarkdownSummary(report, inFolder(u"s.md"_s)), QString());
    const QString text = ReadAll(inFolder(u"s.md"_s));
    const QStringList lines = text.split(u"\r\n"_s);
    EXPECT_LE(lines.size(), 1000);
    // The columns are the kind, its total and how many are new.
    EXPECT_TRUE(lines.contains(u"| Broken resources | 1500 | 1 |"_s))
        << text.left(400).toStdString();
    EXPECT_TRUE(lines.contains(u"| Failed links | 1 | 0 |"_s));
    EXPECT_TRUE(
        text.contains(u"| http://a.test/a\\|b\\`c | 404 | 404 Not Found | http://a.test/ | "
                      u"two lines \\*bold\\* \\<b\\>tag\\</b\\> \\[link\\](x) |"_s));
    // The new problem first, marked; the rest counted.
    EXPECT_TRUE(text.contains(u"| **new** http://a.test/2999 |"_s));
    // Each of the two long kinds lists 50 of its 1500 problems and counts the other 1450. The
    // failed kind has one problem and needs no such line.
    EXPECT_EQ(text.count(u"…and 1450 more"_s), 2);
}

}  // namespace
}  // namespace tarnwick
