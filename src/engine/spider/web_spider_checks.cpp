// Link checks beyond pages: each resource on the crawl's domain and each outbound link, asked
// once by HEAD, and by GET where a server refuses HEAD or answers it 403 or 404; a style sheet
// of the site by GET alone, read on the worker that fetched it. Redirects are followed here
// hop by hop, each target under its own host's robots.txt and limits: a queue per host, an
// outside host asked for its robots.txt first. The site's hosts are given to the
// Fetcher inFlight checks at a time, as their pages; an outside host kChecksAhead times what
// the Fetcher runs of it at once (outsideHostInFlight, or one under a Crawl-delay), so that it
// starts the next of them itself as one ends, and this thread wakes once for several answers.

#include <algorithm>

#include "engine/check_memory.h"
#include "engine/http/network_reason.h"
#include "engine/spider/web_spider.h"

namespace tarnwick {

namespace {

const char* const kArrow = " \u2192 ";

constexpr int kChecksAhead = 8;

// A HEAD has no body to tell a challenge page by, and some servers answer HEAD apart.
bool RetriedWithGet(long status) {
    return status == 403 || status == 404 || status == 405 || status == 501 || status == 503;
}

}  // namespace

void WebSpider::QueueCheck(CrawlLists::UrlId url, WebUrlView web, CheckOf of) {
    // A style sheet is read for what it names, so its answer alone is not enough.
    if (of != CheckOf::Stylesheet && RecallCheck(url)) return;
    SpiderHost& host = CheckHostOf(web);
    CheckQueue::Job job{url, url, FetchRequest::Method::Head, of == CheckOf::Outbound, {}};
    // A style sheet's GET, which reads it, is its check.
    if (of == CheckOf::Stylesheet) {
        job.method = FetchRequest::Method::Get;
        job.stylesheet = true;
    }
    checker_.Queue(host, std::move(job));
}

bool WebSpider::RecallCheck(CrawlLists::UrlId url) {
    if (settings_.checkMemory == nullptr) return false;
    const std::optional<RememberedCheck> known =
        settings_.checkMemory->Recall(crawl_->lists.Text(url));
    if (!known) return false;
    crawl_->ledger.SetCheck(url, known->status, known->reason, VerdictOfStatus(known->status),
                            CrawlLedger::Answer::Remembered);
    return true;
}

SpiderHost& WebSpider::CheckHostOf(WebUrlView url) {
    const bool own = crawl_->domain->Contains(url);
    SpiderHost& host = own ? HostOf(url) : OutsideHostOf(url);
    if (!host.checks) {
        checker_.AddHost(host);
        // The site's own hosts are held to inFlight in all, as its pages are.
        if (own) checker_.Open(host, settings_.inFlight);
        if (!own && host.robots != SpiderHost::Robots::Asking) OpenChecks(host);
    }
    return host;
}

void WebSpider::OpenChecks(SpiderHost& host) {
    checker_.Open(host, host.delay.count() > 0 ? 1 : kChecksAhead * settings_.outsideHostInFlight);
}

bool WebSpider::PumpChecks(std::optional<std::chrono::steady_clock::time_point> until) {
    for (;;) {
        const std::uint64_t answers = fetcher_.Answers();
        // 1. The answers that are there, from the last on as each one taken leaves its list.
        std::vector<Fetcher::Ticket> tickets;
        robots_.AppendTickets(tickets);
        for (const LinkChecker::InFlight& check : checker_.inFlight())
            tickets.push_back(check.ticket);
        std::vector<std::optional<Fetched>> taken = fetcher_.TryTake(tickets);
        const std::size_t robots = robots_.InFlight();
        for (std::size_t i = checker_.inFlight().size(); i-- > 0;) {
            if (!taken[robots + i]) continue;
            LinkChecker::InFlight done = checker_.Answered(i);
            TakeCheckAnswer(done.queueHost, std::move(done.job), *taken[robots + i]);
        }
        for (std::size_t i = robots; i-- > 0;)
            if (taken[i]) robots_.TakeAnswer(i, *taken[i]);
        // 2. What may start now.
        StartChecks();
        const bool onTheirWay = robots_.InFlight() > 0 || !checker_.inFlight().empty();
        if (!until || !onTheirWay) return onTheirWay;
        // 3. Until the next answers: half of the checks given, while the rest keep the
        // Fetcher busy; a robots.txt holds checks back, so its answer is taken at once.
        const std::size_t want =
            robots_.InFlight() == 0 ? std::max<std::size_t>(1, checker_.inFlight().size() / 2) : 1;
        if (!fetcher_.WaitForAnswers(answers + want, *until)) return true;
    }
}

void WebSpider::StartChecks() {
    const auto most = static_cast<std::size_t>(kChecksAhead * std::max(1, settings_.inFlight));
    while (robots_.InFlight() + checker_.inFlight().size() < most) {
        // A host's robots.txt goes before its checks, which wait for it.
        if (robots_.StartNext()) continue;
        auto next = checker_.TakeNext();
        if (!next) return;
        StartCheck(next->first, std::move(next->second));
    }
}

void WebSpider::StartCheck(CheckQueue::HostId queueHost, CheckQueue::Job job) {
    const SpiderHost& host = checker_.HostOf(queueHost);
    const WebUrl url{std::string(crawl_->lists.Text(job.at)), host.port, host.https};
    const std::string redirected =
        job.hops.empty() ? std::string() : ", after a redirect to " + url.text;
    if (host.robots == SpiderHost::Robots::Unreadable || !host.rules.Allows(url.PathAndQuery())) {
        checker_.Done(queueHost);
        if (host.robots != SpiderHost::Robots::Unreadable)
            EndCheck(job, -1, "blocked by robots.txt" + redirected);
        else if (host.noServer)
            // Nothing to be polite to: the link cannot be reached at all.
            EndCheck(job, 0, host.error);
        else
            EndCheck(
                job, -1,
                (host.status != 0 ? "blocked: " + host.unreadable
                                  : "blocked: robots.txt could not be read (" + host.error + ')') +
                    redirected);
        return;
    }
    const Fetcher::Ticket ticket =
        job.target
            ? StartTargetFetch(url)
            : StartFetch(url, job.stylesheet ? FetchRequest::Keep::Css : FetchRequest::Keep::None,
                         {}, job.method);
    checker_.Started(queueHost, std::move(job), ticket);
}

void WebSpider::TakeCheckAnswer(CheckQueue::HostId queueHost, CheckQueue::Job job,
                                const Fetched& fetched) {
    if (job.target) return TakeTargetAnswer(job, fetched);
    const HttpResponse& response = fetched.response;
    if (job.method == FetchRequest::Method::Head && RetriedWithGet(response.status)) {
        job.method = FetchRequest::Method::Get;
        checker_.Retry(queueHost, std::move(job));
        return;
    }
    if (response.status >= 300 && response.status < 400) {
        FollowCheckRedirect(std::move(job), response);
        return;
    }
    const SpiderHost& host = checker_.HostOf(queueHost);
    const bool outside = !crawl_->domain->Contains(
        WebUrl{std::string(crawl_->lists.Text(job.at)), host.port, host.https});
    const LinkVerdict verdict = JudgeAnswer(
        response, job.outbound ? settings_.accept.outbound : settings_.accept.resource, outside);
    EndCheck(job, static_cast<int32_t>(response.status),
             response.status == 0 || response.status >= 400 || verdict != LinkVerdict::Working
                 ? AnswerReason(response)
                 : std::string(),
             verdict);
    if (job.stylesheet) TakeStylesheet(job.link, fetched.stylesheet);
}

void WebSpider::FollowCheckRedirect(CheckQueue::Job job, const HttpResponse& response) {
    const auto status = static_cast<int32_t>(response.status);
    if (response.location.empty()) return EndCheck(job, status, "redirect without a Location");
    const auto target = ParseWebUrl(response.location);
    if (!target) return EndCheck(job, status, "redirect to a URL that is not http or https");
    job.hops.push_back(job.at);
    const CrawlLists::UrlId targetId = crawl_->lists.Intern(target->text);
    if (std::find(job.hops.begin(), job.hops.end(), targetId) != job.hops.end()) {
        std::string hops = "redirect loop: ";
        for (const CrawlLists::UrlId hop : job.hops)
            hops += std::string(crawl_->lists.Text(hop)) + kArrow;
        return EndCheck(job, 0, hops + target->text);
    }
    if (job.hops.size() > static_cast<std::size_t>(std::max(0, settings_.maxRedirects)))
        return EndCheck(job, 0,
                        "too many redirects: more than " + std::to_string(settings_.maxRedirects) +
                            ", the last to " + target->text);
    job.at = targetId;
    // A style sheet is read where its redirects end while they stay on the site: one that
    // leaves it is only checked, as nothing of another host is read.
    job.stylesheet = job.stylesheet && crawl_->domain->Contains(*target);
    job.method = job.stylesheet ? FetchRequest::Method::Get : FetchRequest::Method::Head;
    const SpiderHost& host = CheckHostOf(*target);
    checker_.Requeue(host, std::move(job));
}

void WebSpider::EndCheck(const CheckQueue::Job& job, int32_t status, std::string_view reason,
                         std::optional<LinkVerdict> verdict) {
    if (job.target) return EndTarget(job, status, reason);
    crawl_->ledger.SetCheck(job.link, status, reason, verdict.value_or(VerdictOfStatus(status)));
    // A check stopped before its answer says nothing of the link.
    if (settings_.checkMemory != nullptr && reason != kNotChecked)
        settings_.checkMemory->Remember(crawl_->lists.Text(job.link), status, reason);
    checker_.Ended(job);
}

ChecksLeft WebSpider::CountChecksLeft() const { return checker_.Left(); }

ChecksLeft WebSpider::RunChecks(std::chrono::milliseconds most) {
    QueueAuditTargets();
    PumpChecks(std::chrono::steady_clock::now() + most);
    return CountChecksLeft();
}

void WebSpider::StopChecks() {
    checker_.ForEachOpen([this](const CheckQueue::Job& job) { EndCheck(job, -1, kNotChecked); });
    CancelChecks();
}

void WebSpider::CancelChecks() {
    checker_.CancelFetches(fetcher_);
    robots_.CancelAll(fetcher_);
    checker_.Clear();
}

}  // namespace tarnwick
