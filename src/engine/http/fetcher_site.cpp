// The workers of the site's own hosts. Each runs one transfer at a time on its own handle, and
// puts its next request on the wire before it reads the answer it has, so that the server
// answers the next while this one is read: still never more than one transfer a worker.

#include <algorithm>
#include <exception>

#include "engine/http/curl_transfer.h"
#include "engine/http/fetch_timings.h"
#include "engine/http/fetcher.h"
#include "engine/http/worker_multi.h"
#include "engine/url/trap_rules.h"

namespace tarnwick {

// A worker's multi handle keeps its connections alive from one request to the next and can be
// woken from another thread, so that a cancelled transfer stops at once.
struct Fetcher::Worker {
    WorkerMulti multi;
    CURL* easy = curl_easy_init();
    Ticket current = 0;                    // the request on the wire; under mutex_
    Ticket reading = 0;                    // the answer being read; under mutex_
    int index = 0;                         // in workers_
    std::vector<Fetched> spent;            // given back to be freed here; under mutex_
    std::vector<Fetched> freeing;          // taken from `spent`, freed outside the lock
    std::atomic<bool> stop{false};         // the current request is cancelled, or the fetcher stops
    std::shared_ptr<const SignIn> signIn;  // the crawl's, as the current request began
    std::thread thread;

    Worker() {
        if (multi.ready()) curl_multi_setopt(multi.handle(), CURLMOPT_MAXCONNECTS, 4L);
    }
    ~Worker() {
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
};

void Fetcher::WorkerEnd::operator()(Worker* worker) const { delete worker; }

bool Fetcher::StartWorkers() {
    for (int i = 0; i < std::max(1, settings_.inFlight); ++i) {
        std::unique_ptr<Worker, WorkerEnd> worker(new Worker);
        if (!worker->multi.ready() || worker->easy == nullptr) return false;
        worker->index = i;
        SetCommonOptions(worker->easy, settings_, resolve_, FetchRequest::Lane::Site);
        workers_.push_back(std::move(worker));
    }
    for (auto& worker : workers_)
        worker->thread = std::thread([this, &worker = *worker] { Work(worker); });
    return true;
}

void Fetcher::StopWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& worker : workers_) {
            worker->stop = true;
            worker->multi.Wake();
        }
    }
    posted_.notify_all();
    for (auto& worker : workers_) worker->thread.join();
    workers_.clear();
}

void Fetcher::StopTransfer(Ticket ticket) {
    for (auto& worker : workers_) {
        if (worker->current != ticket) continue;
        worker->stop = true;
        worker->multi.Wake();
    }
}

void Fetcher::NoteHead(Ticket ticket) {
    std::lock_guard lock(mutex_);
    if (results_.count(ticket) != 0) return;
    FetchTimings::Add(FetchTimings::CallerWaitCount, 1);
    for (auto& worker : workers_) {
        if (worker->current == ticket) FetchTimings::Add(FetchTimings::HeadOnWire, 1);
        if (worker->reading == ticket) FetchTimings::Add(FetchTimings::HeadReading, 1);
        if (worker->current == ticket || worker->reading == ticket) return;
    }
    FetchTimings::Add(FetchTimings::HeadQueued, 1);
}

// A transfer on a worker's handle, from its request sent to its answer. It stays where it is:
// libcurl's callbacks write into it.
struct Fetcher::Flight {
    Flight(Request taken, CURL* easy)
        : request(std::move(taken)), transfer(request.request, easy) {}
    Request request;
    Transfer transfer;
    std::optional<Fetched> refused;  // why it could not start
};

std::optional<Fetcher::Request> Fetcher::Next(Worker& worker, bool wait) {
    std::unique_lock lock(mutex_);
    worker.current = 0;
    worker.freeing.swap(worker.spent);
    for (;;) {
        if (stopping_) return std::nullopt;
        auto wake = std::chrono::steady_clock::time_point::max();
        const auto now = std::chrono::steady_clock::now();
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (it->request.notBefore > now) {
                wake = std::min(wake, it->request.notBefore);
                continue;
            }
            Request next = std::move(*it);
            waiting_.erase(it);
            worker.current = next.ticket;
            worker.stop = false;
            worker.signIn = signIn_;
            return next;
        }
        if (!wait) return std::nullopt;
        ++sleepers_.asleep;
        if (wake == std::chrono::steady_clock::time_point::max())
            posted_.wait(lock);
        else
            posted_.wait_until(lock, wake);
        --sleepers_.asleep;
        if (sleepers_.woken > 0) --sleepers_.woken;
    }
}

std::unique_ptr<Fetcher::Flight> Fetcher::Begin(Worker& worker, std::optional<Request> request) {
    if (!request) return nullptr;
    auto flight = std::make_unique<Flight>(std::move(*request), worker.easy);
    const FetchRequest& asked = flight->request.request;
    // libcurl would send megabytes of URL, or fail with "Out of memory".
    if (asked.url.size() > kLongestUrlFollowed) {
        flight->refused = FailedFetch(std::string(kUrlTooLong));
        return flight;
    }
    SetRequestOptions(flight->transfer);
    access_.Apply(worker.easy, asked.url, asked.ownOrigin, worker.signIn.get());
    if (curl_multi_add_handle(worker.multi.handle(), worker.easy) != CURLM_OK) {
        flight->refused = FailedFetch("the network library could not start the transfer");
        return flight;
    }
    // Sends the request on a kept-alive connection, so that it is answered meanwhile.
    worker.multi.RunDue();
    return flight;
}

Fetched Fetcher::Complete(Worker& worker, Flight& flight) {
    if (flight.refused) return std::move(*flight.refused);
    const std::optional<CURLcode> code = worker.multi.Finish(worker.stop);
    curl_multi_remove_handle(worker.multi.handle(), worker.easy);
    if (!code)
        return FailedFetch(worker.stop ? "the transfer was stopped"
                                       : "the transfer ended without an answer");
    Fetched fetched = FinishTransfer(flight.transfer, *code, settings_);
    access_.CleanLocation(fetched.response.location, flight.request.request.ownOrigin,
                          worker.signIn.get());
    return fetched;
}

void Fetcher::Discard(Fetched fetched) {
    if (fetched.readBy < 0) return;
    std::lock_guard lock(mutex_);
    workers_[static_cast<std::size_t>(fetched.readBy)]->spent.push_back(std::move(fetched));
}

void Fetcher::Read(Worker& worker, const Request& request, Fetched& fetched) {
    if (!request.request.finish) return;
    fetched.readBy = worker.index;
    FetchTimings::Span read(FetchTimings::WorkerRead);
    if (FetchTimings::On()) {
        std::lock_guard lock(mutex_);
        worker.reading = request.ticket;
    }
    try {
        request.request.finish(fetched);
    } catch (const std::exception& error) {
        fetched = FailedFetch(std::string("the page could not be read: ") + error.what());
    }
    if (FetchTimings::On()) {
        std::lock_guard lock(mutex_);
        worker.reading = 0;
    }
}

void Fetcher::Work(Worker& worker) {
    std::unique_ptr<Flight> flight;
    {
        FetchTimings::Span idle(FetchTimings::WorkerIdle);
        flight = Begin(worker, Next(worker, true));
    }
    worker.freeing.clear();
    while (flight) {
        Fetched fetched;
        {
            FetchTimings::Span wire(FetchTimings::WorkerWire);
            fetched = Complete(worker, *flight);
        }
        const bool stopped = worker.stop;
        Request done = std::move(flight->request);
        flight.reset();
        if (stopped || !Requeue(done, fetched.response)) {
            flight = Begin(worker, Next(worker, false));
            worker.freeing.clear();
            if (!stopped) Read(worker, done, fetched);
            Deliver(done, std::move(fetched));
        }
        if (!flight) {
            FetchTimings::Span idle(FetchTimings::WorkerIdle);
            flight = Begin(worker, Next(worker, true));
            worker.freeing.clear();
        }
    }
}

}  // namespace tarnwick
