#include "engine/fetcher.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "engine/spider_error.h"

namespace tarnwick {

namespace {

// A body the crawl does not read (an error page, a redirect's) is drained up to this size to
// keep the connection, and the transfer is stopped beyond it.
constexpr std::size_t kDrainLimit = 64 * 1024;
constexpr std::chrono::milliseconds kIdlePoll{1000};
constexpr std::chrono::microseconds kWatch{200};

void InitialiseCurl() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        throw SpiderError(QStringLiteral("The network library could not start: ") +
                          QString::fromUtf8(curl_easy_strerror(initialised)));
}

// Retry-After as seconds, or as an HTTP date; -1 when the answer has none that reads.
long RetryAfterSeconds(CURL* easy) {
    curl_header* header = nullptr;
    if (curl_easy_header(easy, "Retry-After", 0, CURLH_HEADER, -1, &header) != CURLHE_OK)
        return -1;
    const std::string value = header->value;
    if (!value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return value.size() > 9 ? LONG_MAX : std::stol(value);
    const time_t at = curl_getdate(value.c_str(), nullptr);
    return at < 0 ? -1 : std::max<long>(0, static_cast<long>(at - time(nullptr)));
}

}  // namespace

struct Fetcher::Transfer {
    Ticket ticket = 0;
    FetchRequest request;
    CURL* easy = nullptr;
    enum class Mode { Undecided, Keep, Skip, Drain };
    Mode mode = Mode::Undecided;
    bool stoppedOnPurpose = false;
    std::size_t drained = 0;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
};

Fetcher::Fetcher(const EngineSettings& settings)
    : settings_(settings), readers_(settings.readers) {
    InitialiseCurl();
    multi_ = curl_multi_init();
    acceptHeader_ =
        curl_slist_append(nullptr, "Accept: text/html,application/xhtml+xml,*/*;q=0.8");
    if (multi_ == nullptr || acceptHeader_ == nullptr)
        throw SpiderError(QStringLiteral("The network library could not start."));
    const long perHost = std::max(1, settings_.inFlight);
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, perHost);
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, perHost * 4);
    curl_multi_setopt(multi_, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
    thread_ = std::thread([this] { Run(); });
}

Fetcher::~Fetcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    readers_.Stop();
    for (CURL* easy : idleHandles_) curl_easy_cleanup(easy);
    curl_multi_cleanup(multi_);
    curl_slist_free_all(acceptHeader_);
}

Fetcher::Ticket Fetcher::Start(FetchRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    Ticket ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = transfer->ticket = nextTicket_++;
        waiting_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
    return ticket;
}

Fetched Fetcher::Wait(Ticket ticket) {
    // The answer at the head is often a moment away: watching for it a little while costs less
    // than sleeping and being woken.
    const auto watchUntil = std::chrono::steady_clock::now() + kWatch;
    uint64_t seen = ~deliveries_.load();
    while (std::chrono::steady_clock::now() < watchUntil) {
        const uint64_t now = deliveries_.load();
        if (now == seen) continue;
        seen = now;
        std::lock_guard lock(mutex_);
        if (results_.count(ticket) != 0) break;
    }
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return results_.count(ticket) != 0; });
    Fetched fetched = std::move(results_.at(ticket));
    results_.erase(ticket);
    return fetched;
}

void Fetcher::Cancel(Ticket ticket) {
    {
        std::lock_guard lock(mutex_);
        if (results_.erase(ticket) != 0) return;
        cancelled_.insert(ticket);
    }
    curl_multi_wakeup(multi_);
}

CURL* Fetcher::EasyHandle() {
    if (idleHandles_.empty()) return curl_easy_init();
    CURL* easy = idleHandles_.back();
    idleHandles_.pop_back();
    curl_easy_reset(easy);
    return easy;
}

bool Fetcher::Launch(Transfer& transfer) {
    CURL* easy = transfer.easy = EasyHandle();
    if (easy == nullptr) return false;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, acceptHeader_);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl can decode
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(easy, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Fetcher::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    if (!settings_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
    return curl_multi_add_handle(multi_, easy) == CURLM_OK;
}

std::size_t Fetcher::OnBody(char* data, std::size_t, std::size_t count, void* context) {
    Transfer& transfer = *static_cast<Transfer*>(context);
    if (transfer.mode == Transfer::Mode::Undecided) {
        long status = 0;
        const char* type = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type);
        const bool success = status >= 200 && status < 300;
        const bool wanted = transfer.request.keep == FetchRequest::Keep::Any ||
                            IsHtmlType(type != nullptr ? type : "");
        transfer.mode = !success ? Transfer::Mode::Drain
                        : wanted ? Transfer::Mode::Keep
                                 : Transfer::Mode::Skip;
    }
    std::string& body = transfer.response.body;
    switch (transfer.mode) {
        case Transfer::Mode::Keep:
            if (body.size() + count <= transfer.request.bodyCap) {
                body.append(data, count);
                return count;
            }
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
    transfer.stoppedOnPurpose = true;
    return 0;
}

Fetched Fetcher::Finish(Transfer& transfer, CURLcode code) {
    Fetched fetched;
    HttpResponse& response = fetched.response;
    response = std::move(transfer.response);
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && transfer.stoppedOnPurpose)) {
        response = HttpResponse();
        response.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
        return fetched;
    }
    const char* type = nullptr;
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type);
    if (type != nullptr) response.contentType = type;
    if (response.status >= 300 && response.status < 400 &&
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr)
        response.location = location;
    response.retryAfter = RetryAfterSeconds(transfer.easy);
    return fetched;
}

void Fetcher::Read(Ticket ticket, std::function<void(Fetched&)> finish, Fetched fetched) {
    // A shared pointer, since a job must be copyable; the page is read and delivered once.
    auto read = std::make_shared<Fetched>(std::move(fetched));
    readers_.Post([this, ticket, finish = std::move(finish), read] {
        bool wanted;
        {
            std::lock_guard lock(mutex_);
            wanted = cancelled_.count(ticket) == 0;
        }
        if (wanted) finish(*read);
        Deliver(ticket, std::move(*read));
    });
}

void Fetcher::Deliver(Ticket ticket, Fetched fetched) {
    {
        std::lock_guard lock(mutex_);
        if (cancelled_.erase(ticket) == 0) results_.emplace(ticket, std::move(fetched));
    }
    ++deliveries_;
    finished_.notify_all();
}

void Fetcher::Run() {
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        auto wake = std::chrono::steady_clock::now() + kIdlePoll;
        std::vector<std::unique_ptr<Transfer>> starting;
        std::vector<Ticket> stopping;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            const auto now = std::chrono::steady_clock::now();
            for (auto it = waiting_.begin(); it != waiting_.end();) {
                if (cancelled_.erase((*it)->ticket) != 0) {
                    it = waiting_.erase(it);
                } else if ((*it)->request.notBefore <= now) {
                    starting.push_back(std::move(*it));
                    it = waiting_.erase(it);
                } else {
                    wake = std::min(wake, (*it)->request.notBefore);
                    ++it;
                }
            }
            for (const auto& transfer : active)
                if (cancelled_.erase(transfer->ticket) != 0) stopping.push_back(transfer->ticket);
        }
        for (auto& transfer : starting) {
            if (Launch(*transfer)) {
                active.push_back(std::move(transfer));
                continue;
            }
            if (transfer->easy != nullptr) idleHandles_.push_back(transfer->easy);
            Fetched failed;
            failed.response.error = "the network library could not start the transfer";
            Deliver(transfer->ticket, std::move(failed));
        }
        for (Ticket ticket : stopping) {
            const auto it = std::find_if(active.begin(), active.end(),
                                         [&](const auto& t) { return t->ticket == ticket; });
            curl_multi_remove_handle(multi_, (*it)->easy);
            idleHandles_.push_back((*it)->easy);
            active.erase(it);
        }

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;  // gone once the handle is removed
            const auto it = std::find_if(active.begin(), active.end(),
                                         [&](const auto& t) { return t->easy == easy; });
            curl_multi_remove_handle(multi_, (*it)->easy);
            Fetched fetched = Finish(**it, code);
            idleHandles_.push_back((*it)->easy);
            const Ticket ticket = (*it)->ticket;
            std::function<void(Fetched&)> finish = std::move((*it)->request.finish);
            active.erase(it);
            // A body is all there is to read: an answer without one (an error, a file not
            // kept) is handed over at once.
            if (finish && !fetched.response.body.empty()) {
                Read(ticket, std::move(finish), std::move(fetched));
                continue;
            }
            if (finish) finish(fetched);
            Deliver(ticket, std::move(fetched));
        }

        const auto untilWake = std::chrono::duration_cast<std::chrono::milliseconds>(
            wake - std::chrono::steady_clock::now());
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::max<long>(0, untilWake.count())),
                        nullptr);
    }
    for (const auto& transfer : active) {
        curl_multi_remove_handle(multi_, transfer->easy);
        idleHandles_.push_back(transfer->easy);
    }
}

}  // namespace tarnwick
