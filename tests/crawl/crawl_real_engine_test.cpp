// From GoTo to the end of "Crawl all" through the real engine and the project's test site:
// the window's lists and counts must be the site's.

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "crawl/crawl_all.h"
#include "crawl/crawl_one.h"
#include "crawl/go_to.h"
#include "crawl/page_findings.h"
#include "crawl/scope_actions.h"
#include "crawl_fixture.h"
#include "engine/crawl_facts.h"
#include "engine/spider/web_spider.h"
#include "settings/memory_settings_store.h"
#include "testsite/test_site.h"
#include "ui/main_screen.h"

namespace tarnwick::testing {
namespace {

QStringList Lines(const ListBox& list) {
    QStringList lines;
    for (int32_t i = 0; i < list.count(); ++i) lines.append(list.line(i));
    return lines;
}

// The fixture site's unreachable links fail within a second.
EngineSettings GivingUpWithinASecond() {
    // Both limits are needed: one bounds the connecting, the other the whole request, so a server
    // that accepts the connection but never answers is given up as well.
    EngineSettings settings;
    settings.connectTimeout = std::chrono::milliseconds(1000);
    settings.totalTimeout = std::chrono::milliseconds(1000);
    return settings;
}

TEST(CrawlRealEngine, TheWindowShowsTheWholeFixtureSite) {
    testsite::TestSite site{{std::string(TARNWICK_ENGINE_FIXTURES) + "/site", 0, 0}};
    // The screen is built on the spider and the store, so both are declared before it and outlive
    // it.
    WebSpider spider(GivingUpWithinASecond());
    MemorySettingsStore store;
    MainScreen screen(spider, store);
    QStringList problems;
    screen.onProblem = [&problems](const QString& message) { problems.append(message); };
    const QString origin = QString::fromStdString(site.origin());
    // The expected addresses are built from the running site's own origin, so nothing here depends
    // on where it listens.
    const auto url = [&origin](const char* path) { return origin + QString::fromLatin1(path); };

    screen.txtStartUrl.setText(QString::fromStdString(site.domain()));
    ASSERT_EQ(GoTo(screen), EngineOutcome::Done);
    EXPECT_TRUE(screen.chkReady.checked());
    // GoTo only queues the start page; nothing else is known until the first page has been read.
    EXPECT_EQ(Lines(screen.lstUnspidered), QStringList{url("/")});
    ASSERT_EQ(CrawlAll(screen), EngineOutcome::Done);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();

    // Every page that read and has a body, in queue order: not the failed links, the
    // redirects out or back, the non-HTML files, nor the frameset page.
    const QStringList recorded = {
        url("/"),
        url("/about.html"),
        url("/products/index.html"),
        url("/news/"),
        url("/contact.html"),
        url("/new-page.html"),
        url("/private/open.html"),
        url("/team.html"),
        url("/history.html"),
        url("/catalogue/widget.html"),
        url("/catalogue/gadget.html"),
        url("/products/prices.html"),
        url("/news/2024/spring.html"),
        url("/news/2024/summer.html?id=2"),
        url("/news/2024/summer.html?id=3"),
        url("/news/archive.html"),
        url("/people/anna.html"),
        url("/people/ben.html"),
        url("/map.html"),
        url("/areas/north.html"),
        url("/charsets/utf8.html"),
        url("/charsets/latin1.html"),
        url("/charsets/cp1252.html"),
        url("/charsets/sjis.html"),
        url("/news/frame-left.html"),
        url("/news/frame-right.html"),
    };
    // The comparison includes the order, so it also fails when pages that were fetched together
    // are recorded in a different order from the queue's.
    EXPECT_EQ(Lines(screen.lstSpidered), recorded);
    for (const ListBox* list :
         {&screen.lstPageTitle, &screen.lstPageData, &screen.lstDescribe, &screen.lstMapXml})
        EXPECT_EQ(list->count(), recorded.size()) << list->name().toStdString();
    EXPECT_EQ(screen.txtDidCount.text(), QString::number(recorded.size()));
    // The engine counts 36 crawled addresses against the 26 recorded above. The other 10 are
    // addresses it took from the queue that gave no page record.
    EXPECT_EQ(spider.CrawledCount(), 36);

    EXPECT_EQ(Lines(screen.lstFail),
              (QStringList{url("/missing.html"), url("/loop-a.html"), url("/error.html"),
                           url("/news/gone.html"), url("/people/carl.html")}));
    EXPECT_EQ(screen.txtFailCount.text(), QStringLiteral("5"));
    EXPECT_EQ(Lines(screen.lstOutbound),
              (QStringList{QStringLiteral("http://www.example.org/"),
                           QStringLiteral("https://partner.example.org/about?ref=tw"),
                           QStringLiteral("http://social.example.net/harbour"),
                           QStringLiteral("http://partner.example.org/welcome")}));
    EXPECT_EQ(screen.txtOutCount.text(), QStringLiteral("4"));
    EXPECT_EQ(screen.lstUnspidered.count(), 0);
    EXPECT_EQ(screen.txtDoCount.text(), QStringLiteral("0"));
    EXPECT_FALSE(screen.chkReady.checked());
    EXPECT_FALSE(screen.chkReading.checked());

    // The look-up of one link that the tooltips use tells what the facts of every link tell.
    const CrawlFacts* facts = spider.Facts();
    // An assertion rather than an expectation, because the pointer is dereferenced right below.
    ASSERT_NE(facts, nullptr);
    int32_t looked = 0;
    for (int32_t i = 0; i < facts->LinkFactCount(); ++i) {
        const LinkFacts link = facts->LinkFactAt(i);
        // Only failed and outbound links are compared, the two kinds whose lists were checked
        // above.
        if (link.kind != LinkKind::Failed && link.kind != LinkKind::Outbound) continue;
        ++looked;
        // At most 3 sources are asked for, while count gives the full number: a link found on 5
        // pages yields count 5 and 3 entries, one found on 2 pages yields 2 and 2.
        const LinkSourceSample sample = spider.FactsSoFar()->LinkSources(link.kind, link.url, 3);
        EXPECT_EQ(sample.count, static_cast<int32_t>(link.foundOn.size()))
            << link.url.toStdString();
        // This must stop the test when it fails, since the loop below indexes foundOn by the
        // sample's size.
        ASSERT_EQ(sample.first.size(), std::min<std::size_t>(3, link.foundOn.size()))
            << link.url.toStdString();
        for (std::size_t k = 0; k < sample.first.size(); ++k) {
            EXPECT_EQ(sample.first[k].url, link.foundOn[k].url) << link.url.toStdString();
            EXPECT_EQ(sample.first[k].text, link.foundOn[k].text) << link.url.toStdString();
        }
    }
    // The 5 failed and 4 outbound links make 9. Without this check the loop could skip every link
    // and the test would still pass.
    EXPECT_EQ(looked, 9);
}

// The real engine with its revisions hidden, so that every refill copies the lists whole.
class WholeCopies : public Spider, public SpiderAbilities {
public:
    // The engine is borrowed, not owned, and must outlive this wrapper. The overrides below pass
    // their calls on unchanged, with Revision as the exception, so a difference between two
    // windows can only come from how the lists were refilled.
    explicit WholeCopies(WebSpider& engine) : engine_(engine) {}

    void SetDomain(const QString& domain) override { engine_.SetDomain(domain); }
    void QueueUrl(const QString& url) override { engine_.QueueUrl(url); }
    void FromCache(int32_t on) override { engine_.FromCache(on); }
    void SaveToCache(int32_t on) override { engine_.SaveToCache(on); }
    void CacheFolder(const QString& path) override { engine_.CacheFolder(path); }
    void DropQueries(int32_t on) override { engine_.DropQueries(on); }
    QString CrawlNextPage() override { return engine_.CrawlNextPage(); }
    int32_t QueuedCount() override { return engine_.QueuedCount(); }
    int32_t CrawledCount() override { return engine_.CrawledCount(); }
    int32_t FailedCount() override { return engine_.FailedCount(); }
    int32_t OutboundCount() override { return engine_.OutboundCount(); }
    int32_t AvoidPatternCount() override { return engine_.AvoidPatternCount(); }
    QString QueuedUrl(int32_t index) override { return engine_.QueuedUrl(index); }
    QString FailedUrl(int32_t index) override { return engine_.FailedUrl(index); }
    QString OutboundUrl(int32_t index) override { return engine_.OutboundUrl(index); }
    void AvoidUrlPattern(const QString& pattern) override { engine_.AvoidUrlPattern(pattern); }
    void AvoidFileType(const QString& pattern) override { engine_.AvoidFileType(pattern); }
    void AvoidOutboundPattern(const QString& pattern) override {
        engine_.AvoidOutboundPattern(pattern);
    }
    void RequireUrlPattern(const QString& pattern) override { engine_.RequireUrlPattern(pattern); }
    QString EngineText() override { return engine_.EngineText(); }
    void DropQueued(int32_t index) override { engine_.DropQueued(index); }
    QString PageUrl() override { return engine_.PageUrl(); }
    QString PageTitle() override { return engine_.PageTitle(); }
    QString PageKeywords() override { return engine_.PageKeywords(); }
    QString PageDescription() override { return engine_.PageDescription(); }
    QString FailedReferrer(int32_t index) override { return engine_.FailedReferrer(index); }
    QString OutboundReferrer(int32_t index) override { return engine_.OutboundReferrer(index); }
    int32_t FailedStatus(int32_t index) override { return engine_.FailedStatus(index); }
    QString FailedReason(int32_t index) override { return engine_.FailedReason(index); }
    void AllowFetchAhead(int32_t pages) override { engine_.AllowFetchAhead(pages); }
    const CrawlFacts* Facts() override { return engine_.Facts(); }
    const CrawlFacts* FactsSoFar() override { return engine_.FactsSoFar(); }
    LinkChecks* Checks() override { return engine_.Checks(); }
    QString TakeNotice() override { return engine_.TakeNotice(); }
    bool StoppedAtUrlLimit() override { return engine_.StoppedAtUrlLimit(); }
    std::optional<QString> EngineTextUnlessStopped(const StopQuery& stop) override {
        return engine_.EngineTextUnlessStopped(stop);
    }
    // With no revision to compare, a caller cannot tell which part of a list is new and has to
    // read all of it.
    std::optional<ListRevision> Revision(SpiderList) override { return std::nullopt; }

private:
    WebSpider& engine_;
};

// The window after every page step of two crawls of the fixture site, with a skip, halt texts
// and a second GoTo in between.
QStringList StepPictures(const testsite::TestSite& site, bool revisions) {
    EngineSettings settings;
    settings.connectTimeout = std::chrono::milliseconds(1000);
    settings.totalTimeout = std::chrono::milliseconds(1000);
    WebSpider engine(settings);
    WholeCopies hidden(engine);
    MemorySettingsStore store;
    // The cast gives both branches of the conditional the common type Spider&; WebSpider and
    // WholeCopies are otherwise unrelated to each other. Both objects exist in either case, but
    // the screen talks to just one of them.
    MainScreen screen(revisions ? static_cast<Spider&>(engine) : hidden, store);
    screen.txtStartUrl.setText(QString::fromStdString(site.domain()));

    QStringList pictures;
    // The second crawl runs on the same engine and window, so its GoTo meets lists already filled
    // by the first. This covers the case where what was remembered of the old lists no longer fits
    // the new ones.
    for (int crawl = 0; crawl < 2; ++crawl) {
        GoTo(screen);
        pictures.append(WindowState(screen));
        // The step ends the crawl by unchecking chkReady when nothing is queued; 60 is only a cap
        // against a crawl that does not end.
        for (int step = 0; step < 60 && screen.chkReady.checked(); ++step) {
            // Steps count from 0, so these skips come before the fifth and the tenth page. The
            // first removes the second queued line and the other the top one, so lines vanish both
            // inside the list and at its front.
            if (step == 4 || step == 9) {
                screen.lstUnspidered.setSelectedIndex(step == 4 ? 1 : 0);
                Skip(screen);
            }
            // The halt texts are set partway through, when the lists already hold lines, and the
            // link text changes once more at step 12. A refill that reads only the new lines must
            // still come to the same HaltCrawl as one that reads them all, and the picture taken
            // after the step includes that flag.
            if (step == 6) screen.txtSearchLink.setText(QStringLiteral("news"));
            if (step == 12) screen.txtSearchLink.setText(QStringLiteral("people"));
            if (step == 14) screen.txtSearchOut.setText(QStringLiteral("example.org"));
            CrawlOne(screen);
            pictures.append(WindowState(screen));
            screen.HaltCrawl = false;  // so that each step shows whether its own refill matched
        }
        // Cleared so that the second GoTo and its first steps run without halt texts, just as in
        // the first crawl.
        screen.txtSearchLink.setText(QString());
        screen.txtSearchOut.setText(QString());
    }
    return pictures;
}

TEST(CrawlRealEngine, RefillsByRevisionShowWhatWholeCopiesShow) {
    // Both runs use one site object, so its addresses are the same in both and the pictures can be
    // compared as plain text.
    testsite::TestSite site{{std::string(TARNWICK_ENGINE_FIXTURES) + "/site", 0, 0}};
    const QStringList expected = StepPictures(site, false);
    const QStringList actual = StepPictures(site, true);
    // Two crawls of the site, each to its empty queue.
    ASSERT_GT(expected.size(), 60);
    // Checked before the loop, which uses one index for both lists. A differing size would mean
    // that the two crawls took a different number of steps.
    ASSERT_EQ(actual.size(), expected.size());
    // The index is printed on a mismatch and leads to the step: 0 is the window after the first
    // GoTo, 1 the window after the first page.
    for (qsizetype i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << i;
}

// The keyword audit's, the search's and the summary's lines of a crawl of the site to its empty
// queue, by "Crawl all" (the workers audit and search) or page by page with "Crawl 1".
QStringList AuditAndSearchLines(testsite::TestSite& site, bool crawlAll) {
    WebSpider spider(GivingUpWithinASecond());
    MemorySettingsStore store;
    MainScreen screen(spider, store);
    screen.txtStartUrl.setText(QString::fromStdString(site.domain()));
    // A failed GoTo gives an empty result, which the caller's check for more than 20 lines turns
    // into a failure instead of two equal empty lists.
    if (GoTo(screen) != EngineOutcome::Done) return {};
    screen.chkKeyMatch.setChecked(true);
    screen.txtSearch.setText(QStringLiteral("tide"));
    // "Crawl all" may spread the work over the workers, while single steps do it within the step.
    // The 500 is a cap for the case that the queue does not run empty.
    if (crawlAll)
        CrawlAll(screen);
    else
        for (int step = 0; step < 500 && spider.QueuedCount() > 0; ++step) CrawlOne(screen);
    // The three lists are joined in a fixed order, so one comparison covers their contents as well
    // as the order of their lines.
    return Lines(screen.lstProblem) + Lines(screen.lstFound) + Lines(screen.lstDescribe);
}

TEST(CrawlRealEngine, TheWorkersAuditAndSearchShowWhatTheStepFinds) {
    testsite::TestSite site{{std::string(TARNWICK_ENGINE_FIXTURES) + "/site", 0, 0}};
    const QStringList inStep = AuditAndSearchLines(site, false);
    const QStringList onWorkers = AuditAndSearchLines(site, true);
    ASSERT_GT(inStep.size(), 20);
    // Makes sure the search really found its word; otherwise two crawls that both found nothing
    // would agree.
    EXPECT_TRUE(inStep.filter(QStringLiteral("tide in ")).size() > 0);
    EXPECT_EQ(onWorkers, inStep);
}

// What the page step shows of a page is found on the worker that read it, and comes with that
// page; without a preparer, nothing comes.
TEST(CrawlRealEngine, APagesFindingsComeWithItFromTheWorkerThatReadIt) {
    testsite::TestSite site{{}};
    site.SetPage("/", "<html><body><a href=p1.html>p</a></body></html>");
    site.SetPage("/p1.html", "<html><body>p1</body></html>");
    EngineSettings settings;
    // Two requests may be under way at once, which lets p1 be fetched before the second
    // CrawlNextPage asks for it.
    settings.inFlight = 2;
    WebSpider spider(settings);
    const QString domain = QString::fromStdString(site.domain());
    // Kept as a lambda because the crawl is started twice: once for the run with a preparer and
    // once, further down, for the run without.
    const auto start = [&] {
        spider.SetDomain(domain);
        spider.QueueUrl(QStringLiteral("http://") + domain + u'/');
    };
    start();
    const auto caller = std::this_thread::get_id();
    // Atomic because the preparer below writes it on a worker while the test's own thread reads it
    // at the end.
    std::atomic<bool> onTheCaller{false};
    spider.PreparePages([&](const QString& text, const QString& keywords) {
        if (std::this_thread::get_id() == caller) onTheCaller = true;
        return std::make_shared<const PageFindings>(FindPageFindings({text, keywords, {}}));
    });
    spider.AllowFetchAhead(100);
    // "/", and then p1, which went ahead.
    for (int step = 0; step < 2; ++step) {
        const QString text = spider.CrawlNextPage();
        // The findings belong to the page that CrawlNextPage has just returned, so they are
        // fetched after it and before the next call.
        const std::shared_ptr<const PageFindings> found = spider.PreparedPage();
        ASSERT_NE(found, nullptr) << step;
        // The findings carry the text they were made from. Comparing it with the returned text
        // shows that those of "/" and p1 were not mixed up, although p1 was read ahead.
        EXPECT_EQ(found->madeFor.text, text);
        EXPECT_TRUE(found->split.has_value());
    }
    EXPECT_FALSE(onTheCaller);
    // An empty function takes the preparer away again, so the crawl started next has nothing to
    // prepare its pages with.
    spider.PreparePages({});
    start();
    spider.CrawlNextPage();
    EXPECT_EQ(spider.PreparedPage(), nullptr);
}

// The pages a crawl asked the site for, once the engine is gone and none can be on its way.
QStringList PageRequests(std::unique_ptr<WebSpider> spider, testsite::TestSite& site) {
    // The engine goes first, so that it can send nothing more; then the site stops, and its list
    // of requests is final. The caller's screen still refers to the engine destroyed here, so this
    // call has to be the last use of the crawl in a test.
    spider.reset();
    site.Stop();
    QStringList targets;
    // The request for /robots.txt is left out, because the engine makes it on its own account and
    // not for a queued page.
    for (const auto& request : site.Requests())
        if (request.target != "/robots.txt") targets.append(QString::fromStdString(request.target));
    targets.sort();  // pages in flight together arrive in any order
    return targets;
}

class FetchAheadByCommand : public ::testing::Test {
protected:
    void SetUp() override {
        std::string home = "<html><body>";
        // Twenty links give the engine plenty to fetch ahead, so a request too many would show.
        // Only the home page is set on the site, so the linked pages fail when read; the tests
        // look at which ones were requested, not at their content.
        for (int i = 1; i <= 20; ++i) home += "<a href=\"p" + std::to_string(i) + ".html\">p</a>";
        site_.SetPage("/", home + "</body></html>");
        screen_.txtStartUrl.setText(QString::fromStdString(site_.domain()));
        ASSERT_EQ(GoTo(screen_), EngineOutcome::Done);
    }

    testsite::TestSite site_{{}};
    // The order of these members matters: screen_ is initialised from *spider_ and store_, so both
    // must be declared before it.
    std::unique_ptr<WebSpider> spider_ = std::make_unique<WebSpider>();
    MemorySettingsStore store_;
    MainScreen screen_{*spider_, store_};
};

TEST_F(FetchAheadByCommand, CrawlAllRequestsNoPageBeyondTheLimit) {
    screen_.txtPageLimit.setText(QStringLiteral("2"));
    screen_.chkLimit.setChecked(true);
    ASSERT_EQ(CrawlAll(screen_), EngineOutcome::Done);
    // A limit of 2 lets the crawl take two pages beyond the home page, 3 in all, while p3 to p20
    // stay unrequested.
    EXPECT_EQ(spider_->CrawledCount(), 3);
    EXPECT_EQ(
        PageRequests(std::move(spider_), site_),
        (QStringList{QStringLiteral("/"), QStringLiteral("/p1.html"), QStringLiteral("/p2.html")}));
}

TEST_F(FetchAheadByCommand, ASkipBetweenTwoCrawlOneKeepsAUrlFromEverBeingRequested) {
    CrawlOne(screen_);
    // After the home page the queue holds p1 to p20, so index 0 is p1. Skipping it makes p2 the
    // page that the next step reads.
    screen_.lstUnspidered.setSelectedIndex(0);
    Skip(screen_);
    CrawlOne(screen_);
    EXPECT_EQ(Lines(screen_.lstFail),
              QStringList{QString::fromStdString(site_.origin()) + QStringLiteral("/p2.html")});
    // The request log is the real proof: had the first step fetched ahead, /p1.html would be in it
    // even though the window never showed the page.
    EXPECT_EQ(PageRequests(std::move(spider_), site_),
              (QStringList{QStringLiteral("/"), QStringLiteral("/p2.html")}));
}

}  // namespace
}  // namespace tarnwick::testing
