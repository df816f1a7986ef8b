// How the engine fetches: from the cache, or started and awaited apart on the Fetcher, so that
// the pages at the head of the queue are on their way while the caller works.

#include <algorithm>
#include <exception>

#include "engine/http/fetch_timings.h"
#include "engine/spider/web_spider.h"

namespace tarnwick {

namespace {

// How long a stoppable wait waits between two questions to its caller: well within the time a
// key press takes to feel answered.
constexpr std::chrono::milliseconds kStopLook{50};

// Reads a fetched HTML page; on the fetching worker, or at once for a page from the cache. The
// body goes on the thread that made it, unless the cache is to keep it.
void ReadFetchedPage(const WebUrl& url, Fetched& fetched, const Spider::PagePreparer& prepare,
                     bool keepBody) {
    HttpResponse& response = fetched.response;
    if (!IsSuccess(response.status) || !IsHtmlType(response.contentType)) return;
    if (keepBody) {
        fetched.page = ReadPage(url, response.contentType, response.body);
    } else {
        fetched.page = ReadPageFreeingBody(url, response.contentType, response.body);
        fetched.bodyFreed = true;
    }
    if (!prepare) return;
    // What could not be prepared is made again in the page step.
    try {
        fetched.page->prepared = prepare(fetched.page->text, fetched.page->keywords);
    } catch (const std::exception&) {
        fetched.page->prepared.reset();
    }
}

// Reads a fetched style sheet on the fetching worker; its body is not needed afterwards.
void ReadFetchedStylesheet(const WebUrl& url, Fetched& fetched) {
    HttpResponse& response = fetched.response;
    if (!IsSuccess(response.status)) return;
    fetched.stylesheet = ReadStylesheet(url, response.contentType, response.body);
    std::string().swap(response.body);
}

}  // namespace

Fetcher::Ticket WebSpider::StartFetch(const WebUrl& url, FetchRequest::Keep keep,
                                      std::chrono::steady_clock::time_point notBefore,
                                      FetchRequest::Method method) {
    FetchRequest request;
    request.notBefore = notBefore;
    request.url = url.text;
    request.keep = keep;
    request.method = method;
    if (crawl_->domain && !crawl_->domain->Contains(url))
        request.lane = FetchRequest::Lane::Outside;
    request.ownOrigin = crawl_->domain && crawl_->domain->IsOwnOrigin(url);
    request.bodyCap = keep == FetchRequest::Keep::Html || keep == FetchRequest::Keep::Css
                          ? settings_.bodyCap
                          : settings_.robotsCap;
    if (keep == FetchRequest::Keep::Html)
        request.finish = [url, prepare = preparer_, keepBody = saveToCache_](Fetched& fetched) {
            ReadFetchedPage(url, fetched, prepare, keepBody);
        };
    if (keep == FetchRequest::Keep::Css)
        request.finish = [url](Fetched& fetched) { ReadFetchedStylesheet(url, fetched); };
    request.notBefore =
        crawl_->hosts.Pace(url, request.notBefore, settings_.hostDelay, settings_.hostRate);
    return fetcher_.Start(std::move(request));
}

Fetched WebSpider::AwaitFetch(const WebUrl& url, Fetcher::Ticket ticket) {
    Fetched fetched = fetcher_.Wait(ticket);
    Save(url, fetched);
    return fetched;
}

void WebSpider::Save(const WebUrl& url, const Fetched& fetched) {
    // A page fetched ahead before the cache was switched on is not kept.
    if (saveToCache_ && !fetched.bodyFreed && cacheProblem_.isEmpty() &&
        fetched.response.status != 0)
        cacheProblem_ = cache_.Write(url.text, fetched.response);
}

Fetched WebSpider::Fetch(const WebUrl& url, FetchRequest::Keep keep) {
    return *FetchUnlessStopped(url, keep, {});
}

std::optional<Fetched> WebSpider::FetchUnlessStopped(const WebUrl& url, FetchRequest::Keep keep,
                                                     const StopQuery& stop) {
    if (fromCache_) {
        if (auto cached = cache_.Read(url.text)) {
            Fetched fetched{std::move(*cached), std::nullopt, {}};
            if (keep == FetchRequest::Keep::Html) ReadFetchedPage(url, fetched, preparer_, false);
            return fetched;
        }
    }
    const Fetcher::Ticket ticket = StartFetch(url, keep);
    if (!stop) return AwaitFetch(url, ticket);
    // Bounded by the request's own timeouts, after which its answer is a network failure.
    for (;;) {
        if (auto fetched =
                fetcher_.WaitUntil(ticket, std::chrono::steady_clock::now() + kStopLook)) {
            Save(url, *fetched);
            return fetched;
        }
        if (stop()) {
            fetcher_.Cancel(ticket);
            return std::nullopt;
        }
    }
}

std::optional<WebUrl> WebSpider::TakeHeadUrl(CrawlLists::UrlId head,
                                             std::optional<Fetcher::Ticket>& ticket) {
    auto entry = window_.Take(head);
    if (!entry) return QueuedWebUrl(head);
    ticket = entry->ticket;
    return std::move(entry->url);
}

Fetched WebSpider::FetchHead(const WebUrl& url, std::optional<Fetcher::Ticket> ticket) {
    if (!ticket) return Fetch(url, FetchRequest::Keep::Html);
    if (FetchTimings::On()) fetcher_.NoteHead(*ticket);
    FetchTimings::Span waits(FetchTimings::CallerWaits);
    // While the head is awaited, each answer that comes makes room for the next entry, so the
    // workers do not idle behind a slow head.
    if (window_.allowed() > 0) {
        std::uint64_t answers = fetcher_.Answers();
        while (!fetcher_.WaitOrNews(*ticket, answers))
            FetchAhead(window_.allowed(), FetchAheadWhile::Awaiting);
    }
    return AwaitFetch(url, *ticket);
}

Fetched WebSpider::SignInWhenAsked(const WebUrl& url, Fetched fetched) {
    if (fetched.response.status != 401 || !settings_.askSignIn || crawl_->signInAsked ||
        !crawl_->domain->IsOwnOrigin(url))
        return fetched;
    crawl_->signInAsked = true;
    std::optional<SignIn> signIn = settings_.askSignIn(url.Origin());
    if (!signIn) return fetched;
    fetcher_.SetSignIn(std::move(signIn));
    // What went ahead went without the sign-in.
    window_.CancelAll();
    return Fetch(url, FetchRequest::Keep::Html);
}

// Requests the pages of the first queue entries (within window_.Size() and `window`) that a
// one-at-a-time crawl is about to fetch: those whose robots.txt is known and allows them, that
// the patterns still let in, that keep their URL and that the cache does not hold. The K
// workers keep a host at K requests in flight, and each may read one answer while its next is
// on the wire; K more wait for them, so that a worker done with one page finds the next without
// waiting for this thread to wake it.
// Each entry's URL is read once, when it first comes into the window.
void WebSpider::FetchAhead(std::size_t window, FetchAheadWhile when) {
    window = std::min({window, crawl_->lists.QueuedCount(), window_.Size()});
    const std::size_t most = 3 * static_cast<std::size_t>(std::max(1, settings_.inFlight));
    const std::size_t unanswered = fetcher_.PagesUnanswered();
    std::size_t room = unanswered < most ? most - unanswered : 0;
    for (std::size_t i = 0; i < window && room > 0; ++i) {
        const CrawlLists::UrlId id = crawl_->lists.Queued(i);
        FetchWindow::Entry* entry = window_.Find(id);
        if (entry != nullptr && entry->ticket) continue;
        // A URL cut to its path is another page, fetched when its turn comes.
        if (AdmissionOf(id) != Admission::Crawl) continue;
        if (entry == nullptr) {
            auto url = QueuedWebUrl(id);
            if (!url) continue;
            entry = &window_.Add(id, std::move(*url));
        }
        const SpiderHost* host = crawl_->hosts.Find(entry->url);
        if (host == nullptr) continue;
        // Under a Crawl-delay only the head goes ahead, so requests keep their order and pace.
        if (host->delay.count() > 0 && (i > 0 || when == FetchAheadWhile::Awaiting)) break;
        // What the cache holds is read at its turn.
        if (FetchingOf(entry->url, *host) != Fetching::Network) continue;
        entry->ticket = StartFetch(entry->url, FetchRequest::Keep::Html);
        --room;
    }
}

}  // namespace tarnwick
