/*
 * Crawls one domain page by page: a call for the next page takes the queue's head, asks
 * robots.txt, follows redirects hop by hop and merges the links of the page it ends on back into
 * the queue. The domain has to be set first, because setting it wipes the queue, lists, patterns
 * and hosts, and URLs are ignored without one. Lists, ledger and fetch-ahead share the URL ids
 * that CrawlLists hands out, so a request on its way has to be dropped before its queue entry
 * goes. The rest reads results by index, where a bad index gives an empty value.
 */
#include "engine/web_spider.h"

#include <algorithm>
#include <utility>

#include "engine/network_reason.h"

namespace tarnwick {

namespace {

// RFC 9309 asks crawlers to follow at least five redirects for robots.txt.
constexpr int kRobotsRedirects = 5;

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Entry `index` of a list, or nullptr where the list has none, as a list control reads it.
template <typename Item>
const Item* Entry(const std::vector<Item>& items, int32_t index) {
    // The sign is tested before the cast, which would turn -1 into a huge index. The pointer is
    // good until the list next changes.
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? &items[static_cast<std::size_t>(index)]
               : nullptr;
}

// Whole seconds come out without decimals: 1500 ms gives "1.5" and 2000 ms gives "2".
QString SecondsText(std::chrono::milliseconds span) {
    return QString::number(static_cast<double>(span.count()) / 1000.0);
}

}  // namespace

// The Fetcher is built from the member, not from the parameter, which has been moved from by then.
// This relies on settings_ being declared before fetcher_.
WebSpider::WebSpider(EngineSettings settings)
    : settings_(std::move(settings)), fetcher_(settings_) {}

// Requests are given up while the Fetcher and the lists they refer to still exist.
WebSpider::~WebSpider() {
    CancelAhead();
    CancelChecks();
}

// Starts a new crawl. Patterns are wiped too, so they have to be set after the domain; the cache
// and query switches keep their values. Requests are cancelled first, because ahead_ is keyed by
// URL ids that mean nothing once the lists are cleared. hosts_ and hostByNumber_ have to be
// cleared together, as the second points into the first. When the text is no valid domain, domain_
// stays empty and EngineText tells the problem.
void WebSpider::SetDomain(const QString& domain) {
    CancelAhead();
    CancelChecks();
    ledger_.Clear();
    lists_.Clear();
    crawled_ = 0;
    avoid_.clear();
    avoidOutbound_.clear();
    require_.clear();
    hosts_.clear();
    hostByNumber_.clear();
    page_ = Page();
    aheadAllowed_ = 0;
    domain_ = CrawlDomain::Read(domain, domainProblem_);
}

void WebSpider::QueueUrl(const QString& url) {
    if (!domain_) return;
    // A text that is no web address is queued as typed, and fails when its turn comes.
    const std::string typed = url.trimmed().toStdString();
    const auto parsed = ParseWebUrl(typed);
    // kNoUrl as referrer marks the URL as the user's own, which is what later lets it pass the
    // patterns. Neither the domain nor robots.txt is asked here.
    lists_.Enqueue(parsed ? parsed->text : typed, CrawlLists::kNoUrl);
}

void WebSpider::FromCache(int32_t on) { fromCache_ = on != 0; }

// The folder is checked here and again in CacheFolder, so the two can be called in either order.
// Switching saving off clears the problem.
void WebSpider::SaveToCache(int32_t on) {
    saveToCache_ = on != 0;
    cacheProblem_ = saveToCache_ ? cache_.CheckWritable() : QString();
}

void WebSpider::CacheFolder(const QString& path) {
    cache_.SetFolder(path);
    cacheProblem_ = saveToCache_ ? cache_.CheckWritable() : QString();
}

void WebSpider::DropQueries(int32_t on) { dropQueries_ = on != 0; }

// Gives the text of the next page, or an empty string when the queue has run out or the page could
// not be read; the failed list tells why an entry failed.
QString WebSpider::CrawlNextPage() {
    page_ = Page();
    // One more than the allowance, since the head itself is still in the queue: an allowance of 3
    // covers the head and the three entries after it. Once the head is taken, the same three are
    // covered by the plain allowance.
    FetchAhead(aheadAllowed_ + 1, FetchAheadWhile::Stepping);
    const auto head = TakeAdmittedHead();
    if (!head) return {};
    // Counts entries taken, so those that then fail or that robots.txt disallows are included.
    ++crawled_;
    // The entry that has just come into the first K goes on its way while this page is awaited
    // and read; the Fetcher's K workers hold what is in flight at once to K.
    FetchAhead(aheadAllowed_, FetchAheadWhile::Awaiting);
    QString text = CrawlPage(*head);
    // The next pages are on their way while the caller handles this one.
    FetchAhead(aheadAllowed_, FetchAheadWhile::Stepping);
    PumpChecks(Await::None);
    return text;
}

bool WebSpider::InScope(std::string_view url) const {
    return !AnyMatches(avoid_, url) && (require_.empty() || AnyMatches(require_, url));
}

// Loops until an entry passes, so one call may use up several queue entries. Patterns are asked
// again here because they may have been added after a link was queued.
std::optional<CrawlLists::UrlId> WebSpider::TakeAdmittedHead() {
    while (const auto head = lists_.TakeHead()) {
        const CrawlLists::UrlId referrer = lists_.Referrer(*head);
        if (referrer != CrawlLists::kNoUrl && !InScope(lists_.Text(*head))) {
            DropAhead(*head);
            continue;
        }
        if (!dropQueries_) return head;
        const auto url = ParseWebUrl(lists_.Text(*head));
        if (!url || url->text.find('?') == std::string::npos) return head;
        // Queued before the switch, or by hand: the URL without its query, unless already known.
        DropAhead(*head);
        // The request dropped above was for the URL with its query. The shortened URL keeps the
        // referrer, so a user's own URL stays one: /a?x=1 is crawled as /a, or passed over when /a
        // is already known.
        if (const auto cut = lists_.MarkKnown(url->WithoutQuery().text, referrer)) return cut;
    }
    return std::nullopt;
}

void WebSpider::Fail(CrawlLists::UrlId id, long status, std::string_view reason) {
    lists_.AddFailed(id, static_cast<int>(status), reason);
}

// Ends in one of three ways: the page's text, a failure on the head, or an empty result without a
// failure, as for a disallowed URL, an outbound target or a target already known.
QString WebSpider::CrawlPage(CrawlLists::UrlId head) {
    // Stands for the page until a fetch succeeds, so after a failure PageUrl still names the URL
    // that was queued.
    page_.url = UrlText(head);
    std::optional<Fetcher::Ticket> ticket;
    auto url = TakeHeadUrl(head, ticket);
    if (!url) {
        Fail(head, 0, "not a web address");
        return {};
    }
    const bool own = lists_.Referrer(head) == CrawlLists::kNoUrl;
    // HostOf may have to fetch robots.txt at this point, and the caller waits for it. A host that
    // cannot be read makes the head a failure, while a plain disallow leaves no entry in the
    // failed list.
    if (const Host& host = HostOf(*url);
        host.robots == Host::Robots::Unreadable || !host.rules.Allows(url->PathAndQuery())) {
        // The page may have been requested ahead; its answer is not wanted any more.
        if (ticket) fetcher_.Cancel(*ticket);
        if (host.robots == Host::Robots::Unreadable) Fail(head, host.status, host.unreadable);
        return {};
    }

    // The URLs visited so far, the current one last. FollowRedirect finds loops in it and takes
    // its size as the number of redirects asked for.
    std::vector<std::string> chain{url->text};
    for (int hop = 0;; ++hop) {
        // The ticket belongs to the head's own URL, so it is handed over on the first hop alone;
        // later hops are fetched afresh.
        const Fetched fetched =
            RetryWhenAsked(*url, hop == 0 ? FetchHead(*url, std::exchange(ticket, std::nullopt))
                                          : Fetch(*url, FetchRequest::Keep::Html));
        const HttpResponse& response = fetched.response;
        // Status 0 means that no HTTP answer came, and the reason is then the transport's error
        // instead of a status text.
        if (response.status == 0 || response.status >= 400) {
            Fail(head, response.status,
                 response.status == 0 ? response.error : StatusText(response.status));
            return {};
        }
        if (response.status >= 300 && response.status < 400) {
            auto target = FollowRedirect(head, response, chain, own);
            if (!target) return {};
            chain.push_back(target->text);
            url = std::move(target);
            continue;
        }
        // From here the page goes by its final URL: when /old redirects to /new, title, links and
        // facts are filed under /new. It takes the depth of the head, so redirects add none.
        const CrawlLists::UrlId pageId = lists_.Intern(url->text);
        page_.url = UrlText(pageId);
        RecordPage(fetched, pageId, ledger_.Depth(head));
        // The answer was a success but held no page to read. Its facts are recorded all the same.
        if (!fetched.page) return {};
        page_.title = fetched.page->title;
        page_.keywords = fetched.page->keywords;
        page_.description = fetched.page->description;
        return fetched.page->text;
    }
}

// Each target is judged as a link of the page would be: the domain, the patterns (which the
// redirects of the user's own URLs pass, as those URLs do), robots.txt, and what is known.
std::optional<WebUrl> WebSpider::FollowRedirect(CrawlLists::UrlId head,
                                                const HttpResponse& response,
                                                const std::vector<std::string>& chain, bool own) {
    const auto fail = [&](std::string_view reason) -> std::optional<WebUrl> {
        Fail(head, response.status, reason);
        return std::nullopt;
    };
    if (response.location.empty()) return fail("redirect without a Location");
    auto target = ParseWebUrl(response.location);
    if (!target) return fail("redirect to a URL that is not http or https");
    // The query goes before the loop test, so with DropQueries a redirect from /a to /a?x=1 counts
    // as a loop.
    if (dropQueries_) target = target->WithoutQuery();
    const CrawlLists::UrlId targetId = lists_.Intern(target->text);
    // Recorded before the target is judged, so that the ledger also shows redirects that are then
    // refused.
    ledger_.AddRedirect(lists_.Intern(chain.back()), static_cast<int32_t>(response.status),
                        targetId);
    // Tested before the limit, so that a loop is reported as one even where the limit is reached
    // too.
    if (std::find(chain.begin(), chain.end(), target->text) != chain.end())
        return fail("redirect loop");
    // With a limit of 2, the chain holds 1, 2 and 3 URLs at the first, second and third redirect,
    // and the third is refused. A negative setting counts as 0, which refuses the first one; cast
    // directly, it would become a huge limit.
    if (chain.size() > static_cast<std::size_t>(std::max(0, settings_.maxRedirects)))
        return fail("too many redirects");
    if (!domain_->Contains(*target)) {
        // Listed as found on the page that linked to the redirecting URL.
        const CrawlLists::UrlId referrer = lists_.Referrer(head);
        if (referrer != CrawlLists::kNoUrl) ledger_.AddSource(targetId, referrer, {});
        if (!AnyMatches(avoidOutbound_, target->text) && lists_.AddOutbound(targetId, referrer) &&
            settings_.checkOutbound)
            QueueCheck(targetId, *target, true);
        return std::nullopt;
    }
    if (!own && !InScope(target->text)) return fail("redirect out of scope");
    const Host& host = HostOf(*target);
    if (host.robots == Host::Robots::Unreadable)
        return fail("redirect to " + target->Origin() +
                    ", which cannot be read: " + host.unreadable);
    if (!host.rules.Allows(target->PathAndQuery()))
        return fail("redirect to a page that robots.txt disallows");
    // A page that the crawl already knows is not crawled twice.
    if (!lists_.MarkKnown(target->text, CrawlLists::kNoUrl)) return std::nullopt;
    return target;
}

void WebSpider::RecordPage(const Fetched& fetched, CrawlLists::UrlId pageId, int32_t depth) {
    // Has to come before TakeLinks, which reads this depth back to set that of the links.
    ledger_.SetDepth(pageId, depth);
    const HttpResponse& response = fetched.response;
    PageFacts facts;
    facts.status = static_cast<int32_t>(response.status);
    facts.depth = depth;
    facts.responseMs = response.responseMs;
    facts.bytes = response.bytes;
    facts.contentType = FromUtf8(response.contentType);
    // Holds for an answer without a parsed page, such as another content type; the page's own
    // value replaces it below.
    facts.hasBody = false;
    if (const auto& page = fetched.page) {
        facts.linksOut = TakeLinks(*page, pageId);
        TakeResources(*page, pageId);
        facts.title = page->title;
        facts.keywords = page->keywords;
        facts.description = page->description;
        facts.noindex = page->noindex;
        facts.hasBody = page->hasBody;
        facts.canonical = FromUtf8(page->canonical);
    }
    ledger_.AddPage(pageId, facts);
}

// Sorts each link into outbound, failed, blocked or queued. The source is recorded before any of
// these tests, so links to known, avoided or outside URLs are in the ledger too.
int32_t WebSpider::TakeLinks(const PageRead& page, CrawlLists::UrlId pageId) {
    const int32_t depth = ledger_.Depth(pageId) + 1;
    // Counts the links for which the ledger takes a new source, not every link element on the
    // page.
    int32_t linksOut = 0;
    // Most links stay on the page's own host: it is looked up once for them all.
    const Host* last = nullptr;
    std::optional<WebUrl> cut;
    for (std::size_t i = 0; i < page.links.size(); ++i) {
        const WebUrl& found = page.links[i];
        // The reference points into `cut`, which the next turn of the loop overwrites, so it must
        // not be kept.
        const WebUrl& link = dropQueries_ ? cut.emplace(found.WithoutQuery()) : found;
        const CrawlLists::UrlId id = lists_.Intern(link.text);
        if (ledger_.AddSource(id, pageId, page.linkTexts[i])) ++linksOut;
        if (!domain_->Contains(link)) {
            if (!AnyMatches(avoidOutbound_, link.text) && lists_.AddOutbound(id, pageId) &&
                settings_.checkOutbound)
                QueueCheck(id, link, true);
            continue;
        }
        // Comes before the host lookup, so that robots.txt is not fetched for a host whose links
        // are all unwanted. A link out of scope is not marked as known, so it is judged anew when
        // another page links to it.
        if (lists_.Known(id) || !InScope(link.text)) continue;
        // Scheme and port count as well as the name, since http and https on one name have
        // separate robots.txt rules. The pointer outlives later insertions, because an
        // unordered_map does not move its elements.
        const bool sameHost = last != nullptr && last->port == link.port &&
                              last->https == link.https && last->name == link.host;
        const Host& host = sameHost ? *last : HostOf(link);
        last = &host;
        if (host.robots == Host::Robots::Unreadable) {
            // Each URL of a host that cannot be read is listed once, with the host's reason.
            if (lists_.MarkKnown(id, pageId)) Fail(id, host.status, host.unreadable);
        } else if (!host.rules.Allows(link.PathAndQuery())) {
            ledger_.AddBlocked(id);
        } else if (lists_.Enqueue(id, pageId, host.number)) {
            // Set once, when the URL enters the queue: a page at depth 2 gives its new links depth
            // 3, and later pages that link to them do not change it.
            ledger_.SetDepth(id, depth);
        }
    }
    // These references could not be read as URLs, so they are noted for the report and not queued.
    for (const MalformedLink& bad : page.malformed) {
        const CrawlLists::UrlId id = lists_.Intern(bad.reference);
        ledger_.AddSource(id, pageId, bad.text);
        ledger_.AddMalformed(id, bad.reason);
    }
    return linksOut;
}

// Takes resources on the crawled domain alone. They are checked, not crawled, and keep their query
// even with DropQueries.
void WebSpider::TakeResources(const PageRead& page, CrawlLists::UrlId pageId) {
    if (!settings_.checkResources) return;
    for (const PageLink& resource : page.resources) {
        if (!domain_->Contains(resource.url)) continue;
        const CrawlLists::UrlId id = lists_.Intern(resource.url.text);
        ledger_.AddSource(id, pageId, resource.text);
        const Host& host = HostOf(resource.url);
        if (host.robots != Host::Robots::Unreadable &&
            !host.rules.Allows(resource.url.PathAndQuery())) {
            ledger_.AddBlocked(id);
        } else if (ledger_.AddResource(id)) {
            // A host without a readable robots.txt gets no request: its own status and reason
            // stand as the result of the check.
            if (host.robots == Host::Robots::Unreadable)
                ledger_.SetCheck(id, static_cast<int32_t>(host.status), host.unreadable);
            else
                QueueCheck(id, resource.url, false);
        }
    }
}

// The first call for an origin reads its robots.txt and may wait for the network; later calls are
// a lookup. The reference stays valid until SetDomain clears the hosts.
WebSpider::Host& WebSpider::HostOf(const WebUrl& url) {
    const auto [entry, inserted] = hosts_.try_emplace(url.Origin());
    Host& host = entry->second;
    if (inserted) {
        host.name = url.host;
        host.port = url.port;
        host.https = url.https;
        // The number is the host's place in hostByNumber_, so it has to be taken before the push:
        // the first host gets 0.
        host.number = static_cast<CrawlLists::HostNumber>(hostByNumber_.size());
        hostByNumber_.push_back(&host);
        ReadRobots(url, host);
    }
    return host;
}

// A link queued by TakeLinks carries its host's number, so its URL is put together from the stored
// parts without parsing the text again. Other entries are parsed, which can fail for a text typed
// by the user.
std::optional<WebUrl> WebSpider::QueuedWebUrl(CrawlLists::UrlId id) const {
    const CrawlLists::HostNumber number = lists_.Host(id);
    if (number == CrawlLists::kNoHost) return ParseWebUrl(lists_.Text(id));
    const Host& host = *hostByNumber_[number];
    return WebUrl{std::string(lists_.Text(id)), host.name, host.port, host.https};
}

// Leaves the host with rules on every path: the parsed ones, all allowed, or all disallowed.
// robotsUrl keeps the first address, even when the rules were found after a redirect.
void WebSpider::ReadRobots(const WebUrl& url, Host& host) {
    auto at = ParseWebUrl(url.Origin() + "/robots.txt");
    if (at) host.robotsUrl = at->text;
    if (!settings_.honourRobots) {
        host.robots = Host::Robots::Ignored;
        host.rules = RobotsRules::AllowAll();
        return;
    }
    // Hop 0 is the first request, so five redirects make at most six requests. A Location that is
    // no web address empties `at` and ends the loop.
    for (int hop = 0; at && hop <= kRobotsRedirects; ++hop) {
        const Fetched fetched = Fetch(*at, FetchRequest::Keep::Any);
        const HttpResponse& response = fetched.response;
        host.status = response.status;
        host.error = response.error;
        if (IsSuccess(response.status)) {
            host.robots = Host::Robots::Found;
            host.rules = RobotsRules::Parse(response.body, settings_.robotsAgent);
            // The smaller value is picked while both are still doubles, so an enormous delay
            // cannot overflow the cast. With a maximum of 5000 ms, a Crawl-delay of 10 becomes
            // 5000 ms and one of 2 becomes 2000 ms.
            if (const auto seconds = host.rules.crawlDelaySeconds())
                host.delay = std::chrono::milliseconds(static_cast<long>(std::min(
                    *seconds * 1000.0, static_cast<double>(settings_.maxCrawlDelay.count()))));
            return;
        }
        // No answer or a server error does not show that crawling is allowed, so the whole host is
        // shut for this crawl.
        if (response.status == 0 || response.status >= 500) {
            host.robots = Host::Robots::Unreadable;
            host.unreadable = response.status == 0
                                  ? response.error
                                  : "robots.txt answered " + StatusText(response.status);
            host.rules = RobotsRules::DisallowAll();
            return;
        }
        if (!IsRedirect(response)) break;
        at = ParseWebUrl(response.location);
    }
    // A 4xx, or a redirect that leads nowhere: as if there were no robots.txt.
    host.robots = Host::Robots::Missing;
    host.rules = RobotsRules::AllowAll();
}

QString WebSpider::RobotsSentence(const WebUrl& url) {
    const Host& host = HostOf(url);
    const QString robotsUrl = FromUtf8(host.robotsUrl);
    QString sentence;
    switch (host.robots) {
        case Host::Robots::Found:
            sentence = QStringLiteral("robots.txt found at ") + robotsUrl + QStringLiteral(": ") +
                       QString::number(host.rules.ruleCount()) +
                       (host.rules.ruleCount() == 1 ? QStringLiteral(" rule for ")
                                                    : QStringLiteral(" rules for ")) +
                       (host.rules.forOwnAgent() ? FromUtf8(settings_.robotsAgent)
                                                 : QStringLiteral("all robots"));
            if (host.delay.count() > 0)
                sentence += QStringLiteral(", a Crawl-delay of ") + SecondsText(host.delay) +
                            QStringLiteral(" s");
            sentence += u'.';
            break;
        case Host::Robots::Missing:
            sentence = QStringLiteral("No robots.txt at ") + robotsUrl + QStringLiteral(" (HTTP ") +
                       QString::number(host.status) +
                       QStringLiteral("): every page may be crawled.");
            break;
        case Host::Robots::Ignored:
            sentence = QStringLiteral("robots.txt at ") + robotsUrl +
                       QStringLiteral(" is not read in this crawl: every page may be crawled.");
            break;
        case Host::Robots::Unreadable:
            sentence = QStringLiteral("robots.txt at ") + robotsUrl +
                       QStringLiteral(" could not be read (") +
                       (host.status != 0 ? QStringLiteral("HTTP ") + QString::number(host.status)
                                         : FromUtf8(host.error)) +
                       QStringLiteral("): nothing on ") + FromUtf8(url.Origin()) +
                       QStringLiteral(" is crawled in this crawl.");
            break;
    }
    // Left out for an unreadable host, whose sentence already says that nothing there is crawled.
    if (host.robots != Host::Robots::Unreadable && !host.rules.Allows(url.PathAndQuery()))
        sentence += QStringLiteral(" It disallows ") + FromUtf8(url.text) +
                    QStringLiteral(", which is not fetched.");
    return sentence;
}

// Describes the queue's head as it stands, without taking it. A pattern may still pass over a
// found link when its turn comes.
QString WebSpider::EngineText() {
    if (!domain_)
        return domainProblem_.isEmpty() ? QStringLiteral(
                                              "No domain is set: type the site's host name, like "
                                              "www.example.com.")
                                        : domainProblem_;
    const std::size_t queued = lists_.QueuedCount();
    QString text = QStringLiteral("Domain ") + domain_->typed() + QStringLiteral(": ") +
                   (queued == 0   ? QStringLiteral("nothing queued.")
                    : queued == 1 ? QStringLiteral("1 URL queued.")
                                  : QString::number(queued) + QStringLiteral(" URLs queued."));
    if (queued > 0) {
        if (const auto head = ParseWebUrl(lists_.Text(lists_.Queued(0))))
            text += u' ' + RobotsSentence(*head);
        else
            text += QStringLiteral(" \"") + UrlText(lists_.Queued(0)) +
                    QStringLiteral("\" is not a web address, so it will fail.");
    }
    if (!cacheProblem_.isEmpty()) text += u' ' + cacheProblem_;
    return text;
}

// Returns a reference, so the empty text has to outlive the call. It is what a user's own URL
// shows as its referrer.
const QString& WebSpider::UrlText(CrawlLists::UrlId id) const {
    static const QString none;
    return id == CrawlLists::kNoUrl ? none : lists_.QText(id);
}

int32_t WebSpider::QueuedCount() { return static_cast<int32_t>(lists_.QueuedCount()); }
int32_t WebSpider::CrawledCount() { return crawled_; }
int32_t WebSpider::FailedCount() { return static_cast<int32_t>(lists_.failed().size()); }
int32_t WebSpider::OutboundCount() { return static_cast<int32_t>(lists_.outbound().size()); }
int32_t WebSpider::AvoidPatternCount() { return static_cast<int32_t>(avoid_.size()); }

QString WebSpider::QueuedUrl(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lists_.QueuedCount()) return {};
    return UrlText(lists_.Queued(static_cast<std::size_t>(index)));
}

QString WebSpider::FailedUrl(int32_t index) {
    const auto* failure = Entry(lists_.failed(), index);
    return failure ? UrlText(failure->url) : QString();
}

QString WebSpider::OutboundUrl(int32_t index) {
    const auto* outbound = Entry(lists_.outbound(), index);
    return outbound ? UrlText(outbound->url) : QString();
}

QString WebSpider::FailedReferrer(int32_t index) {
    const auto* failure = Entry(lists_.failed(), index);
    return failure ? UrlText(failure->referrer) : QString();
}

QString WebSpider::OutboundReferrer(int32_t index) {
    const auto* outbound = Entry(lists_.outbound(), index);
    return outbound ? UrlText(outbound->referrer) : QString();
}

int32_t WebSpider::FailedStatus(int32_t index) {
    const auto* failure = Entry(lists_.failed(), index);
    return failure ? failure->status : 0;
}

QString WebSpider::FailedReason(int32_t index) {
    const auto* failure = Entry(lists_.failed(), index);
    return failure ? lists_.Reason(failure->reason) : QString();
}

// Waits for the link checks still open, so it can take long. The pointer is to the live ledger,
// not to a copy, and later pages change what it shows.
const CrawlFacts* WebSpider::Facts() {
    PumpChecks(Await::All);
    return &ledger_;
}

// Gives a problem once. The same text is not told again, even if it went away in between, until a
// different one has been told.
QString WebSpider::TakeNotice() {
    if (cacheProblem_.isEmpty() || cacheProblem_ == cacheProblemTold_) return {};
    cacheProblemTold_ = cacheProblem_;
    return cacheProblem_;
}

void WebSpider::AllowFetchAhead(int32_t pages) {
    aheadAllowed_ = static_cast<std::size_t>(std::max(0, pages));
    // What went ahead beyond the new allowance is dropped; the next head may stay on its way.
    // Entries only go ahead among the first K, and only move towards the head.
    const std::size_t within =
        std::min(lists_.QueuedCount(), static_cast<std::size_t>(std::max(1, settings_.inFlight)));
    for (std::size_t i = aheadAllowed_ + 1; i < within; ++i) {
        const auto ahead = ahead_.find(lists_.Queued(i));
        if (ahead == ahead_.end()) continue;
        if (ahead->second.ticket) fetcher_.Cancel(*ahead->second.ticket);
        // The entry stays in ahead_ with its parsed URL; without a ticket, the page is no longer
        // taken to be on its way.
        ahead->second.ticket.reset();
    }
}

std::optional<ListRevision> WebSpider::Revision(SpiderList list) { return lists_.Revision(list); }

// Also holds for links already queued, since TakeAdmittedHead asks the patterns again at their
// turn.
void WebSpider::AvoidUrlPattern(const QString& pattern) { avoid_.emplace_back(pattern); }
void WebSpider::AvoidFileType(const QString& pattern) {
    avoid_.emplace_back(pattern, UrlPattern::Against::FileExtension);
}
// An avoided outbound URL is neither listed nor checked, though the ledger still records where it
// was linked.
void WebSpider::AvoidOutboundPattern(const QString& pattern) {
    avoidOutbound_.emplace_back(pattern);
}
void WebSpider::RequireUrlPattern(const QString& pattern) { require_.emplace_back(pattern); }

void WebSpider::DropQueued(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lists_.QueuedCount()) return;
    // Has to come first: once the list has dropped the entry, the same index names the one after
    // it and the wrong request would be cancelled.
    DropAhead(lists_.Queued(static_cast<std::size_t>(index)));
    lists_.DropQueued(static_cast<std::size_t>(index));
}

// These four describe the entry taken by the last CrawlNextPage, and are empty when it found none.
// After a failure the URL is set but the other three are empty.
QString WebSpider::PageUrl() { return page_.url; }
QString WebSpider::PageTitle() { return page_.title; }
QString WebSpider::PageKeywords() { return page_.keywords; }
QString WebSpider::PageDescription() { return page_.description; }

}  // namespace tarnwick
