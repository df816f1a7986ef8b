// A site that answers badly, page by page: each fault stays on its own page, which is failed or
// read within the caps, and the crawl goes on with the next page with its lists consistent.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "fault_window.h"
#include "hostile_pages.h"

namespace tarnwick::testing {
namespace {

using testsite::ParseRuleWords;
using testsite::TestSite;

// One row of the table below. The test calls serve to set up the fault, crawls, checks by outcome,
// and calls alsoCheck last on the finished window.
struct FaultCase {
    // Failed means listed as failed with the given status, and Read means recorded.
    // ReadWithoutRecord means the page was shown but is in neither list, and NotFollowed means it
    // was not even requested.
    enum class Outcome { Failed, Read, ReadWithoutRecord, NotFollowed };
    const char* name = "";
    std::function<void(TestSite&)> serve = nullptr;  // sets up the page at `href`, and all it needs
    Outcome outcome = Outcome::Failed;
    // Compared for the outcome Failed alone. The stall and reset rows keep 0, even those that send
    // part of a body first.
    int status = 0;                    // of a failed page
    bool leftEarly = false;            // the engine walks away from an answer that does not end
    bool fillsTheCap = false;          // the page is read up to the body cap, no further
    std::string href = "/fault.html";  // the faulty page, linked from the home page
    std::function<void(FaultWindow&, const TestSite&)> alsoCheck = nullptr;
    int pageLimit = -1;  // a page of many links queues them all: the limit ends the crawl
};

// GoogleTest finds this by argument lookup and prints the row's name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

void Rule(TestSite& site, const std::string& path, const std::string& words) {
    site.SetRule(path, ParseRuleWords(words));
}

QString Origin(const TestSite& site) { return QString::fromStdString(site.origin()); }

const FaultCase kFaults[] = {
    {.name = "StallBeforeTheHeaders",
     .serve = [](TestSite& s) { Rule(s, "/fault.html", "hang"); },
     .outcome = FaultCase::Outcome::Failed,
     .leftEarly = true},
    {.name = "StallMidBody",
     .serve = [](TestSite& s) { Rule(s, "/fault.html", "pad=20000 stall"); },
     .outcome = FaultCase::Outcome::Failed,
     .leftEarly = true},
    {.name = "ResetMidBody",
     .serve = [](TestSite& s) { Rule(s, "/fault.html", "pad=20000 reset"); },
     .outcome = FaultCase::Outcome::Failed},
    {.name = "ServerError",
     .serve = [](TestSite& s) { Rule(s, "/fault.html", "status=500"); },
     .outcome = FaultCase::Outcome::Failed,
     .status = 500},
    {.name = "ServiceUnavailable",
     .serve = [](TestSite& s) { Rule(s, "/fault.html", "status=503"); },
     .outcome = FaultCase::Outcome::Failed,
     .status = 503},
    {.name = "RedirectLoop",
     .serve =
         [](TestSite& s) {
             // The two pages point at each other: /fault.html leads to /fault-2.html and back. The
             // counts of 1 below mean the engine stops when the loop closes, before it asks for
             // the first page again, and the failure carries the redirect's own 302.
             Rule(s, "/fault.html", "location=/fault-2.html");
             Rule(s, "/fault-2.html", "location=/fault.html");
         },
     .outcome = FaultCase::Outcome::Failed,
     .status = 302,
     .alsoCheck =
         [](FaultWindow&, const TestSite& site) {
             EXPECT_EQ(site.RequestCount("/fault.html"), 1);
             EXPECT_EQ(site.RequestCount("/fault-2.html"), 1);
         }},
    {.name = "RedirectToFtp",
     .serve =
         [](TestSite& s) {
             // The ftp address names the site's own port, so an engine that followed it would
             // knock on this server.
             Rule(s, "/fault.html",
                  "location=ftp://127.0.0.1:" + std::to_string(s.port()) + "/ftp");
         },
     .outcome = FaultCase::Outcome::Failed,
     .status = 302,
     .alsoCheck =
         [](FaultWindow& w, const TestSite& site) {
             EXPECT_EQ(site.RequestCount("/ftp"), 0);
             // A refused redirect target is not noted as a link out either.
             EXPECT_EQ(w.spider.OutboundCount(), 0);
         }},
    {.name = "RedirectToFile",
     .serve = [](TestSite& s) { Rule(s, "/fault.html", "location=file:///etc/hostname"); },
     .outcome = FaultCase::Outcome::Failed,
     .status = 302,
     .alsoCheck = [](FaultWindow& w, const TestSite&) { EXPECT_EQ(w.spider.OutboundCount(), 0); }},
    {.name = "FiveGigabyteContentLength",
     .serve =
         [](TestSite& s) {
             // The page never closes its body, and the announced length of 5368709120 is beyond
             // what 32 bits hold. Reading has to stop at the cap of 4 * 1024 * 1024 = 4194304.
             s.SetPage("/fault.html", "<html><head><title>Huge</title></head><body>");
             Rule(s, "/fault.html", "length=5368709120");
         },
     .outcome = FaultCase::Outcome::Read,
     .leftEarly = true,
     .fillsTheCap = true},
    {.name = "GzipBomb",
     .serve =
         [](TestSite& s) {
             s.SetPage("/fault.html", "<html><head><title>Bomb</title></head><body>");
             // 4294967296 is 1024 times the body cap. The check is made on the text shown, so it
             // is the unpacked size that must stop at the cap.
             Rule(s, "/fault.html", "bomb=4294967296");
         },
     .outcome = FaultCase::Outcome::Read,
     .leftEarly = true,
     .fillsTheCap = true},
    {.name = "EndlessChunkedBody",
     .serve =
         [](TestSite& s) {
             s.SetPage("/fault.html", "<html><head><title>Endless</title></head><body>");
             Rule(s, "/fault.html", "endless");
         },
     .outcome = FaultCase::Outcome::Read,
     .leftEarly = true,
     .fillsTheCap = true},
    {.name = "BinaryLabelledHtml",
     .serve = [](TestSite& s) { Rule(s, "/fault.html", "random=65536 type=text/html"); },
     .outcome = FaultCase::Outcome::ReadWithoutRecord},
    {.name = "InvalidUtf8",
     .serve =
         [](TestSite& s) {
             // Holds a byte that cannot occur in UTF-8, lead bytes without their continuation, and
             // an encoded surrogate (ED A0 80).
             s.SetPage("/fault.html", Page("Bad \xFF\xC3( bytes", "caf\xC3 \xED\xA0\x80"));
             Rule(s, "/fault.html", "charset=utf-8");
         },
     .outcome = FaultCase::Outcome::Read,
     .alsoCheck =
         [](FaultWindow& w, const TestSite&) {
             // The home page is record 0, so the faulty page is record 1. FF and the lone C3 each
             // become one U+FFFD, and the bracket after C3 survives as a character of its own.
             EXPECT_EQ(w.screen.lstPageTitle.line(1),
                       QStringLiteral(":: Title=Bad \uFFFD\uFFFD( bytes"));
         }},
    {.name = "NulByte",
     .serve =
         [](TestSite& s) {
             using namespace std::string_literals;
             // The s suffix keeps the length of the literal; as a plain C string the page would
             // end at the N of its title.
             s.SetPage("/fault.html",
                       "<html><head><title>N\0l</title></head><body>before\0after "s +
                           Link("/after-nul.html") + "</body></html>");
         },
     .outcome = FaultCase::Outcome::Read,
     .alsoCheck =
         [](FaultWindow& w, const TestSite& site) {
             // Both the link and the word behind the NUL must be found, so the page is not cut
             // short there.
             EXPECT_EQ(site.RequestCount("/after-nul.html"), 1);
             EXPECT_TRUE(w.screen.lstDescribe.line(1).contains(QStringLiteral("after")))
                 << w.screen.lstDescribe.line(1).toStdString();
         }},
    {.name = "NestedAHundredThousandDeep",
     .serve = [](TestSite& s) { s.SetPage("/fault.html", NestedPage(100'000)); },
     .outcome = FaultCase::Outcome::Read,
     .alsoCheck =
         [](FaultWindow&, const TestSite& site) {
             // The link after all the closing tags has to be followed. Nothing is asserted about
             // the one at the deepest level.
             EXPECT_EQ(site.RequestCount("/after-deep.html"), 1);
         }},
    {.name = "AHundredThousandLinks",
     .serve = [](TestSite& s) { s.SetPage("/fault.html", ManyLinksPage(100'000)); },
     .outcome = FaultCase::Outcome::Read,
     .alsoCheck =
         [](FaultWindow& w, const TestSite& site) {
             // The limit of 2 is spent on the faulty page and /after.html, beyond the home page,
             // which leaves exactly the 100,000 links in the queue.
             EXPECT_EQ(w.screen.lstUnspidered.count(), 100'000);
             EXPECT_EQ(w.screen.txtDoCount.text(), QStringLiteral("100000"));
             // Index 99,999 is the last entry, so the queue keeps the order of the page.
             EXPECT_EQ(w.screen.lstUnspidered.line(99'999),
                       Origin(site) + QStringLiteral("/l/99999"));
         },
     .pageLimit = 2},
    {.name = "AUrlOfAHundredKilobytes",
     .serve = [](TestSite&) {},
     .outcome = FaultCase::Outcome::NotFollowed,
     .href = "/" + std::string(100 * 1024, 'u')},
    {.name = "RobotsTxtOfTenMegabytes",
     .serve =
         [](TestSite& s) {
             // The closing rule disallows /after.html but lies past 10 MiB, far behind the 4 MiB
             // cap. The test still expects /after.html to be recorded, so that rule must have no
             // effect, while the /private/ rule at the top must hold.
             s.SetPage("/robots.txt", LargeRobotsTxt(10 * 1024 * 1024, "/after.html"));
             s.SetPage("/fault.html", Page("Fault", Link("/private/p.html")));
         },
     .outcome = FaultCase::Outcome::Read,
     .alsoCheck =
         [](FaultWindow&, const TestSite& site) {
             EXPECT_EQ(site.RequestCount("/private/p.html"), 0);
             EXPECT_EQ(site.RequestCount("/robots.txt"), 1);
         }},
};

// The site sees a client leave when it next looks at the socket, a moment after the engine
// gave up: waits a bounded while for `expected` such clients.
int LeftEarly(const TestSite& site, const std::string& target, int expected) {
    // At most 500 waits of 10 ms, about five seconds. With `expected` at 0 the loop ends at once.
    for (int wait = 0; wait < 500 && site.LeftEarlyCount(target) < expected; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks again, so a count above `expected` is returned as it is and fails the caller's
    // comparison.
    return site.LeftEarlyCount(target);
}

class HostileSite : public ::testing::TestWithParam<FaultCase> {
protected:
    TestSite site_{{}};
};

TEST_P(HostileSite, ThePageFailsOrIsReadWithinTheCapsAndTheCrawlGoesOn) {
    const FaultCase& fault = GetParam();
    // The faulty link stands first, so a record of /after.html shows that the crawl got past the
    // fault.
    site_.SetPage("/", Page("Home", Link(fault.href) + Link("/after.html")));
    site_.SetPage("/after.html", Page("After"));
    // Called without a test for null, so each row needs a serve, if only an empty one. It runs
    // after the default pages are set.
    fault.serve(site_);
    const QString faultUrl = Origin(site_) + QString::fromStdString(fault.href);
    const QString afterUrl = Origin(site_) + QStringLiteral("/after.html");

    FaultWindow window;
    window.Crawl(site_, fault.pageLimit);

    const QStringList recorded = Lines(window.screen.lstSpidered);
    // The message is cut to 500 characters, since a row may record a URL of 100 KiB.
    EXPECT_TRUE(recorded.contains(afterUrl)) << recorded.join(u' ').left(500).toStdString();
    const QStringList failed = Lines(window.screen.lstFail);
    switch (fault.outcome) {
        case FaultCase::Outcome::Failed:
            // The whole list is compared, so a second failure anywhere in the crawl breaks the row
            // too.
            EXPECT_EQ(failed, QStringList{faultUrl});
            EXPECT_EQ(window.spider.FailedStatus(0), fault.status);
            EXPECT_FALSE(recorded.contains(faultUrl));
            break;
        case FaultCase::Outcome::Read:
            EXPECT_TRUE(recorded.contains(faultUrl));
            EXPECT_FALSE(failed.contains(faultUrl));
            break;
        case FaultCase::Outcome::ReadWithoutRecord:
            EXPECT_FALSE(recorded.contains(faultUrl));
            EXPECT_FALSE(failed.contains(faultUrl));
            // A page that was never shown would give 0 here, because operator[] adds a missing key
            // with that value.
            EXPECT_GT(window.shownSizes[faultUrl], 0);
            break;
        case FaultCase::Outcome::NotFollowed:
            EXPECT_FALSE(recorded.contains(faultUrl));
            EXPECT_FALSE(failed.contains(faultUrl));
            EXPECT_EQ(site_.RequestCount(fault.href), 0);
            break;
    }
    const auto cap = static_cast<qsizetype>(FaultSettings().bodyCap);
    // The size is in characters of the shown text and the cap in bytes, so the exact match suits
    // pages of one byte a character. A page that was not shown counts as 0 and passes the other
    // branch.
    if (fault.fillsTheCap)
        EXPECT_EQ(window.shownSizes[faultUrl], cap);
    else
        EXPECT_LE(window.shownSizes[faultUrl], cap);
    const int leftEarly = fault.leftEarly ? 1 : 0;
    // The site notices a departed client late, so the count is waited for; reading it directly
    // could come too early.
    EXPECT_EQ(LeftEarly(site_, fault.href, leftEarly), leftEarly);
    window.ExpectListsConsistent();
    if (fault.alsoCheck) fault.alsoCheck(window, site_);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Faults, HostileSite, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick::testing
