#pragma once

// Fetching over libcurl on threads of its own: requests are started and waited for by ticket,
// so several can be in flight while the caller works. Each of `inFlight` workers fetches one
// request at a time over its own kept-alive connections (HTTP/2 where the server offers it) and
// then reads what it fetched, its next request already on the wire meanwhile, so fetching,
// decoding and parsing all spread over the workers and the server is never left idle by a
// worker's reading. Requests to hosts outside the crawl's domain go to one
// more thread of their own, which runs up to `inFlight` of them at once over one shared set of
// connections, at most `outsideHostInFlight` to a host: so a slow outside host never holds a
// worker of the site's pages, and no outside host is held more connections than that. Redirects
// are not followed here; each answer comes back as it is, after the retries it was worth.

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/html/page_reader.h"
#include "engine/html/stylesheet_reader.h"
#include "engine/http/curl_access.h"
#include "engine/http/engine_settings.h"
#include "engine/http/http_response.h"
#include "engine/http/site_access.h"

namespace tarnwick {

struct Fetched {
    HttpResponse response;
    std::optional<PageRead> page;                 // set by the request's `finish`
    std::vector<StylesheetReference> stylesheet;  // what a style sheet names, set so too
    bool bodyFreed = false;  // the body let go once read, as no cache was to be written
    // The worker that read it, where Fetcher::Discard frees it; none (-1) for an answer read
    // on the caller's thread.
    int readBy = -1;
};

struct FetchRequest {
    std::string url;
    // Whose body is read: an HTML page's, a style sheet's, any type's (robots.txt), or none (a
    // link's check). Other bodies are not read past their headers.
    enum class Keep { Html, Css, Any, None };
    Keep keep = Keep::Html;
    // A link's check asks for the headers alone.
    enum class Method { Get, Head };
    Method method = Method::Get;
    // The site's workers, or the thread for hosts outside the crawl's domain.
    enum class Lane { Site, Outside };
    Lane lane = Lane::Site;
    // The crawl's own origin: the only one sent the user's headers, cookies and sign-in.
    bool ownOrigin = false;
    std::size_t bodyCap = 0;
    std::chrono::steady_clock::time_point notBefore{};
    // Runs on the worker when the answer is complete, so that reading a page overlaps the
    // caller's work.
    std::function<void(Fetched&)> finish;
};

// Its callers start, wait for and take answers on one thread.
class Fetcher {
public:
    using Ticket = std::uint64_t;

    explicit Fetcher(const EngineSettings& settings);
    ~Fetcher();
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;

    // Requests start in the order given, each once its notBefore has come.
    Ticket Start(FetchRequest request);
    // Blocks until the answer (or the network failure) of `ticket` is there.
    Fetched Wait(Ticket ticket);
    // Wait, but for no later than `until`: nothing then, and the ticket still stands.
    std::optional<Fetched> WaitUntil(Ticket ticket, std::chrono::steady_clock::time_point until);
    // Blocks until `ticket` is answered (true), or until an answer has come since `answers`
    // and the site's workers are running short of requests, so that more may be started
    // (false); `answers` is then brought up to date. Start it from Answers().
    bool WaitOrNews(Ticket ticket, std::uint64_t& answers);
    // Blocks until Answers() reaches `answers` (true), or until `until` (false).
    bool WaitForAnswers(std::uint64_t answers, std::chrono::steady_clock::time_point until);
    std::uint64_t Answers();
    // For FetchTimings: counts where the head's answer is when the caller first asks for it.
    void NoteHead(Ticket ticket);
    // Requests for HTML pages started and neither answered nor cancelled yet.
    std::size_t PagesUnanswered();
    // The answer of each of `tickets` that is there already, under one lock; a ticket answered
    // is then spent.
    std::vector<std::optional<Fetched>> TryTake(const std::vector<Ticket>& tickets);
    // A spent answer, freed on the worker that read it rather than on the caller's thread: a
    // page's links and texts were made there, and are freed there at the allocator's least.
    void Discard(Fetched fetched);
    // Forgets `ticket`; a transfer in flight is stopped. It must not be waited for afterwards.
    void Cancel(Ticket ticket);
    // The user and password for the crawl's own origin from the next request on; nothing to
    // forget them.
    void SetSignIn(std::optional<SignIn> signIn);

private:
    struct Request {
        Ticket ticket = 0;
        FetchRequest request;
        int tries = 1;
    };
    struct Worker;
    struct Flight;
    struct OutsideWorker;

    // fetcher_site.cpp: the site's workers.
    bool StartWorkers();
    void StopWorkers();
    // Under mutex_: the transfer of `ticket` on a worker, if any, stops.
    void StopTransfer(Ticket ticket);
    void Work(Worker& worker);
    // The next request that may start; nullopt when the fetcher stops, or unless `wait`, when
    // none may start yet.
    std::optional<Request> Next(Worker& worker, bool wait);
    // A request on the worker's handle, its request sent; nullptr for no request.
    std::unique_ptr<Flight> Begin(Worker& worker, std::optional<Request> request);
    Fetched Complete(Worker& worker, Flight& flight);
    // The request's `finish` on its answer.
    void Read(Worker& worker, const Request& request, Fetched& fetched);
    void Deliver(const Request& request, Fetched fetched);
    // What the caller blocks for on finished_, so that an answer wakes it only when it is what
    // it waits for, and only once: each wake-up costs both threads a switch.
    struct CallerWait {
        Ticket ticket = 0;          // this answer
        bool news = false;          // or room for more requests on the site's workers
        std::uint64_t answers = 0;  // or this many answers in all; 0: not asked
        bool waiting = false;
        bool woken = false;
    };
    // Under mutex_ held by `lock`: the caller blocks until `done`, or until `until`; false
    // when the time ran out first.
    template <typename Done>
    bool Block(std::unique_lock<std::mutex>& lock, CallerWait what,
               std::optional<std::chrono::steady_clock::time_point> until, Done done);
    // Under mutex_: whether the answer of `answered`, just delivered, is to wake the caller.
    bool WakesCaller(Ticket answered);
    // Under mutex_: few enough requests wait for the site's workers that one done soon finds
    // none.
    bool WorkersShort() const;
    // Under mutex_: whether a request just posted is to wake a worker; one that was woken but
    // has not run yet is not woken again.
    bool WakesWorker();
    // Puts `request` back to wait for its next try where its answer is worth one, so that no
    // worker and no caller waits for it; false when the answer is to be delivered.
    bool Requeue(Request& request, const HttpResponse& response);
    // fetcher_outside.cpp: the thread of the outside hosts.
    void StartOutsideWorker();
    void WorkOutside(OutsideWorker& worker);
    // The steps of the outside thread: a transfer ended and delivered, a request refused, a
    // request joining the transfers, and the ended ones delivered (true when one was).
    void EndOutside(OutsideWorker& worker, std::size_t index, Fetched fetched);
    void RefuseOutside(OutsideWorker& worker, const Request& request, std::string why);
    void JoinOutside(OutsideWorker& worker, Request request);
    bool DeliverEndedOutside(OutsideWorker& worker);
    // Under mutex_: the thread is to look at its requests again.
    void WakeOutsideWorker();
    void StopOutsideWorker();
    struct OutsideWorkerEnd {
        void operator()(OutsideWorker* worker) const;
    };

    const EngineSettings settings_;
    CurlAccess access_{settings_.access};
    curl_slist* resolve_ = nullptr;

    std::mutex mutex_;
    std::condition_variable posted_;    // workers wait here for requests
    std::condition_variable finished_;  // callers wait here for answers
    bool stopping_ = false;
    std::shared_ptr<const SignIn> signIn_;
    Ticket nextTicket_ = 1;
    std::deque<Request> waiting_;
    // The requests to outside hosts, for the outside thread: those given to it so far, and
    // whether it waits in a poll, so that it is woken only when a request would otherwise wait
    // for that poll to end.
    struct OutsideLane {
        std::deque<Request> waiting;
        std::uint64_t posted = 0;
        bool idle = false;
    };
    OutsideLane outsideLane_;
    std::unordered_set<Ticket> cancelled_;
    std::unordered_map<Ticket, Fetched> results_;
    std::uint64_t answers_ = 0;  // answers delivered so far
    CallerWait caller_;
    // The site's workers blocked on posted_ for a request, and how many of them were woken.
    struct Sleepers {
        int asleep = 0;
        int woken = 0;
    };
    Sleepers sleepers_;
    std::size_t pagesUnanswered_ = 0;
    struct WorkerEnd {
        void operator()(Worker* worker) const;
    };
    std::vector<std::unique_ptr<Worker, WorkerEnd>> workers_;
    std::unique_ptr<OutsideWorker, OutsideWorkerEnd>
        outside_;  // made for the first outside request
};

}  // namespace tarnwick
