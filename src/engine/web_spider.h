#pragma once

// The crawler engine: a polite HTTP spider for one domain behind the Spider interface.
//
// Threads: every member runs on the caller's thread and is synchronous. Fetching runs on the
// Fetcher's workers (libcurl, kept-alive connections, HTTP/2 where offered), which also decode
// and parse each page, so that the caller only merges links.
// Fetch-ahead: while the caller allows it (AllowFetchAhead, "Crawl all"), queue entries within
// that allowance and the first 4 x K (K = inFlight, 1 under a Crawl-delay) are requested, never
// more than K in flight and K more waiting for a worker; their answers are taken in queue order,
// so counts and lists are those of a one-at-a-time crawl, and an entry dropped or shut out by a
// pattern before its turn is cancelled unseen.
// Scope: the avoid and must-match patterns hold for found links when they are queued, when
// they are taken and for every redirect target; the user's own URLs pass them.
// Queue: first in, first out, each URL once per crawl (interned in CrawlLists); redirects are
// followed here, hop by hop, so that each hop is judged by domain, robots.txt and what the crawl
// already knows. robots.txt is read once per scheme, host and port before its first page.
// Cache: one sealed file per fetched URL (PageCache), robots.txt included, so a crawl from the
// cache needs no network at all.
// Facts: beside the lists, what a link checker reports (CrawlLedger, read through Facts()); with
// the settings' switches, resources and outbound links are checked on the same workers.
// Files: web_spider.cpp the members, _crawl.cpp one page, _fetch.cpp fetching, _checks.cpp
// the link checks.

#include <QString>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/crawl_domain.h"
#include "engine/crawl_ledger.h"
#include "engine/crawl_lists.h"
#include "engine/engine_settings.h"
#include "engine/fetcher.h"
#include "engine/page_cache.h"
#include "engine/robots_rules.h"
#include "engine/spider.h"
#include "engine/url_pattern.h"
#include "engine/web_url.h"

namespace tarnwick {

class WebSpider : public Spider {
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
    std::any PreparedPage() override;
    QString TakeNotice() override;
    bool StoppedAtUrlLimit() override { return stoppedAtUrlLimit_; }
    const CrawlFacts* Facts() override;
    const CrawlFacts* FactsSoFar() override { return &ledger_; }
    std::optional<ListRevision> Revision(SpiderList list) override;

private:
    // What robots.txt said for one scheme, host and port, and when it may be asked next.
    struct Host {
        std::string name;
        int port = 0;
        bool https = false;
        CrawlLists::HostNumber number = CrawlLists::kNoHost;
        enum class Robots { Found, Missing, Unreadable, Ignored };
        Robots robots = Robots::Missing;
        RobotsRules rules;
        std::string robotsUrl;
        long status = 0;
        std::string error;
        std::string unreadable;  // why every URL of an Unreadable host fails
        std::chrono::milliseconds delay{0};
        std::chrono::steady_clock::time_point nextRequest{};
    };
    // The values of the page crawled last.
    struct Page {
        QString url;
        QString title;
        QString keywords;
        QString description;
        std::any prepared;
    };

    // The next queue entry that may still be crawled: a found link that a pattern now shuts
    // out is passed over, and with DropQueries a URL stands for itself without its query.
    std::optional<CrawlLists::UrlId> TakeAdmittedHead();
    bool InScope(std::string_view url) const;
    // Follows the redirects of a URL taken from the queue and reads the page where they end.
    QString CrawlPage(CrawlLists::UrlId head);
    // The target of a redirect of `head` when it is to be fetched; otherwise the head is listed
    // as failed or its target as outbound, and nullopt.
    std::optional<WebUrl> FollowRedirect(CrawlLists::UrlId head, const HttpResponse& response,
                                         const std::vector<std::string>& chain, bool own);
    void Fail(CrawlLists::UrlId id, long status, std::string_view reason);
    Host& HostOf(const WebUrl& url);
    // A queue entry's URL, from its host's parts where the entry knows its host.
    std::optional<WebUrl> QueuedWebUrl(CrawlLists::UrlId id) const;
    void ReadRobots(const WebUrl& url, Host& host);
    // Fetching is started and awaited apart, so that pages at the head of the queue can be on
    // their way while the caller works; Fetch does both, or reads the cache.
    // Keep::None is a link's check: no body, redirects followed by the Fetcher.
    Fetcher::Ticket StartFetch(const WebUrl& url, FetchRequest::Keep keep,
                               std::chrono::steady_clock::time_point notBefore = {},
                               FetchRequest::Method method = FetchRequest::Method::Get);
    Fetched AwaitFetch(const WebUrl& url, Fetcher::Ticket ticket);
    Fetched Fetch(const WebUrl& url, FetchRequest::Keep keep);
    // The URL of the queue's head, read once when it came near the head, and the ticket of its
    // page when that is already on its way.
    std::optional<WebUrl> TakeHeadUrl(CrawlLists::UrlId head,
                                      std::optional<Fetcher::Ticket>& ticket);
    Fetched FetchHead(const WebUrl& url, std::optional<Fetcher::Ticket> ticket);
    // A 429 or 503 answer that says when to come back is asked once more then.
    Fetched RetryWhenAsked(const WebUrl& url, Fetched fetched);
    // While a page is awaited, a host under a Crawl-delay sends nothing more: its requests go
    // one at a time.
    // `window` counts queue entries from the head.
    enum class FetchAheadWhile { Stepping, Awaiting };
    void FetchAhead(std::size_t window, FetchAheadWhile when);
    // How far ahead of the head entries may be requested: answers held cost their pages.
    static constexpr std::size_t kAheadPerWorker = 4;
    std::size_t AheadWindow() const;
    void CancelAhead();
    // Forgets what was fetched ahead for `id`; an answer on its way is dropped unread.
    void DropAhead(CrawlLists::UrlId id);
    // Queues the page's links, and gives how many URLs it links to.
    int32_t TakeLinks(const PageRead& page, CrawlLists::UrlId pageId);
    void TakeResources(const PageRead& page, CrawlLists::UrlId pageId);
    void RecordPage(const Fetched& fetched, CrawlLists::UrlId pageId, int32_t depth);
    // Once the crawl knows settings_.maxKnownUrls URLs, its queue is dropped, and that is told.
    void StopAtUrlLimit();

    // Link checks (web_spider_checks.cpp): queued as links are found, started after each page
    // as far as the requests in flight allow, and all awaited when the facts are read.
    struct CheckJob {
        CrawlLists::UrlId url;
        WebUrl web;
        bool outside;
        FetchRequest::Method method = FetchRequest::Method::Head;
        std::optional<Fetcher::Ticket> ticket;
    };
    void QueueCheck(CrawlLists::UrlId url, const WebUrl& web, bool outside);
    // Takes the answers that are there (all of them, waiting, with `Await::All`) and starts
    // what may start.
    enum class Await { None, All };
    void PumpChecks(Await await);
    bool StartCheck(CheckJob& job);
    // True when the check is over; false when it goes on as a GET.
    bool FinishCheck(CheckJob& job, const Fetched& fetched);
    void CancelChecks();
    QString RobotsSentence(const WebUrl& url);
    const QString& UrlText(CrawlLists::UrlId id) const;

    const EngineSettings settings_;
    Fetcher fetcher_;
    PageCache cache_;
    bool fromCache_ = false;
    bool saveToCache_ = false;
    QString cacheProblem_;
    QString cacheProblemTold_;  // the last cache problem given by TakeNotice
    bool stoppedAtUrlLimit_ = false;
    QString urlLimitNotice_;  // until TakeNotice gives it
    bool dropQueries_ = false;
    PagePreparer preparer_;

    std::optional<CrawlDomain> domain_;
    QString domainProblem_;
    CrawlLists lists_;
    int32_t crawled_ = 0;
    std::vector<UrlPattern> avoid_;
    std::vector<UrlPattern> avoidOutbound_;
    std::vector<UrlPattern> require_;
    std::unordered_map<std::string, Host> hosts_;
    std::vector<const Host*> hostByNumber_;  // as CrawlLists numbers the hosts of queue entries
    // The first queue entries: each URL read once, and its page when it is on its way.
    struct Ahead {
        WebUrl url;
        std::optional<Fetcher::Ticket> ticket;
    };
    std::unordered_map<CrawlLists::UrlId, Ahead> ahead_;
    std::size_t aheadAllowed_ = 0;  // pages after the next that may be requested ahead
    CrawlLedger ledger_{lists_};
    std::deque<CheckJob> checksWaiting_;
    std::vector<CheckJob> checksInFlight_;
    std::unordered_map<std::string, int> checksPerOrigin_;  // in flight to each outside origin
    Page page_;
};

}  // namespace tarnwick
