// Link checks beyond pages: each resource on the crawl's domain and each outbound link, asked
// once by HEAD, and by GET where a server refuses HEAD. They share the Fetcher's workers with
// the pages, and an outside host gets a few requests at a time and its robots.txt obeyed.

#include "engine/network_reason.h"
#include "engine/web_spider.h"

namespace tarnwick {

void WebSpider::QueueCheck(CrawlLists::UrlId url, const WebUrl& web, bool outside) {
    checksWaiting_.push_back(CheckJob{url, web, outside, FetchRequest::Method::Head, std::nullopt});
}

bool WebSpider::StartCheck(CheckJob& job) {
    if (job.outside) {
        if (checksPerOrigin_[job.web.Origin()] >= settings_.outsideHostInFlight) return false;
        // An outside host is asked for its robots.txt before its first check.
        const Host& host = HostOf(job.web);
        if (host.robots == Host::Robots::Unreadable) {
            ledger_.SetCheck(job.url, static_cast<int32_t>(host.status), host.unreadable);
            return true;
        }
        if (!host.rules.Allows(job.web.PathAndQuery())) {
            ledger_.SetCheck(job.url, -1, "blocked by robots.txt");
            return true;
        }
        ++checksPerOrigin_[job.web.Origin()];
    }
    job.ticket = StartFetch(job.web, FetchRequest::Keep::None, {}, job.method);
    return true;
}

bool WebSpider::FinishCheck(CheckJob& job, const Fetched& fetched) {
    if (job.outside) --checksPerOrigin_[job.web.Origin()];
    const HttpResponse& response = fetched.response;
    if (job.method == FetchRequest::Method::Head &&
        (response.status == 405 || response.status == 501)) {
        job.method = FetchRequest::Method::Get;
        job.ticket.reset();
        return false;
    }
    ledger_.SetCheck(job.url, static_cast<int32_t>(response.status),
                     response.status == 0     ? response.error
                     : response.status >= 400 ? StatusText(response.status)
                                              : std::string());
    return true;
}

void WebSpider::PumpChecks(Await await) {
    const std::size_t most = static_cast<std::size_t>(std::max(1, settings_.inFlight));
    const auto finish = [this](std::size_t index, const Fetched& fetched) {
        CheckJob job = std::move(checksInFlight_[index]);
        checksInFlight_.erase(checksInFlight_.begin() + static_cast<std::ptrdiff_t>(index));
        if (!FinishCheck(job, fetched)) checksWaiting_.push_front(std::move(job));
    };
    for (;;) {
        // 1. The answers that are there.
        for (std::size_t i = checksInFlight_.size(); i-- > 0;)
            if (std::optional<Fetched> fetched = fetcher_.TryTake(*checksInFlight_[i].ticket))
                finish(i, *fetched);
        // 2. What may start, in the order found; a job whose host is busy waits its turn.
        for (auto job = checksWaiting_.begin();
             job != checksWaiting_.end() && checksInFlight_.size() < most;) {
            if (!StartCheck(*job)) {
                ++job;
                continue;
            }
            if (job->ticket) checksInFlight_.push_back(std::move(*job));
            job = checksWaiting_.erase(job);
        }
        if (await == Await::None || (checksWaiting_.empty() && checksInFlight_.empty())) return;
        // 3. Every check to its end: the oldest is waited for.
        if (!checksInFlight_.empty()) finish(0, fetcher_.Wait(*checksInFlight_.front().ticket));
    }
}

void WebSpider::CancelChecks() {
    for (const CheckJob& job : checksInFlight_)
        if (job.ticket) fetcher_.Cancel(*job.ticket);
    checksInFlight_.clear();
    checksWaiting_.clear();
    checksPerOrigin_.clear();
}

}  // namespace tarnwick
