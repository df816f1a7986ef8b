#pragma once

// A forward proxy for plain http on 127.0.0.1, for the tests of a crawl through a proxy: it
// takes requests in absolute form ("GET http://host:port/path HTTP/1.1"), notes their request
// lines and passes each to 127.0.0.1 on the port the URL names, whatever its host, so that no
// request leaves the machine. One request a connection; both ends are closed after the answer.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick::testing {

class TestProxy {
public:
    // Starts at once on a free port; throws std::runtime_error when it cannot listen.
    TestProxy();
    ~TestProxy();
    TestProxy(const TestProxy&) = delete;
    TestProxy& operator=(const TestProxy&) = delete;

    std::string url() const;  // "http://127.0.0.1:port"
    // The request lines seen so far, in order.
    std::vector<std::string> RequestLines() const;

private:
    void Accept();
    void Relay(int client);

    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::thread> relays_;
    std::thread acceptor_;
};

}  // namespace tarnwick::testing
