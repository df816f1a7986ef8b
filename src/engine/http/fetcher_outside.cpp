// The thread of the hosts outside the crawl's domain: one multi handle runs up to `inFlight` of
// their requests at once, at most `outsideHostInFlight` to a host, so that slow hosts are waited
// for side by side and never on a worker of the site's pages, over one cache of connections
// that holds at most that many to each host. The caller may give it more requests of a host
// than that: they start here as soon as one of the host's ends, without a round trip to the
// caller.

#include <algorithm>

#include "engine/http/curl_transfer.h"
#include "engine/http/fetcher.h"
#include "engine/spider_error.h"
#include "engine/url/trap_rules.h"

namespace tarnwick {

namespace {

constexpr std::chrono::milliseconds kOutsidePoll{1000};

// "http://host:port" of a URL as the engine spells it: what the limit per host counts by.
std::string_view HostPart(std::string_view url) {
    const std::size_t authority = url.find("://");
    return url.substr(0, url.find('/', authority == std::string_view::npos ? 0 : authority + 3));
}

}  // namespace

struct Fetcher::OutsideWorker {
    // A request on its way: its handle, and the state that libcurl's callbacks write.
    struct Active {
        Active(Request taken, CURL* handle)
            : request(std::move(taken)), easy(handle), transfer(request.request, easy) {}
        Request request;
        CURL* easy;
        Transfer transfer;
    };

    OutsideWorker() = default;
    OutsideWorker(const OutsideWorker&) = delete;
    OutsideWorker& operator=(const OutsideWorker&) = delete;
    ~OutsideWorker() {
        for (const auto& request : active) {
            curl_multi_remove_handle(multi, request->easy);
            curl_easy_cleanup(request->easy);
        }
        for (CURL* easy : idle) curl_easy_cleanup(easy);
        if (multi != nullptr) curl_multi_cleanup(multi);
    }

    // Counts one more request running to `host` when fewer than `most` are.
    bool TakeRoom(std::string_view host, int most) {
        const auto entry = Running(host);
        if (entry == hosts.end()) {
            hosts.emplace_back(std::string(host), 1);
            return true;
        }
        if (entry->second >= most) return false;
        ++entry->second;
        return true;
    }
    void GiveRoom(std::string_view host) {
        if (const auto entry = Running(host); entry != hosts.end() && --entry->second == 0)
            hosts.erase(entry);
    }
    std::vector<std::pair<std::string, int>>::iterator Running(std::string_view host) {
        return std::find_if(hosts.begin(), hosts.end(),
                            [&](const auto& running) { return running.first == host; });
    }

    CURLM* multi = curl_multi_init();
    std::vector<CURL*> idle;  // handles with the common options, for the next requests
    std::vector<std::unique_ptr<Active>> active;
    std::vector<std::pair<std::string, int>> hosts;  // with requests running
    std::thread thread;
};

void Fetcher::OutsideWorkerEnd::operator()(OutsideWorker* worker) const { delete worker; }

void Fetcher::StartOutsideWorker() {
    std::unique_ptr<OutsideWorker, OutsideWorkerEnd> worker(new OutsideWorker);
    if (worker->multi == nullptr)
        throw SpiderError(QStringLiteral("The network library could not start."));
    curl_multi_setopt(worker->multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                      static_cast<long>(std::max(1, settings_.outsideHostInFlight)));
    curl_multi_setopt(worker->multi, CURLMOPT_MAXCONNECTS,
                      static_cast<long>(2 * std::max(1, settings_.inFlight)));
    outside_ = std::move(worker);
    outside_->thread = std::thread([this, &worker = *outside_] { WorkOutside(worker); });
}

void Fetcher::WakeOutsideWorker() {
    if (outside_) curl_multi_wakeup(outside_->multi);
}

void Fetcher::StopOutsideWorker() {
    if (!outside_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        WakeOutsideWorker();
    }
    outside_->thread.join();
    outside_.reset();
}

void Fetcher::EndOutside(OutsideWorker& worker, std::size_t index, Fetched fetched) {
    std::unique_ptr<OutsideWorker::Active> done = std::move(worker.active[index]);
    worker.active.erase(worker.active.begin() + static_cast<std::ptrdiff_t>(index));
    curl_multi_remove_handle(worker.multi, done->easy);
    worker.idle.push_back(done->easy);
    worker.GiveRoom(HostPart(done->request.request.url));
    if (Requeue(done->request, fetched.response)) return;
    Deliver(done->request, std::move(fetched));
}

void Fetcher::RefuseOutside(OutsideWorker& worker, const Request& request, std::string why) {
    worker.GiveRoom(HostPart(request.request.url));
    Deliver(request, FailedFetch(std::move(why)));
}

void Fetcher::JoinOutside(OutsideWorker& worker, Request request) {
    static const std::string cannotStart = "the network library could not start the transfer";
    // libcurl would send megabytes of URL, or fail with "Out of memory".
    if (request.request.url.size() > kLongestUrlFollowed) {
        RefuseOutside(worker, request, std::string(kUrlTooLong));
        return;
    }
    CURL* easy = nullptr;
    if (!worker.idle.empty()) {
        easy = worker.idle.back();
        worker.idle.pop_back();
    } else if ((easy = curl_easy_init()) != nullptr) {
        SetCommonOptions(easy, settings_, resolve_, FetchRequest::Lane::Outside);
    }
    if (easy == nullptr) {
        RefuseOutside(worker, request, cannotStart);
        return;
    }
    auto active = std::make_unique<OutsideWorker::Active>(std::move(request), easy);
    SetRequestOptions(active->transfer);
    // Outside hosts are never signed in to.
    access_.Apply(easy, active->request.request.url, active->request.request.ownOrigin, nullptr);
    if (curl_multi_add_handle(worker.multi, easy) != CURLM_OK) {
        worker.idle.push_back(easy);
        RefuseOutside(worker, active->request, cannotStart);
        return;
    }
    worker.active.push_back(std::move(active));
}

bool Fetcher::DeliverEndedOutside(OutsideWorker& worker) {
    int left = 0;
    bool ended = false;
    while (CURLMsg* message = curl_multi_info_read(worker.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        const auto done = std::find_if(worker.active.begin(), worker.active.end(),
                                       [&](const auto& active) { return active->easy == easy; });
        if (done == worker.active.end()) continue;
        Fetched fetched = FinishTransfer((*done)->transfer, code, settings_);
        EndOutside(worker, static_cast<std::size_t>(done - worker.active.begin()),
                   std::move(fetched));
        ended = true;
    }
    return ended;
}

void Fetcher::WorkOutside(OutsideWorker& worker) {
    const auto most = static_cast<std::size_t>(std::max(1, settings_.inFlight));
    const int perHost = std::max(1, settings_.outsideHostInFlight);
    for (;;) {
        // 1. Under the lock: the requests cancelled, and those that may start now.
        std::vector<std::size_t> cancelled;
        std::vector<Request> starting;
        auto now = std::chrono::steady_clock::now();
        auto wake = now + kOutsidePoll;
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            seen = outsideLane_.posted;
            for (std::size_t i = 0; i < worker.active.size(); ++i)
                if (cancelled_.count(worker.active[i]->request.ticket) != 0) cancelled.push_back(i);
            const std::size_t running = worker.active.size() - cancelled.size();
            for (auto it = outsideLane_.waiting.begin();
                 it != outsideLane_.waiting.end() && running + starting.size() < most;) {
                if (it->request.notBefore > now) {
                    wake = std::min(wake, it->request.notBefore);
                    ++it;
                    continue;
                }
                if (!worker.TakeRoom(HostPart(it->request.url), perHost)) {
                    ++it;
                    continue;
                }
                starting.push_back(std::move(*it));
                it = outsideLane_.waiting.erase(it);
            }
        }
        for (auto index = cancelled.rbegin(); index != cancelled.rend(); ++index)
            EndOutside(worker, *index, FailedFetch("the transfer was stopped"));
        // 2. The new transfers join the others.
        for (Request& request : starting) JoinOutside(worker, std::move(request));
        // 3. Every transfer a step on, and those that ended delivered; a request ended makes
        // room for the next of its host at once.
        int running = 0;
        curl_multi_perform(worker.multi, &running);
        if (DeliverEndedOutside(worker)) continue;
        // 4. Until a transfer moves or a request comes, or one waiting may start.
        {
            std::lock_guard lock(mutex_);
            if (outsideLane_.posted != seen || stopping_) continue;
            outsideLane_.idle = true;
        }
        now = std::chrono::steady_clock::now();
        const auto pause =
            std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(wake - now),
                       std::chrono::milliseconds(0), kOutsidePoll);
        curl_multi_poll(worker.multi, nullptr, 0, static_cast<int>(pause.count()), nullptr);
        std::lock_guard lock(mutex_);
        outsideLane_.idle = false;
    }
}

}  // namespace tarnwick
