// The HTML report's page: the template filled once, the data embedded so that no text can end
// its script, and a policy that lets exactly the inline style and script run and nothing load.

#include "export/html_report.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>

#include "export/crawl_document.h"
#include "fixed_crawl.h"
#include "support/qt_printers.h"
#include "testing/export/crawl_json.h"
#include "testing/export/html_report_text.h"

namespace tarnwick {
namespace {

TEST(FillTemplate, ReplacesEachKnownNameOnceAndNeverRereadsWhatItPutIn) {
    const QHash<QString, QString> values{{QStringLiteral("title"), QStringLiteral("{{data}}")},
                                         {QStringLiteral("data"), QStringLiteral("[1]")}};
    EXPECT_EQ(FillTemplate(QStringLiteral("<h1>{{title}}</h1>{{data}}{{other}}{{"), values),
              u"<h1>{{data}}</h1>[1]{{other}}{{");
}

class HtmlReportTest : public ::testing::Test {
protected:
    HtmlReportTest() {
        testing::FillFixedScreen(window.screen);
        json = CrawlJson(window.screen, facts, testing::FixedCrawlRun(), JsonLayout::Compact,
                         JsonEscaping::ScriptSafe);
        html = HtmlReportText(QString::fromUtf16(testing::HostileTitle), json);
    }

    // The text of the element that begins with `open`, up to its closing tag.
    QString elementText(const QString& open, const QString& close) const {
        const qsizetype from = html.indexOf(open);
        if (from < 0) return QStringLiteral("<none>");
        const qsizetype start = from + open.size();
        return html.mid(start, html.indexOf(close, start) - start);
    }

    testing::TestScreen window;
    testing::FakeCrawlFacts facts = testing::FixedCrawlFacts();
    QString json;
    QString html;
};

TEST_F(HtmlReportTest, NoTextOfTheCrawlEndsTheDataBlockOrAddsMarkup) {
    // The two scripts of the template and not one more, whatever the pages' titles hold.
    EXPECT_EQ(html.count(QStringLiteral("<script")), 2);
    EXPECT_EQ(html.count(QStringLiteral("</script>")), 2);
    const QString data =
        elementText(QStringLiteral("<script type=\"application/json\" id=\"crawl-data\">"),
                    QStringLiteral("</script>"));
    EXPECT_EQ(data, json);
    QJsonParseError error;
    QJsonDocument::fromJson(data.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(elementText(QStringLiteral("<title>"), QStringLiteral("</title>")),
              u"Say &quot;hi&quot; &lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;");
}

TEST_F(HtmlReportTest, ThePolicyAllowsTheInlineStyleAndScriptByHashAndNoLoad) {
    const QString policy = elementText(
        QStringLiteral("http-equiv=\"Content-Security-Policy\" content=\""), QStringLiteral("\">"));
    const auto hashOf = [](const QString& text) {
        return QStringLiteral("'sha256-") +
               QString::fromLatin1(
                   QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64()) +
               u'\'';
    };
    const QString style = elementText(QStringLiteral("<style>"), QStringLiteral("</style>"));
    const qsizetype dataEnd = html.indexOf(QStringLiteral("</script>")) + 9;
    const QString script = html.mid(dataEnd)
                               .section(QStringLiteral("<script>"), 1)
                               .section(QStringLiteral("</script>"), 0, 0);
    ASSERT_GT(script.size(), 1000);
    EXPECT_TRUE(policy.startsWith(u"default-src 'none'; ")) << policy.toStdString();
    EXPECT_TRUE(policy.contains(QStringLiteral("script-src ") + hashOf(script)))
        << policy.toStdString();
    EXPECT_TRUE(policy.contains(QStringLiteral("style-src ") + hashOf(style)))
        << policy.toStdString();
    EXPECT_FALSE(policy.contains(u"unsafe")) << policy.toStdString();
    EXPECT_FALSE(policy.contains(u"http")) << policy.toStdString();
}

// Outside the crawl's data the page names no address: not a font, an image or a script of
// anywhere. The SVG namespace is a name, not a load.
TEST_F(HtmlReportTest, TheTemplateNamesNoAddressOutsideTheData) {
    QString page = html;
    page.remove(json);
    page.remove(QStringLiteral("'http://www.w3.org/2000/svg'"));
    static const QRegularExpression address(QStringLiteral("https?:|//[a-z0-9-]+\\.[a-z]"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = address.match(page);
    EXPECT_FALSE(match.hasMatch()) << page.mid(match.capturedStart() - 80, 160).toStdString();
    const QString style = elementText(QStringLiteral("<style>"), QStringLiteral("</style>"));
    EXPECT_FALSE(style.contains(u"url(") || style.contains(u"@import"));
}

}  // namespace
}  // namespace tarnwick
