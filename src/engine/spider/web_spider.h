#pragma once

// The crawler engine: a polite HTTP spider for one domain behind the Spider interface.
//
// Threads: every member runs on the caller's thread and is synchronous. Fetching runs on the
// Fetcher's workers (libcurl, kept-alive connections, HTTP/2 where offered), which also decode
// and parse each page, so that the caller only merges links.
// Fetch-ahead: while the caller allows it (AllowFetchAhead, "Crawl all"), queue entries within
// that allowance and the first 4 x K (K = inFlight, 1 under a Crawl-delay) are requested, never
// more than K in flight, K being read and K more waiting for a worker; their answers are taken in
// queue order, so counts and lists are those of a one-at-a-time crawl, and an entry dropped or
// shut out by a pattern before its turn is cancelled unseen.
// Scope: the avoid and must-match patterns hold for found links when they are queued, when
// they are taken and for every redirect target; the user's own URLs pass them.
// Queue: first in, first out, each URL once per crawl (interned in CrawlLists); redirects are
// followed here, hop by hop, so that each hop is judged by domain, robots.txt and what the crawl
// already knows. robots.txt is read once per scheme, host and port before its first page.
// Cache: one sealed file per fetched URL (PageCache), robots.txt included, so a crawl from the
// cache needs no network at all.
// Facts: beside the lists, what a link checker reports (CrawlLedger, read through Facts()); with
// the settings' switches, resources and outbound links are checked too (LinkChecks): a queue per
// host, every hop of a redirect judged by its host's robots.txt, an outside host's robots.txt
// read on the way like any check, so that no page of the site waits for an outside host.
// State: what a crawl knows is one CrawlState (its hosts a HostTable), replaced whole by
// SetDomain; the entries fetched ahead are a FetchWindow, the link checks a LinkChecker.
// Files: web_spider.cpp the members, _crawl.cpp one page, _fetch.cpp fetching, _checks.cpp the
// link checks, _resources.cpp what they check of the site, _sitemaps.cpp the site's sitemaps,
// _audit_checks.cpp the canonical and hreflang targets the crawl did not read;
// robots.txt is a RobotsReader's.

#include <QString>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audit_targets.h"
#include "engine/html/stylesheet_reader.h"
#include "engine/http/engine_settings.h"
#include "engine/http/fetcher.h"
#include "engine/http/page_cache.h"
#include "engine/link_checks.h"
#include "engine/sitemap_reading.h"
#include "engine/spider.h"
#include "engine/spider/check_queue.h"
#include "engine/spider/crawl_lists.h"
#include "engine/spider/crawl_state.h"
#include "engine/spider/fetch_window.h"
#include "engine/spider/link_checker.h"
#include "engine/spider/robots_reader.h"
#include "engine/spider_abilities.h"
#include "engine/url/robots_rules.h"
#include "engine/url/url_pattern.h"
#include "engine/url/web_url.h"

namespace tarnwick {

class WebSpider : public Spider,
                  public SpiderAbilities,
                  public LinkChecks,
                  public SitemapReading,
                  public AuditTargetChecks,
                  private RobotsReader::Source {
public:
    explicit WebSpider(EngineSettings settings = {});
    ~WebSpider() override;

    void SetDomain(const QString& domain) override;
    // Ignored while no valid domain is set. A text that is no web address is queued as typed
    // and fails at its turn; a URL that robots.txt disallows is taken at its turn, not fetched.
    void QueueUrl(const QString& url) override;
    void FromCache(int32_t on) override;
    void SaveToCache(int32_t on) override;
    void CacheFolder(const QString& path) override;
    void DropQueries(int32_t on) override;
    QString CrawlNextPage() override;
    int32_t QueuedCount() override;
    int32_t CrawledCount() override;
    int32_t FailedCount() override;
    int32_t OutboundCount() override;
    int32_t AvoidPatternCount() override;
    QString QueuedUrl(int32_t index) override;
    QString FailedUrl(int32_t index) override;
    QString OutboundUrl(int32_t index) override;
    void AvoidUrlPattern(const QString& pattern) override;
    void AvoidFileType(const QString& pattern) override;
    void AvoidOutboundPattern(const QString& pattern) override;
    void RequireUrlPattern(const QString& pattern) override;
    // Reads the robots.txt of the queue's head when it has not been read yet, to say what it
    // allows.
    QString EngineText() override;
    std::optional<QString> EngineTextUnlessStopped(const StopQuery& stop) override;
    void DropQueued(int32_t index) override;
    QString PageUrl() override;
    QString PageTitle() override;
    QString PageKeywords() override;
    QString PageDescription() override;
    QString FailedReferrer(int32_t index) override;
    QString OutboundReferrer(int32_t index) override;
    int32_t FailedStatus(int32_t index) override;
    QString FailedReason(int32_t index) override;
    void AllowFetchAhead(int32_t pages) override;
    void PreparePages(PagePreparer preparer) override;
    std::shared_ptr<const PageFindings> PreparedPage() override;
    QString TakeNotice() override;
    bool StoppedAtUrlLimit() override { return crawl_->stoppedAtUrlLimit; }
    const CrawlFacts* Facts() override;
    const CrawlFacts* FactsSoFar() override { return &crawl_->ledger; }
    LinkChecks* Checks() override { return this; }
    ChecksLeft RunChecks(std::chrono::milliseconds most) override;
    void StopChecks() override;
    std::optional<ListRevision> Revision(SpiderList list) override;
    SitemapsRead ReadSitemaps() override;
    std::vector<TargetFacts> CheckedTargets() const override { return crawl_->targets; }

private:
    // The next queue entry that may still be crawled: a found link that a pattern now shuts
    // out is passed over, and with DropQueries a URL stands for itself without its query.
    std::optional<CrawlLists::UrlId> TakeAdmittedHead();
    // What taking a queue entry makes of it, asked again as the entry nears the head, since
    // patterns and the query switch may change meanwhile.
    enum class Admission { Crawl, PassOver, CutQuery };
    Admission AdmissionOf(CrawlLists::UrlId id) const;
    // How an admitted entry's page at `url` is read, by what its host's robots.txt says and
    // what the cache holds: the one verdict that fetching ahead and taking the head both ask.
    enum class Fetching { Network, Cache, Disallowed, HostUnreadable };
    Fetching FetchingOf(const WebUrl& url, const SpiderHost& host) const;
    bool InScope(std::string_view url) const;
    // Follows the redirects of a URL taken from the queue and reads the page where they end.
    QString CrawlPage(CrawlLists::UrlId head);
    // The target of a redirect of `head` when it is to be fetched; otherwise the head is listed
    // as failed or its target as outbound, and nullopt.
    std::optional<WebUrl> FollowRedirect(CrawlLists::UrlId head, const HttpResponse& response,
                                         const std::vector<std::string>& chain, bool own);
    void Fail(CrawlLists::UrlId id, long status, std::string_view reason);
    // The host of `url` with its robots.txt read, waiting for it where it is on its way.
    SpiderHost& HostOf(WebUrlView url);
    // A queue entry's URL, from its host's parts where the entry knows its host.
    std::optional<WebUrl> QueuedWebUrl(CrawlLists::UrlId id) const;

    // An outside host for a check: a new one has its robots.txt read on the way.
    SpiderHost& OutsideHostOf(WebUrlView url);

    // How the robots reader fetches: as pages are, from the cache where it holds them.
    std::optional<Fetched> FetchRobots(const WebUrl& url, const StopQuery& stop) override;
    Fetcher::Ticket StartRobots(const WebUrl& url) override;
    Fetched AwaitRobots(const WebUrl& url, Fetcher::Ticket ticket) override;
    void KeepRobots(const WebUrl& url, const Fetched& fetched) override { Save(url, fetched); }
    bool HoldsRobots(const std::string& url) const override;
    void RobotsKnown(SpiderHost& host) override { OpenChecks(host); }

    // Fetching is started and awaited apart, so that pages at the head of the queue can be on
    // their way while the caller works; Fetch does both, or reads the cache.
    // Keep::None is a link's check: no body.
    Fetcher::Ticket StartFetch(const WebUrl& url, FetchRequest::Keep keep,
                               std::chrono::steady_clock::time_point notBefore = {},
                               FetchRequest::Method method = FetchRequest::Method::Get);
    Fetched AwaitFetch(const WebUrl& url, Fetcher::Ticket ticket);
    // Keeps an answer in the cache when the crawl saves to it.
    void Save(const WebUrl& url, const Fetched& fetched);
    Fetched Fetch(const WebUrl& url, FetchRequest::Keep keep);
    // Fetch, asking `stop` between looks at the answer on its way: nothing once it says yes,
    // the request dropped.
    std::optional<Fetched> FetchUnlessStopped(const WebUrl& url, FetchRequest::Keep keep,
                                              const StopQuery& stop);
    // The URL of the queue's head, read once when it came near the head, and the ticket of its
    // page when that is already on its way.
    std::optional<WebUrl> TakeHeadUrl(CrawlLists::UrlId head,
                                      std::optional<Fetcher::Ticket>& ticket);
    Fetched FetchHead(const WebUrl& url, std::optional<Fetcher::Ticket> ticket);
    // The first 401 of the crawl's own origin in the window asks for a user and password, and
    // the page is asked again with them.
    Fetched SignInWhenAsked(const WebUrl& url, Fetched fetched);
    // While a page is awaited, a host under a Crawl-delay sends nothing more: its requests go
    // one at a time.
    // `window` counts queue entries from the head.
    enum class FetchAheadWhile { Stepping, Awaiting };
    void FetchAhead(std::size_t window, FetchAheadWhile when);
    // Queues the page's links, and gives how many URLs it links to.
    // The links that name a part of a page, for a check of fragments.
    void TakeFragmentLinks(const PageRead& page, CrawlLists::UrlId pageId);
    int32_t TakeLinks(const PageRead& page, CrawlLists::UrlId pageId);

    // Resources (web_spider_resources.cpp): each of the domain's checked once, found on the
    // page or style sheet `foundOn`; a style sheet's check reads it, and what it names is
    // taken in turn.
    void TakeResources(const PageRead& page, CrawlLists::UrlId pageId);
    void TakeStylesheet(CrawlLists::UrlId sheet,
                        const std::vector<StylesheetReference>& references);
    void TakeResource(WebUrlView url, CrawlLists::UrlId foundOn, std::string_view text,
                      ResourceKind kind);
    void RecordPage(const Fetched& fetched, CrawlLists::UrlId pageId, int32_t depth);
    // Once the crawl knows settings_.maxKnownUrls URLs, its queue is dropped, and that is told.
    void StopAtUrlLimit();

    // Link checks (web_spider_checks.cpp): queued as links are found, started after each page
    // as far as the requests in flight allow, and run to their end when the facts are read.
    enum class CheckOf { Outbound, Resource, Stylesheet };
    void QueueCheck(CrawlLists::UrlId url, WebUrlView web, CheckOf of);
    // Ends the check of `url` at once with the check memory's answer, where it has a young one.
    bool RecallCheck(CrawlLists::UrlId url);
    // The host of a check's URL, with its queue of checks.
    SpiderHost& CheckHostOf(WebUrlView url);
    // Lets the checks of an outside host whose robots.txt is known start, within its limit.
    void OpenChecks(SpiderHost& host);
    // Takes the answers that are there and starts what may start; given `until`, waits for
    // answers until then or until no check is left. Whether any is still on its way.
    bool PumpChecks(std::optional<std::chrono::steady_clock::time_point> until = std::nullopt);
    void StartChecks();
    void StartCheck(CheckQueue::HostId queueHost, CheckQueue::Job job);
    void TakeCheckAnswer(CheckQueue::HostId queueHost, CheckQueue::Job job, const Fetched& fetched);
    void FollowCheckRedirect(CheckQueue::Job job, const HttpResponse& response);
    // A check ended without an answer to judge counts by its status alone.
    void EndCheck(const CheckQueue::Job& job, int32_t status, std::string_view reason,
                  std::optional<LinkVerdict> verdict = std::nullopt);
    ChecksLeft CountChecksLeft() const;
    void CancelChecks();
    QString RobotsSentence(const WebUrl& url);

    // Canonical and hreflang targets (web_spider_audit_checks.cpp): queued once, when the
    // checks run after the crawl, as the settings ask.
    void QueueAuditTargets();
    void QueueAuditTarget(const QString& url);
    Fetcher::Ticket StartTargetFetch(const WebUrl& url);
    void TakeTargetAnswer(const CheckQueue::Job& job, const Fetched& fetched);
    void EndTarget(const CheckQueue::Job& job, int32_t status, std::string_view reason);

    // Sitemaps (web_spider_sitemaps.cpp): read from the host where the site was first read.
    struct SitemapWalk;
    std::optional<WebUrl> SiteStart() const;
    void ReadSitemapFile(const WebUrl& url, int level, SitemapFile& file, SitemapWalk& walk);
    // The sitemap at `url` with its redirects on the domain followed, as robots.txt allows;
    // nullopt when it cannot be read, `file` then saying why.
    std::optional<Fetched> FetchSitemap(WebUrl url, SitemapFile& file);
    QString UrlText(CrawlLists::UrlId id) const;

    const EngineSettings settings_;
    Fetcher fetcher_;
    PageCache cache_;
    bool fromCache_ = false;
    bool saveToCache_ = false;
    QString cacheProblem_;
    QString cacheProblemTold_;  // the last cache problem given by TakeNotice
    bool dropQueries_ = false;
    PagePreparer preparer_;
    // Replaced whole by SetDomain.
    std::unique_ptr<CrawlState> crawl_;

    FetchWindow window_{fetcher_, settings_.inFlight};
    LinkChecker checker_;
    RobotsReader robots_{settings_, *this};
};

}  // namespace tarnwick
