/*
 * Runs the crawl as its caller steps it, and answers the caller's questions about the lists and
 * the current page. A step takes the queue's head, has the page read and its links merged, and
 * starts further requests and link checks before it returns. What the crawl knows sits in the
 * state behind crawl_, which the step fills and the getters read, so setting a domain empties them
 * together. Robots.txt reading goes through the small fetch methods here, which the robots reader
 * calls back. A domain has to be set before URLs are queued, since they are ignored without one.
 */
#include "engine/spider/web_spider.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <utility>

#include "common/utf8_text.h"
#include "engine/http/fetch_timings.h"
#include "engine/http/network_reason.h"

namespace tarnwick {

namespace {

// Entry `index` of a list, or nullptr where the list has none, as a list control reads it.
template <typename Item>
const Item* Entry(const std::vector<Item>& items, int32_t index) {
    // The sign is tested before the cast, as -1 would otherwise become a huge unsigned number. The
    // pointer leads into the vector itself, so it is for use at once, before the list grows.
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? &items[static_cast<std::size_t>(index)]
               : nullptr;
}

// Drops needless zeros: 1500 ms gives "1.5" and 2000 ms gives "2".
QString SecondsText(std::chrono::milliseconds span) {
    return QString::number(static_cast<double>(span.count()) / 1000.0);
}

}  // namespace

// The fetcher is built from the member settings_, not from the parameter, which has been moved
// from by then. This relies on settings_ being declared before fetcher_ in the class.
WebSpider::WebSpider(EngineSettings settings)
    : settings_(std::move(settings)), fetcher_(settings_), crawl_(std::make_unique<CrawlState>()) {}

// Requests are cancelled while the fetcher, the crawl state and the check queues still exist, as
// the members are destroyed after this body.
WebSpider::~WebSpider() {
    window_.CancelAll();
    CancelChecks();
}

void WebSpider::SetDomain(const QString& domain) {
    // The checks and pages on their way point into the crawl's hosts and lists.
    window_.Clear();
    CancelChecks();
    // The old lists' last epoch is read before the old state is destroyed by the assignment. The
    // avoid and must-match patterns live in that state too, so those set before this call go with
    // it.
    crawl_ = std::make_unique<CrawlState>(crawl_->lists.LastEpoch());
    crawl_->domain = CrawlDomain::Read(domain, crawl_->domainProblem);
    // A sign-in the window asked for holds for its crawl alone.
    if (settings_.askSignIn) fetcher_.SetSignIn(std::nullopt);
}

void WebSpider::QueueUrl(const QString& url) {
    if (!crawl_->domain) return;
    // A text that is no web address is queued as typed, and fails when its turn comes.
    const std::string typed = url.trimmed().toStdString();
    // A web address is queued in its parsed form, so that different spellings with the same parsed
    // text are one entry. kNoUrl stands for the referrer, as no page named this URL, and is later
    // shown as an empty text.
    const auto parsed = ParseWebUrl(typed);
    crawl_->lists.Enqueue(parsed ? parsed->text : typed, CrawlLists::kNoUrl);
}

void WebSpider::FromCache(int32_t on) { fromCache_ = on != 0; }

void WebSpider::SaveToCache(int32_t on) {
    saveToCache_ = on != 0;
    // Turning saving off also clears the problem, so a folder that cannot be written is not
    // reported while nothing is saved to it.
    cacheProblem_ = saveToCache_ ? cache_.CheckWritable() : QString();
}

void WebSpider::CacheFolder(const QString& path) {
    cache_.SetFolder(path);
    cacheProblem_ = saveToCache_ ? cache_.CheckWritable() : QString();
}

void WebSpider::DropQueries(int32_t on) { dropQueries_ = on != 0; }

QString WebSpider::CrawlNextPage() {
    FetchTimings::Span inEngine(FetchTimings::CallerInEngine);
    FetchTimings::Add(FetchTimings::Pages, 1);
    // Cleared before the queue is looked at, so that a call that finds nothing to crawl leaves no
    // title or URL of the page before.
    crawl_->page = CrawlState::Page();
    // The head is still in the queue here, so it is counted on top of the allowance: with 4
    // allowed, the first 5 entries are looked at. Once the head is taken, the same 4 are counted
    // without the extra one.
    FetchAhead(window_.allowed() + 1, FetchAheadWhile::Stepping);
    const auto head = TakeAdmittedHead();
    if (!head) return {};
    ++crawl_->crawled;
    // The next entry goes on its way while this page is awaited and read, when fewer than 2 x K
    // are unanswered.
    FetchAhead(window_.allowed(), FetchAheadWhile::Awaiting);
    QString text = CrawlPage(*head);
    // Tested after the page's links are merged, since they are what raises the count. With an
    // empty queue the crawl has ended by itself, so no limit is reported.
    if (crawl_->lists.UrlCount() >= settings_.maxKnownUrls && crawl_->lists.QueuedCount() > 0)
        StopAtUrlLimit();
    // The next pages are on their way while the caller handles this one.
    FetchAhead(window_.allowed(), FetchAheadWhile::Stepping);
    // Without a time limit this takes the answers that are there and starts what may start, but
    // does not wait, so link checks do not hold up the page.
    PumpChecks();
    return text;
}

SpiderHost& WebSpider::HostOf(WebUrlView url) {
    SpiderHost& host = crawl_->hosts.Entry(url);
    robots_.ReadNow(url, host);
    return host;
}

// Unlike HostOf this does not wait: the host may come back with its robots.txt still being asked
// for, and its rules must not be judged until that has ended.
SpiderHost& WebSpider::OutsideHostOf(WebUrlView url) {
    SpiderHost& host = crawl_->hosts.Entry(url);
    robots_.ReadOnTheWay(url, host);
    return host;
}

std::optional<Fetched> WebSpider::FetchRobots(const WebUrl& url, const StopQuery& stop) {
    return FetchUnlessStopped(url, FetchRequest::Keep::Any, stop);
}

Fetcher::Ticket WebSpider::StartRobots(const WebUrl& url) {
    return StartFetch(url, FetchRequest::Keep::Any);
}

Fetched WebSpider::AwaitRobots(const WebUrl& url, Fetcher::Ticket ticket) {
    return AwaitFetch(url, ticket);
}

// Looks for the file alone and does not open it, and says no while reading from the cache is off,
// even if the file is there.
bool WebSpider::HoldsRobots(const std::string& url) const {
    return fromCache_ && QFile::exists(cache_.EntryPath(url));
}

// An entry without a host number is parsed from its text, which gives nullopt for typed text that
// is no web address. The others take their host's known parts and skip the parsing.
std::optional<WebUrl> WebSpider::QueuedWebUrl(CrawlLists::UrlId id) const {
    const CrawlLists::HostNumber number = crawl_->lists.Host(id);
    if (number == CrawlLists::kNoHost) return ParseWebUrl(crawl_->lists.Text(id));
    return crawl_->hosts.UrlOn(number, crawl_->lists.Text(id));
}

QString WebSpider::RobotsSentence(const WebUrl& url) {
    const SpiderHost& host = HostOf(url);
    const QString robotsUrl = FromUtf8(host.robotsUrl);
    QString sentence;
    switch (host.robots) {
        case SpiderHost::Robots::Unknown:
        case SpiderHost::Robots::Asking:  // HostOf has read it
            break;
        case SpiderHost::Robots::Found:
            sentence = QStringLiteral("robots.txt found at ") + robotsUrl + QStringLiteral(": ") +
                       QString::number(host.rules.ruleCount()) +
                       (host.rules.ruleCount() == 1 ? QStringLiteral(" rule for ")
                                                    : QStringLiteral(" rules for ")) +
                       (host.rules.forOwnAgent() ? FromUtf8(settings_.robotsAgent)
                                                 : QStringLiteral("all robots"));
            // One rule for all robots and a delay of 1500 ms read "1 rule for all robots, a
            // Crawl-delay of 1.5 s."
            if (host.delay.count() > 0)
                sentence += QStringLiteral(", a Crawl-delay of ") + SecondsText(host.delay) +
                            QStringLiteral(" s");
            sentence += u'.';
            break;
        case SpiderHost::Robots::Missing:
            sentence = QStringLiteral("No robots.txt at ") + robotsUrl + QStringLiteral(" (HTTP ") +
                       QString::number(host.status) +
                       QStringLiteral("): every page may be crawled.");
            break;
        case SpiderHost::Robots::Ignored:
            sentence = QStringLiteral("robots.txt at ") + robotsUrl +
                       QStringLiteral(" is not read in this crawl: every page may be crawled.");
            break;
        case SpiderHost::Robots::Unreadable:
            sentence = QStringLiteral("robots.txt at ") + robotsUrl +
                       QStringLiteral(" could not be read (") +
                       (host.status != 0 ? QStringLiteral("HTTP ") + QString::number(host.status)
                                         : FromUtf8(host.error)) +
                       QStringLiteral("): nothing on ") + FromUtf8(url.Origin()) +
                       QStringLiteral(" is crawled in this crawl.");
            break;
    }
    // An unreadable robots.txt is left out, as its sentence already says that nothing on the host
    // is crawled.
    if (host.robots != SpiderHost::Robots::Unreadable && !host.rules.Allows(url.PathAndQuery()))
        sentence += QStringLiteral(" It disallows ") + FromUtf8(url.text) +
                    QStringLiteral(", which is not fetched.");
    return sentence;
}

// The dereference needs a value: nullopt comes from a stopped robots.txt read alone, so an empty
// stop query must let that read run to its end.
QString WebSpider::EngineText() { return *EngineTextUnlessStopped({}); }

std::optional<QString> WebSpider::EngineTextUnlessStopped(const StopQuery& stop) {
    if (!crawl_->domain)
        return crawl_->domainProblem.isEmpty()
                   ? QStringLiteral(
                         "No domain is set: type the site's host name, like "
                         "www.example.com.")
                   : crawl_->domainProblem;
    const std::size_t queued = crawl_->lists.QueuedCount();
    QString text = QStringLiteral("Domain ") + crawl_->domain->typed() + QStringLiteral(": ") +
                   (queued == 0   ? QStringLiteral("nothing queued.")
                    : queued == 1 ? QStringLiteral("1 URL queued.")
                                  : QString::number(queued) + QStringLiteral(" URLs queued."));
    if (queued > 0) {
        if (const auto head = ParseWebUrl(crawl_->lists.Text(crawl_->lists.Queued(0)))) {
            // A robots.txt not asked for yet is read here, where `stop` can end the wait.
            // RobotsSentence then finds it read; its own call of HostOf takes no stop query.
            if (SpiderHost& host = crawl_->hosts.Entry(*head);
                host.robots == SpiderHost::Robots::Unknown && !robots_.Read(*head, host, stop))
                return std::nullopt;
            text += u' ' + RobotsSentence(*head);
        } else {
            text += QStringLiteral(" \"") + UrlText(crawl_->lists.Queued(0)) +
                    QStringLiteral("\" is not a web address, so it will fail.");
        }
    }
    if (!cacheProblem_.isEmpty()) text += u' ' + cacheProblem_;
    return text;
}

QString WebSpider::UrlText(CrawlLists::UrlId id) const {
    return id == CrawlLists::kNoUrl ? QString() : crawl_->lists.QText(id);
}

int32_t WebSpider::QueuedCount() { return static_cast<int32_t>(crawl_->lists.QueuedCount()); }
int32_t WebSpider::CrawledCount() { return crawl_->crawled; }
int32_t WebSpider::FailedCount() { return static_cast<int32_t>(crawl_->lists.failed().size()); }
int32_t WebSpider::OutboundCount() { return static_cast<int32_t>(crawl_->lists.outbound().size()); }
// File type patterns are counted too, as AvoidFileType adds to the same list; outbound and
// must-match patterns are kept apart and are not.
int32_t WebSpider::AvoidPatternCount() { return static_cast<int32_t>(crawl_->avoid.size()); }

QString WebSpider::QueuedUrl(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= crawl_->lists.QueuedCount()) return {};
    return UrlText(crawl_->lists.Queued(static_cast<std::size_t>(index)));
}

QString WebSpider::FailedUrl(int32_t index) {
    const auto* failure = Entry(crawl_->lists.failed(), index);
    return failure ? UrlText(failure->url) : QString();
}

QString WebSpider::OutboundUrl(int32_t index) {
    const auto* outbound = Entry(crawl_->lists.outbound(), index);
    return outbound ? UrlText(outbound->url) : QString();
}

QString WebSpider::FailedReferrer(int32_t index) {
    const auto* failure = Entry(crawl_->lists.failed(), index);
    return failure ? UrlText(failure->referrer) : QString();
}

QString WebSpider::OutboundReferrer(int32_t index) {
    const auto* outbound = Entry(crawl_->lists.outbound(), index);
    return outbound ? UrlText(outbound->referrer) : QString();
}

// An index outside the list gives 0, so compare it with FailedCount first where that matters.
int32_t WebSpider::FailedStatus(int32_t index) {
    const auto* failure = Entry(crawl_->lists.failed(), index);
    return failure ? failure->status : 0;
}

QString WebSpider::FailedReason(int32_t index) {
    const auto* failure = Entry(crawl_->lists.failed(), index);
    return failure ? crawl_->lists.Reason(failure->reason) : QString();
}

const CrawlFacts* WebSpider::Facts() {
    // Queued before the loop, so that the loop waits for these targets as well.
    QueueAuditTargets();
    // PumpChecks gives true when the hour runs out with requests still on their way, and the loop
    // then waits again. It ends when none is in flight, so this call can block for long.
    while (PumpChecks(std::chrono::steady_clock::now() + std::chrono::hours(1))) {
    }
    return &crawl_->ledger;
}

QString WebSpider::TakeNotice() {
    // Each cache problem is told once, until its text changes. It goes before the URL limit's
    // notice, which stays for a later call and is emptied as it is handed over.
    if (cacheProblem_.isEmpty() || cacheProblem_ == cacheProblemTold_)
        return std::exchange(crawl_->urlLimitNotice, {});
    cacheProblemTold_ = cacheProblem_;
    return cacheProblem_;
}

void WebSpider::StopAtUrlLimit() {
    const QLocale english(QLocale::English);
    const auto number = [&english](std::size_t n) {
        // Groups digits in the English way whatever the system's locale: 50000 becomes "50,000".
        return english.toString(static_cast<qulonglong>(n));
    };
    // Counted before the queue is dropped below, as the notice tells how many URLs were left.
    const std::size_t left = crawl_->lists.QueuedCount();
    crawl_->urlLimitNotice =
        QStringLiteral("the crawl stopped once it knew %1 URLs (its limit: %2); %3 queued %4")
            .arg(number(crawl_->lists.UrlCount()), number(settings_.maxKnownUrls), number(left),
                 left == 1 ? QStringLiteral("URL was not crawled")
                           : QStringLiteral("URLs were not crawled"));
    crawl_->stoppedAtUrlLimit = true;
    window_.CancelAll();
    crawl_->lists.DropAllQueued();
}

void WebSpider::AllowFetchAhead(int32_t pages) { window_.Allow(pages, crawl_->lists); }

std::optional<ListRevision> WebSpider::Revision(SpiderList list) {
    return crawl_->lists.Revision(list);
}

void WebSpider::AvoidUrlPattern(const QString& pattern) { crawl_->avoid.emplace_back(pattern); }
void WebSpider::AvoidFileType(const QString& pattern) {
    crawl_->avoid.emplace_back(pattern, UrlPattern::Against::FileExtension);
}
void WebSpider::AvoidOutboundPattern(const QString& pattern) {
    crawl_->avoidOutbound.emplace_back(pattern);
}
void WebSpider::RequireUrlPattern(const QString& pattern) { crawl_->require.emplace_back(pattern); }

void WebSpider::DropQueued(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= crawl_->lists.QueuedCount()) return;
    // The window goes first, while the index still names this entry; after the queue drops it, the
    // same index would name the next one.
    window_.Drop(crawl_->lists.Queued(static_cast<std::size_t>(index)));
    crawl_->lists.DropQueued(static_cast<std::size_t>(index));
}

void WebSpider::PreparePages(PagePreparer preparer) { preparer_ = std::move(preparer); }
std::shared_ptr<const PageFindings> WebSpider::PreparedPage() { return crawl_->page.prepared; }

// These texts belong to the last page stepped to, and are replaced by the next CrawlNextPage or
// SetDomain.
QString WebSpider::PageUrl() { return crawl_->page.url; }
QString WebSpider::PageTitle() { return crawl_->page.title; }
QString WebSpider::PageKeywords() { return crawl_->page.keywords; }
QString WebSpider::PageDescription() { return crawl_->page.description; }

}  // namespace tarnwick
