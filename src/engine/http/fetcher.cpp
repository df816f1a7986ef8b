/*
 * Passes work between the calling thread and the fetching threads. A request gets a ticket and
 * joins the site's or the outside queue; its answer is stored under that ticket until a wait or
 * TryTake removes it. An answer worth another try goes back to its queue instead of being
 * delivered. One mutex guards the queues, answers, cancellations and wake-up records, and those
 * records let a notify be skipped when nobody needs it.
 */
#include "engine/http/fetcher.h"

#include <algorithm>
#include <exception>

#include "engine/http/curl_transfer.h"
#include "engine/http/fetch_timings.h"
#include "engine/http/retry_wait.h"
#include "engine/spider_error.h"
#include "engine/url/trap_rules.h"

namespace tarnwick {

namespace {

void InitialiseCurl() {
    // Runs once per process, and a failure is remembered, so each later Fetcher throws as well.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        throw SpiderError(QStringLiteral("The network library could not start: ") +
                          QString::fromUtf8(curl_easy_strerror(initialised)));
}

}  // namespace

Fetcher::Fetcher(const EngineSettings& settings) : settings_(settings) {
    InitialiseCurl();
    if (settings_.access.signIn) signIn_ = std::make_shared<SignIn>(settings_.access.credentials);
    for (const std::string& entry : settings_.resolve)
        resolve_ = curl_slist_append(resolve_, entry.c_str());
    if (!access_.ready() || !StartWorkers()) {
        // The destructor does not run when a constructor throws, so the cleanup is done here.
        // Workers go before the list, because libcurl keeps a pointer to it rather than a copy.
        workers_.clear();
        curl_slist_free_all(resolve_);
        throw SpiderError(QStringLiteral("The network library could not start."));
    }
}

Fetcher::~Fetcher() {
    FetchTimings::Print();
    // Both kinds of thread must have ended before resolve_ is freed, as their handles may still
    // point to it.
    StopOutsideWorker();
    StopWorkers();
    curl_slist_free_all(resolve_);
}

Fetcher::Ticket Fetcher::Start(FetchRequest request) {
    const bool outside = request.lane == FetchRequest::Lane::Outside;
    if (outside && !outside_) StartOutsideWorker();
    Ticket ticket;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // Tickets begin at 1, so the 0 in a CallerWait that names no ticket matches no answer.
        ticket = nextTicket_++;
        if (request.keep == FetchRequest::Keep::Html) ++pagesUnanswered_;
        (outside ? outsideLane_.waiting : waiting_).push_back(Request{ticket, std::move(request)});
        if (outside) {
            ++outsideLane_.posted;
            if (outsideLane_.idle) WakeOutsideWorker();
        }
        wake = !outside && WakesWorker();
    }
    // Notified after the lock is released, so that the woken worker does not run straight into a
    // held mutex.
    if (wake) posted_.notify_one();
    return ticket;
}

template <typename Done>
bool Fetcher::Block(std::unique_lock<std::mutex>& lock, CallerWait what,
                    std::optional<std::chrono::steady_clock::time_point> until, Done done) {
    // Recorded under the same lock as the test of done(), so no answer can slip in between unseen.
    // If done() already holds, nothing blocks.
    caller_ = what;
    caller_.waiting = true;
    bool came = true;
    while (!done()) {
        // Cleared before each sleep: a wake-up that did not satisfy done() must leave the next
        // answer able to notify again.
        caller_.woken = false;
        if (!until) {
            finished_.wait(lock);
        } else if (finished_.wait_until(lock, *until) == std::cv_status::timeout) {
            // An answer may arrive just as the time runs out, so done() has the last word.
            came = done();
            break;
        }
    }
    caller_ = CallerWait{};
    return came;
}

bool Fetcher::WakesCaller(Ticket answered) {
    if (!caller_.waiting || caller_.woken) return false;
    // These conditions have to match the done() tests of the waiting methods; a case missing here
    // would leave the caller asleep with its answer ready.
    caller_.woken = answered == caller_.ticket ||
                    (caller_.answers != 0 && answers_ >= caller_.answers) ||
                    (caller_.news && WorkersShort());
    return caller_.woken;
}

// With 6 workers, 3 waiting requests count as short and 4 do not. Requests waiting out a retry are
// counted too.
bool Fetcher::WorkersShort() const { return 2 * waiting_.size() <= workers_.size(); }

bool Fetcher::WakesWorker() {
    // With 3 asleep and 1 already woken, one more is woken; with 2 and 2, none is.
    if (sleepers_.asleep <= sleepers_.woken) return false;
    ++sleepers_.woken;
    return true;
}

Fetched Fetcher::Wait(Ticket ticket) {
    // Blocks on the condition: a caller that spins for the head takes a core from the workers.
    std::unique_lock lock(mutex_);
    Block(lock, CallerWait{ticket}, std::nullopt, [&] { return results_.count(ticket) != 0; });
    // Taking the answer spends the ticket, so a second Wait for it would find nothing to end it.
    return std::move(results_.extract(ticket).mapped());
}

std::optional<Fetched> Fetcher::WaitUntil(Ticket ticket,
                                          std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    if (!Block(lock, CallerWait{ticket}, until, [&] { return results_.count(ticket) != 0; }))
        return std::nullopt;
    return std::move(results_.extract(ticket).mapped());
}

bool Fetcher::WaitOrNews(Ticket ticket, std::uint64_t& answers) {
    std::unique_lock lock(mutex_);
    Block(lock, CallerWait{ticket, true}, std::nullopt,
          [&] { return results_.count(ticket) != 0 || (answers_ != answers && WorkersShort()); });
    // Without this the next call would take the same answers for news. The answer of `ticket`
    // itself stays in results_ to be taken separately.
    answers = answers_;
    return results_.count(ticket) != 0;
}

bool Fetcher::WaitForAnswers(std::uint64_t answers, std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    return Block(lock, CallerWait{0, false, answers}, until, [&] { return answers_ >= answers; });
}

std::uint64_t Fetcher::Answers() {
    std::lock_guard lock(mutex_);
    return answers_;
}

std::size_t Fetcher::PagesUnanswered() {
    std::lock_guard lock(mutex_);
    return pagesUnanswered_;
}

std::vector<std::optional<Fetched>> Fetcher::TryTake(const std::vector<Ticket>& tickets) {
    std::vector<std::optional<Fetched>> taken(tickets.size());
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const auto found = results_.find(tickets[i]);
        if (found == results_.end()) continue;
        taken[i] = std::move(found->second);
        // A ticket listed twice gets its answer at the first place and nothing at the second.
        results_.erase(found);
    }
    return taken;
}

void Fetcher::Cancel(Ticket ticket) {
    std::lock_guard lock(mutex_);
    // An answered page has already left pagesUnanswered_ in Deliver, so it is not subtracted
    // again.
    if (results_.erase(ticket) != 0) return;
    for (std::deque<Request>* queue : {&waiting_, &outsideLane_.waiting}) {
        const auto waiting =
            std::find_if(queue->begin(), queue->end(),
                         [&](const Request& request) { return request.ticket == ticket; });
        if (waiting == queue->end()) continue;
        if (waiting->request.keep == FetchRequest::Keep::Html) --pagesUnanswered_;
        queue->erase(waiting);
        return;
    }
    // Neither answered nor queued, so it is in flight: Deliver later drops its answer, clears this
    // mark and lowers the page count.
    cancelled_.insert(ticket);
    WakeOutsideWorker();
    StopTransfer(ticket);
}

void Fetcher::SetSignIn(std::optional<SignIn> signIn) {
    std::lock_guard lock(mutex_);
    // The object is replaced, not altered, so a holder of the earlier pointer keeps consistent
    // credentials.
    signIn_ = signIn ? std::make_shared<SignIn>(std::move(*signIn)) : nullptr;
}

bool Fetcher::Requeue(Request& request, const HttpResponse& response) {
    // tries starts at 1, so with `retries` at 2 the first and second answers may be requeued and
    // the third is delivered.
    if (request.tries > settings_.retries || !WorthRetrying(response)) return false;
    // A check's HEAD that a busy server turns away is asked by GET at once, which retries.
    if (request.request.method == FetchRequest::Method::Head && response.status == 503)
        return false;
    const auto wait = RetryWait(request.tries, response, settings_, RetryJitter());
    const bool outside = request.request.lane == FetchRequest::Lane::Outside;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // Checked under the lock that guards the push, so a request cancelled meanwhile is not
        // queued again. Once true is returned, `request` has been moved from.
        if (stopping_ || cancelled_.count(request.ticket) != 0) return false;
        request.request.notBefore = std::chrono::steady_clock::now() + wait;
        ++request.tries;
        (outside ? outsideLane_.waiting : waiting_).push_back(std::move(request));
        // The outside thread requeues its own, and looks at its waiting requests next.
        wake = !outside && WakesWorker();
    }
    if (wake) posted_.notify_one();
    return true;
}

void Fetcher::Deliver(const Request& request, Fetched fetched) {
    fetched.response.tries = request.tries;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (request.request.keep == FetchRequest::Keep::Html) --pagesUnanswered_;
        // Cancelled requests count as well, so this total can exceed the number of answers stored.
        ++answers_;
        if (cancelled_.erase(request.ticket) == 0)
            results_.emplace(request.ticket, std::move(fetched));
        wake = WakesCaller(request.ticket);
    }
    if (wake) finished_.notify_one();
}

}  // namespace tarnwick
