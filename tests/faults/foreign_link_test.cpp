// Links that name another scheme or another host are never fetched, and nothing a page holds
// makes the engine read a local file.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "crawl/scope_actions.h"
#include "fault_window.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

// Stands in both the title and the body of the local file, so a list fed from either part would
// show it.
const char kSecret[] = "SECRET-7f3a";

// A set drops order and repeats, so the test compares which targets were asked for and not how
// often.
std::set<std::string> Targets(const TestSite& site) {
    std::set<std::string> targets;
    for (const auto& request : site.Requests()) targets.insert(request.target);
    return targets;
}

TEST(ForeignLinks, OtherSchemesAndOtherHostsAreNeverFetched) {
    QTemporaryDir dir;
    const QString secretFile = dir.filePath(QStringLiteral("http-secret.html"));
    {
        // The inner scope closes the file, which puts its text on disk before the crawl starts.
        QFile secret(secretFile);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write(QByteArray("<html><head><title>") + kSecret + "</title></head><body>" +
                     kSecret + "</body></html>");
    }
    const std::string secretUrl = "file://" + secretFile.toStdString();

    TestSite site({});
    TestSite::Options elsewhere;
    elsewhere.address = "127.0.0.2";
    TestSite other(elsewhere);
    other.SetPage("/ip.html", "<html><body>other host</body></html>");
    const std::string port = std::to_string(site.port());
    site.SetPage(
        "/",
        "<html><head><title>Home</title><base href=\"file:///\"></head><body>"
        "<a href=\"" +
            secretUrl +
            "\">f</a>"
            "<a href=\"file:http-secret.html\">r</a>"
            "<a href=\"ftp://127.0.0.1:" +
            port +
            "/ftp.html\">ftp</a>"
            "<a href=\"javascript:location='/js.html'\">js</a>"
            "<a href=\"data:text/html,&lt;a href=/data.html&gt;\">data</a>"
            "<a href=\"" +
            other.origin() +
            "/ip.html\">ip</a>"
            "<a href=\"http://localhost:" +
            port +
            "/local.html\">local</a>"
            "<frame src=\"file:///etc/hostname\"><iframe src=\"data:text/html;base64,PGI+\">"
            "</iframe><map><area href=\"javascript:void(0)\"></map>"
            "<a href=\"relative.html\">page</a></body></html>");
    site.SetPage("/relative.html", "<html><body>read against the page, not the base</body></html>");

    FaultWindow window;
    window.GoTo(site);
    // Typed by hand, a file URL is queued as it stands and fails at its turn.
    window.screen.txtAddURL.setText(QString::fromStdString(secretUrl));
    AddUrl(window.screen);
    window.CrawlAll();

    EXPECT_EQ(Targets(site), (std::set<std::string>{"/robots.txt", "/", "/relative.html"}));
    EXPECT_TRUE(other.Requests().empty());
    // Other http hosts are listed in page order, and localhost counts as another host although its
    // port is the site's. The ftp, javascript, data and file links leave no entry here.
    EXPECT_EQ(Lines(window.screen.lstOutbound),
              (QStringList{QString::fromStdString(other.origin() + "/ip.html"),
                           QString::fromStdString("http://localhost:" + port + "/local.html")}));
    // The home page links this same URL, yet it stands here once, for the entry typed by hand. Its
    // status is 0 because no HTTP answer was ever received.
    EXPECT_EQ(Lines(window.screen.lstFail), QStringList{QString::fromStdString(secretUrl)});
    EXPECT_EQ(window.spider.FailedStatus(0), 0);
    for (const ListBox* list : {&window.screen.lstSpidered, &window.screen.lstPageTitle,
                                &window.screen.lstDescribe, &window.screen.lstUnspidered})
        EXPECT_FALSE(Lines(*list).join(u' ').contains(QLatin1String(kSecret)));
    EXPECT_FALSE(window.screen.txtHTML.text().contains(QLatin1String(kSecret)));
    window.ExpectListsConsistent();
}

}  // namespace
}  // namespace tarnwick::testing
