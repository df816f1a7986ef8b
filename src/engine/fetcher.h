#pragma once

// Fetching over libcurl's multi interface on one thread of its own: requests are started and
// waited for by ticket, so several can be in flight while the caller works, over kept-alive
// connections (HTTP/2 where the server offers it). Redirects are not followed here; each
// answer comes back as it is. A request's `finish` runs on one of the reader threads when the
// answer has a body, so that several pages are read at once and the fetching thread only moves
// bytes.

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/http_response.h"
#include "engine/page_reader.h"
#include "engine/worker_pool.h"

namespace tarnwick {

struct Fetched {
    HttpResponse response;
    std::optional<PageRead> page;  // set by the request's `finish`
};

struct FetchRequest {
    std::string url;
    // Whose body is read: an HTML page's, or any type's (robots.txt). Other bodies are not read
    // past their headers.
    enum class Keep { Html, Any };
    Keep keep = Keep::Html;
    std::size_t bodyCap = 0;
    std::chrono::steady_clock::time_point notBefore{};
    // Runs when the answer is complete, on a reader thread when it has a body, so that reading
    // a page overlaps the caller's work.
    std::function<void(Fetched&)> finish;
};

class Fetcher {
public:
    using Ticket = std::uint64_t;

    explicit Fetcher(const EngineSettings& settings);
    ~Fetcher();
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;

    Ticket Start(FetchRequest request);
    // Blocks until the answer (or the network failure) of `ticket` is there.
    Fetched Wait(Ticket ticket);
    // Forgets `ticket`; a transfer in flight is stopped. It must not be waited for afterwards.
    void Cancel(Ticket ticket);

private:
    struct Transfer;

    void Run();
    bool Launch(Transfer& transfer);
    void Deliver(Ticket ticket, Fetched fetched);
    void Read(Ticket ticket, std::function<void(Fetched&)> finish, Fetched fetched);
    Fetched Finish(Transfer& transfer, CURLcode code);
    CURL* EasyHandle();
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);

    const EngineSettings settings_;
    CURLM* multi_ = nullptr;
    curl_slist* acceptHeader_ = nullptr;
    std::vector<CURL*> idleHandles_;  // the fetching thread's alone

    std::mutex mutex_;
    std::condition_variable finished_;
    bool stopping_ = false;
    Ticket nextTicket_ = 1;
    std::vector<std::unique_ptr<Transfer>> waiting_;
    std::unordered_set<Ticket> cancelled_;
    std::unordered_map<Ticket, Fetched> results_;
    std::atomic<uint64_t> deliveries_{0};  // answers handed over so far, watched by Wait
    WorkerPool readers_;
    std::thread thread_;
};

}  // namespace tarnwick
