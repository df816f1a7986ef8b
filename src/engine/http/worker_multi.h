#pragma once

// A site worker's multi handle, driven by its sockets: the worker polls the sockets libcurl
// waits on itself and tells libcurl which are ready, so that an answer costs one poll and its
// reads, where driving it by curl_multi_perform and curl_multi_poll made libcurl look at the
// socket again before each read and once more before each wait.

#include <curl/curl.h>
#include <poll.h>

#include <atomic>
#include <optional>
#include <vector>

namespace tarnwick {

class WorkerMulti {
public:
    WorkerMulti();
    ~WorkerMulti();
    WorkerMulti(const WorkerMulti&) = delete;
    WorkerMulti& operator=(const WorkerMulti&) = delete;

    bool ready() const { return multi_ != nullptr && wake_ >= 0; }
    CURLM* handle() const { return multi_; }
    // Runs what is due: a transfer just added is begun, its request sent.
    void RunDue();
    // Drives the transfers until one ends (its result), until `stop` or until none runs.
    std::optional<CURLcode> Finish(const std::atomic<bool>& stop);
    // From any thread: the worker's poll returns at once.
    void Wake();

private:
    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* assigned);
    void Act(curl_socket_t socket, int events);
    std::optional<CURLcode> Ended();

    CURLM* multi_ = nullptr;
    int wake_ = -1;
    int running_ = 0;
    std::vector<pollfd> sockets_;  // those libcurl waits on, with what it waits for
    std::vector<pollfd> polled_;   // the sockets and wake_, as the last poll saw them
};

}  // namespace tarnwick
