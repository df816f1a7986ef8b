/*
 * Fetches URLs over libcurl on worker threads, each with its own easy and multi handle. Start
 * queues a request and returns a ticket; a worker picks it up in Next, runs it in Perform, where
 * OnBody collects the body and Finish builds the answer, calls the request's `finish`, and files
 * the result in Deliver for Wait or TryTake. mutex_ guards the queue, results, cancelled tickets
 * and counters, and is not held during a transfer or `finish`. Cancel and the destructor stop a
 * running transfer through the worker's stop flag and a wakeup of its multi handle.
 */
#include "engine/fetcher.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <exception>

#include "engine/network_reason.h"
#include "engine/spider_error.h"
#include "engine/trap_rules.h"

namespace tarnwick {

namespace {

// A body the crawl does not read (an error page, a redirect's) is drained up to this size to
// keep the connection, and the transfer is stopped beyond it.
constexpr std::size_t kDrainLimit = 64 * 1024;
// The longest one poll sleeps without network activity; a wakeup ends it sooner.
constexpr int kPollMs = 1000;

// The static runs the initialisation once per process, even with several threads, and keeps its
// result, so after a failure each later call throws as well.
void InitialiseCurl() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        throw SpiderError(QStringLiteral("The network library could not start: ") +
                          QString::fromUtf8(curl_easy_strerror(initialised)));
}

// Retry-After as seconds, or as an HTTP date; -1 when the answer has none that reads.
long RetryAfterSeconds(CURL* easy) {
    curl_header* header = nullptr;
    // The -1 asks for the headers of the last request, which after followed redirects is the final
    // answer's.
    if (curl_easy_header(easy, "Retry-After", 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return -1;
    const std::string value = header->value;
    // More than nine digits might overflow a 32-bit long, so they count as LONG_MAX: "120" gives
    // 120, "9999999999" gives LONG_MAX.
    if (!value.empty() &&
        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return value.size() > 9 ? LONG_MAX : std::stol(value);
    const time_t at = curl_getdate(value.c_str(), nullptr);
    // A date already past gives 0, which stays distinct from the -1 of an unreadable value.
    return at < 0 ? -1 : std::max<long>(0, static_cast<long>(at - time(nullptr)));
}

// One transfer's state, as libcurl's callbacks see it.
struct Transfer {
    const FetchRequest& request;
    CURL* easy;
    enum class Mode { Undecided, Keep, Skip, Drain };
    // Stays Undecided when no body arrives, as for a HEAD.
    Mode mode = Mode::Undecided;
    // Tells OnBody's own stop from other write errors, since libcurl reports both as
    // CURLE_WRITE_ERROR.
    bool stoppedOnPurpose = false;
    std::size_t drained = 0;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
};

// libcurl calls this for each piece of the body. The first call picks the mode from status and
// type, as the headers are complete by then; a body without a 2xx status is drained even under
// Keep::Any. Returning `count` goes on, while returning 0 makes libcurl end the transfer.
std::size_t OnBody(char* data, std::size_t, std::size_t count, void* context) {
    Transfer& transfer = *static_cast<Transfer*>(context);
    if (transfer.mode == Transfer::Mode::Undecided) {
        long status = 0;
        const char* type = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type);
        const bool success = status >= 200 && status < 300;
        const FetchRequest::Keep keep = transfer.request.keep;
        const bool wanted =
            keep == FetchRequest::Keep::Any ||
            (keep == FetchRequest::Keep::Html && IsHtmlType(type != nullptr ? type : ""));
        transfer.mode = !success ? Transfer::Mode::Drain
                        : wanted ? Transfer::Mode::Keep
                                 : Transfer::Mode::Skip;
        // Room for the length the server gives (before content decoding), up to the cap, so
        // that a large body is not copied each time it outgrows its buffer.
        curl_off_t length = -1;
        if (transfer.mode == Transfer::Mode::Keep &&
            curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
                CURLE_OK &&
            length > 0)
            transfer.response.body.reserve(
                std::min(static_cast<std::size_t>(length), transfer.request.bodyCap));
    }
    std::string& body = transfer.response.body;
    switch (transfer.mode) {
        case Transfer::Mode::Keep:
            if (body.size() + count <= transfer.request.bodyCap) {
                body.append(data, count);
                return count;
            }
            // Fills the body exactly to the cap: with a cap of 100, 90 bytes held and 20 arriving,
            // 10 are added and the rest dropped.
            body.append(data, transfer.request.bodyCap - body.size());
            transfer.response.truncated = true;
            break;
        case Transfer::Mode::Drain:
            transfer.drained += count;
            if (transfer.drained <= kDrainLimit) return count;
            break;
        default:
            break;
    }
    // Reached by a body over its cap, a drain past its limit, and Skip at its first piece.
    transfer.stoppedOnPurpose = true;
    return 0;
}

// The options that are the same for every request, set once on each worker's handle.
void SetCommonOptions(CURL* easy, const EngineSettings& settings, curl_slist* acceptHeader,
                      curl_slist* resolve) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
    // libcurl keeps the pointer to this list, and to `resolve`, without copying, so both must
    // outlive the handle.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, acceptHeader);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl can decode
    // HTTP/2 is tried over TLS only; plain http stays on HTTP/1.1.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    // Keeps libcurl from using signals for its timeouts, which does not work with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    if (!settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    if (resolve != nullptr) curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
}

// A handle keeps its options between transfers, so whatever varies by request is set each time, in
// both directions: a GET after a HEAD must switch NOBODY off.
void SetRequestOptions(Transfer& transfer, int maxRedirects) {
    const FetchRequest& request = transfer.request;
    curl_easy_setopt(transfer.easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(transfer.easy, CURLOPT_NOBODY,
                     request.method == FetchRequest::Method::Head ? 1L : 0L);
    // A HEAD's handle asks by GET again once NOBODY is off.
    if (request.method == FetchRequest::Method::Get)
        curl_easy_setopt(transfer.easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(transfer.easy, CURLOPT_MAXREDIRS, static_cast<long>(maxRedirects));
    curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(transfer.easy, CURLOPT_ERRORBUFFER, transfer.error);
}

Fetched Finish(Transfer& transfer, CURLcode code, const EngineSettings& settings) {
    Fetched fetched;
    HttpResponse& response = fetched.response;
    response = std::move(transfer.response);
    // A stop made by OnBody still counts as an answer. Any other failure discards what had
    // arrived, so a partial body is not passed on as a page.
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && transfer.stoppedOnPurpose)) {
        response = HttpResponse();
        response.error = NetworkReason(transfer.easy, code, transfer.error, settings.connectTimeout,
                                       settings.totalTimeout);
        return fetched;
    }
    const char* type = nullptr;
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type);
    if (type != nullptr) response.contentType = type;
    // CURLINFO_REDIRECT_URL is the absolute URL libcurl would go to next, so a relative Location
    // arrives here already resolved.
    if (response.status >= 300 && response.status < 400 &&
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr)
        response.location = location;
    response.retryAfter = RetryAfterSeconds(transfer.easy);
    curl_off_t firstByte = 0, total = 0, declared = -1;
    // These times are in microseconds and are cut to whole milliseconds below: 1,234,567 becomes
    // 1234.
    curl_easy_getinfo(transfer.easy, CURLINFO_STARTTRANSFER_TIME_T, &firstByte);
    curl_easy_getinfo(transfer.easy, CURLINFO_TOTAL_TIME_T, &total);
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
    // Both from the start of the transfer, which on a kept-alive connection is the request's.
    response.responseMs = static_cast<int>(total / 1000);
    response.ttfbMs = static_cast<int>(firstByte / 1000);
    // A body not read is as long as its header says.
    response.bytes = transfer.mode == Transfer::Mode::Keep || declared < 0
                         ? static_cast<long long>(response.body.size())
                         : static_cast<long long>(declared);
    return fetched;
}

Fetched Failed(std::string error) {
    Fetched failed;
    failed.response.error = std::move(error);
    return failed;
}

}  // namespace

// A worker's multi handle keeps its connections alive from one request to the next and can be
// woken from another thread, so that a cancelled transfer stops at once.
struct Fetcher::Worker {
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    Ticket current = 0;             // the request being fetched or read; under mutex_
    std::atomic<bool> stop{false};  // the current request is cancelled, or the fetcher stops
    std::thread thread;

    Worker() {
        if (multi != nullptr) curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 4L);
    }
    ~Worker() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (multi != nullptr) curl_multi_cleanup(multi);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
};

Fetcher::Fetcher(const EngineSettings& settings) : settings_(settings) {
    InitialiseCurl();
    acceptHeader_ = curl_slist_append(nullptr, "Accept: text/html,application/xhtml+xml,*/*;q=0.8");
    for (const std::string& entry : settings_.resolve)
        resolve_ = curl_slist_append(resolve_, entry.c_str());
    // Makes at least one worker, even for a setting of 0 or less. No thread starts until every
    // handle is made, so the throw below leaves no thread to join.
    for (int i = 0; i < std::max(1, settings_.inFlight); ++i) {
        auto worker = std::make_unique<Worker>();
        if (acceptHeader_ == nullptr || worker->multi == nullptr || worker->easy == nullptr) {
            curl_slist_free_all(acceptHeader_);
            curl_slist_free_all(resolve_);
            throw SpiderError(QStringLiteral("The network library could not start."));
        }
        SetCommonOptions(worker->easy, settings_, acceptHeader_, resolve_);
        workers_.push_back(std::move(worker));
    }
    for (auto& worker : workers_)
        worker->thread = std::thread([this, &worker = *worker] { Work(worker); });
}

// The order matters. stopping_ is set under mutex_, so a worker in Next cannot miss it; the wakeup
// ends a poll and the notify ends a wait for work. The header lists are freed last, once the
// handles that point to them are gone.
Fetcher::~Fetcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& worker : workers_) {
            worker->stop = true;
            curl_multi_wakeup(worker->multi);
        }
    }
    posted_.notify_all();
    for (auto& worker : workers_) worker->thread.join();
    workers_.clear();
    curl_slist_free_all(acceptHeader_);
    curl_slist_free_all(resolve_);
}

Fetcher::Ticket Fetcher::Start(FetchRequest request) {
    Ticket ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        // Counted under the lock that queues the request, so no worker can take it off the count
        // before it is on. `keep` is read before the request is moved away.
        if (request.keep == FetchRequest::Keep::Html) ++pagesUnanswered_;
        waiting_.push_back(Request{ticket, std::move(request)});
    }
    posted_.notify_one();
    return ticket;
}

// Takes the answer out, so a ticket can be waited for once; a second Wait, or one after Cancel,
// would block for good.
Fetched Fetcher::Wait(Ticket ticket) {
    // Blocks on the condition: a caller that spins for the head takes a core from the workers.
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return results_.count(ticket) != 0; });
    Fetched fetched = std::move(results_.at(ticket));
    results_.erase(ticket);
    return fetched;
}

// Returns whether the ticket's answer is ready, and leaves it for Wait or TryTake. `answers` is
// the count the caller last saw: with 5 passed in, another request's answer makes it 6, and the
// call returns false with `answers` set to 6.
bool Fetcher::WaitOrNews(Ticket ticket, std::uint64_t& answers) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return results_.count(ticket) != 0 || answers_ != answers; });
    answers = answers_;
    return results_.count(ticket) != 0;
}

std::uint64_t Fetcher::Answers() {
    std::lock_guard lock(mutex_);
    return answers_;
}

// Counts HTML requests from Start until Deliver, time in `finish` included, or until a queued one
// is cancelled.
std::size_t Fetcher::PagesUnanswered() {
    std::lock_guard lock(mutex_);
    return pagesUnanswered_;
}

// Does not wait for the transfer; a ticket already taken or cancelled also gives nothing.
std::optional<Fetched> Fetcher::TryTake(Ticket ticket) {
    std::lock_guard lock(mutex_);
    const auto found = results_.find(ticket);
    if (found == results_.end()) return std::nullopt;
    Fetched fetched = std::move(found->second);
    results_.erase(found);
    return fetched;
}

// Looks for the ticket in turn among the results, which drops its answer, and in the queue, which
// removes it unsent. Otherwise it is taken to be with a worker: cancelled_ then makes Deliver drop
// the answer, even if the transfer had just completed.
void Fetcher::Cancel(Ticket ticket) {
    std::lock_guard lock(mutex_);
    if (results_.erase(ticket) != 0) return;
    const auto waiting =
        std::find_if(waiting_.begin(), waiting_.end(),
                     [&](const Request& request) { return request.ticket == ticket; });
    if (waiting != waiting_.end()) {
        if (waiting->request.keep == FetchRequest::Keep::Html) --pagesUnanswered_;
        waiting_.erase(waiting);
        return;
    }
    cancelled_.insert(ticket);
    for (auto& worker : workers_) {
        if (worker->current != ticket) continue;
        // mutex_ is held, so the worker cannot move on to another request between the check and
        // the stop. The flag goes up before the wakeup, so the woken loop sees it.
        worker->stop = true;
        curl_multi_wakeup(worker->multi);
    }
}

// Takes the first request in queue order whose notBefore has come, so one that is due passes an
// earlier one that must still wait. Returns nothing only when the fetcher stops, which ends the
// worker's loop.
std::optional<Fetcher::Request> Fetcher::Next(Worker& worker) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return std::nullopt;
        auto wake = std::chrono::steady_clock::time_point::max();
        const auto now = std::chrono::steady_clock::now();
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (it->request.notBefore <= now) {
                Request next = std::move(*it);
                waiting_.erase(it);
                // Set together under the lock: Cancel finds the worker by `current`, and a stop
                // left over from the previous request must not end this one.
                worker.current = next.ticket;
                worker.stop = false;
                return next;
            } else {
                wake = std::min(wake, it->request.notBefore);
                ++it;
            }
        }
        // With requests due in 5 and 2 seconds, the worker sleeps for 2; with none queued, it
        // sleeps until notified. Either way the loop scans the queue afresh.
        if (wake == std::chrono::steady_clock::time_point::max())
            posted_.wait(lock);
        else
            posted_.wait_until(lock, wake);
    }
}

Fetched Fetcher::Perform(Worker& worker, const FetchRequest& request) {
    // libcurl would send megabytes of URL, or fail with "Out of memory".
    if (request.url.size() > kLongestUrlFollowed) return Failed(std::string(kUrlTooLong));
    // The handle holds pointers to this object for the callback and the error text, so it must
    // stay in place while the transfer runs.
    Transfer transfer{request, worker.easy, Transfer::Mode::Undecided, false, 0, {}, {}};
    SetRequestOptions(transfer, settings_.maxRedirects);
    if (curl_multi_add_handle(worker.multi, worker.easy) != CURLM_OK)
        return Failed("the network library could not start the transfer");
    std::optional<CURLcode> code;
    for (;;) {
        int running = 0;
        curl_multi_perform(worker.multi, &running);
        int left = 0;
        // The result is copied out because the message does not survive the handle's removal
        // below.
        while (CURLMsg* message = curl_multi_info_read(worker.multi, &left))
            if (message->msg == CURLMSG_DONE) code = message->data.result;
        if (code || running == 0 || worker.stop) break;
        // A wakeup sent just before this call is not lost: it makes the poll return at once.
        curl_multi_poll(worker.multi, nullptr, 0, kPollMs, nullptr);
    }
    // The connection stays in the multi handle's cache for the next request. The easy handle must
    // be removed before it can be added again, and Finish can still read its details.
    curl_multi_remove_handle(worker.multi, worker.easy);
    if (!code)
        return Failed(worker.stop ? "the transfer was stopped"
                                  : "the transfer ended without an answer");
    return Finish(transfer, *code, settings_);
}

void Fetcher::Work(Worker& worker) {
    while (std::optional<Request> next = Next(worker)) {
        Fetched fetched = Perform(worker, next->request);
        // Also called for a network failure, but not for a stopped request. A thrown
        // std::exception becomes an error answer, so the ticket is still answered.
        if (next->request.finish && !worker.stop) {
            try {
                next->request.finish(fetched);
            } catch (const std::exception& error) {
                fetched = Failed(std::string("the page could not be read: ") + error.what());
            }
        }
        Deliver(worker, *next, std::move(fetched));
    }
}

void Fetcher::Deliver(Worker& worker, const Request& request, Fetched fetched) {
    {
        std::lock_guard lock(mutex_);
        // Tickets start at 1, so 0 matches none and Cancel passes over an idle worker.
        worker.current = 0;
        if (request.request.keep == FetchRequest::Keep::Html) --pagesUnanswered_;
        // A cancelled request is counted too, so WaitOrNews can return for it though no result is
        // stored.
        ++answers_;
        if (cancelled_.erase(request.ticket) == 0)
            results_.emplace(request.ticket, std::move(fetched));
    }
    // Wakes every waiter, since they may be waiting for different tickets.
    finished_.notify_all();
}

}  // namespace tarnwick
