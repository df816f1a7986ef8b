/*
 * Accepts connections on a loopback port and gives each a thread of its own. That thread reads one
 * request head, notes its first line, rewrites the request for the site's own server, sends it to
 * the loopback port named in the URL and hands the answer back. The relay threads and the tests
 * share lines_ under mutex_. relays_ needs no lock, because the accepting thread alone adds to it
 * and the destructor joins that thread before it reads the list.
 */
#include "support/test_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace tarnwick::testing {

namespace {

// Also bounds how long Accept takes to notice stopping_, as nothing else wakes its poll.
constexpr int kPollMs = 50;
constexpr int kMostPolls = 200;

bool SendAll(int fd, const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a peer that has
        // gone into an error here instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends what the peer sends next; false once it has gone quiet for ten seconds, or away.
bool ReadMore(int fd, std::string& buffer) {
    char chunk[4096];
    pollfd watched{fd, POLLIN, 0};
    for (int polls = 0; polls < kMostPolls; ++polls) {
        if (::poll(&watched, 1, kPollMs) <= 0) continue;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    return false;
}

// Bytes that arrive behind `end` in the same chunk stay in the buffer, so callers cut it
// themselves.
bool ReadUntil(int fd, std::string& buffer, const std::string& end) {
    while (buffer.find(end) == std::string::npos)
        if (!ReadMore(fd, buffer)) return false;
    return true;
}

// The answer's head and as much body as its Content-Length says (none for a HEAD): the
// test site keeps its end of the connection open.
std::string ReadAnswer(int fd, bool head) {
    std::string answer;
    if (!ReadUntil(fd, answer, "\r\n\r\n")) return answer;
    const std::size_t bodyStart = answer.find("\r\n\r\n") + 4;
    // Header names may come in any case, so the search runs on a lowered copy while the answer
    // keeps its own.
    std::string lowered = answer.substr(0, bodyStart);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t length = lowered.find("\r\ncontent-length:");
    // 17 is the length of "\r\ncontent-length:"; strtoul skips the blank after it and stops at the
    // line's end.
    const std::size_t size = head || length == std::string::npos
                                 ? 0
                                 : std::strtoul(lowered.c_str() + length + 17, nullptr, 10);
    std::string rest = answer.substr(bodyStart);
    while (rest.size() < size && ReadMore(fd, rest)) {
    }
    return answer.substr(0, bodyStart) + rest.substr(0, size);
}

// The caller owns the returned socket; -1 means there is none to close.
int ConnectLocal(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// The request in origin form, with the connection closed after it.
std::string OriginForm(const std::string& head, const std::string& path) {
    const std::size_t lineEnd = head.find("\r\n");
    const std::string method = head.substr(0, head.find(' '));
    std::string rest;
    for (std::size_t at = lineEnd + 2; at < head.size();) {
        const std::size_t end = head.find("\r\n", at);
        const std::string line = head.substr(at, end - at);
        at = end + 2;
        if (line.empty() || line.rfind("Proxy-", 0) == 0 || line.rfind("Connection:", 0) == 0)
            continue;
        rest += line + "\r\n";
    }
    return method + ' ' + path + " HTTP/1.1\r\n" + rest + "Connection: close\r\n\r\n";
}

// The port and the path of an absolute-form request line; a port of 0 when it is not one.
std::pair<int, std::string> Target(const std::string& line) {
    const std::size_t start = line.find(" http://");
    const std::size_t end = line.rfind(' ');
    if (start == std::string::npos || end <= start) return {0, {}};
    const std::string url = line.substr(start + 8, end - start - 8);
    const std::size_t slash = url.find('/');
    // Searching back from the slash keeps a colon in the path out of it: "a.test:8080/x:1" gives
    // 8080 and "/x:1". A URL that names no port yields 0.
    const std::size_t colon = url.rfind(':', slash);
    if (slash == std::string::npos || colon == std::string::npos) return {0, {}};
    return {std::atoi(url.substr(colon + 1, slash - colon - 1).c_str()), url.substr(slash)};
}

}  // namespace

TestProxy::TestProxy() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address asks for port 0, so the system picks a free one and getsockname tells
    // which.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("test proxy: cannot listen");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

TestProxy::~TestProxy() {
    // The order matters: once the acceptor is joined relays_ can't grow, and a relay still waiting
    // on a peer holds up the destructor until it ends.
    stopping_ = true;
    acceptor_.join();
    for (std::thread& relay : relays_) relay.join();
    ::close(listenFd_);
}

std::string TestProxy::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> TestProxy::RequestLines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void TestProxy::Accept() {
    pollfd watched{listenFd_, POLLIN, 0};
    while (!stopping_) {
        if (::poll(&watched, 1, kPollMs) <= 0) continue;
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) relays_.emplace_back([this, client] { Relay(client); });
    }
}

void TestProxy::Relay(int client) {
    std::string head;
    if (ReadUntil(client, head, "\r\n\r\n")) {
        const std::string line = head.substr(0, head.find("\r\n"));
        const auto [port, path] = Target(line);
        {
            // Noted before the request is passed on, so a test that has its answer finds the line
            // here.
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        }
        // Without a usable target the client is closed with no answer, though its line is noted.
        const int server = port > 0 ? ConnectLocal(port) : -1;
        if (server >= 0 &&
            SendAll(server, OriginForm(head.substr(0, head.find("\r\n\r\n") + 2), path))) {
            std::string answer = ReadAnswer(server, line.rfind("HEAD ", 0) == 0);
            // The client is told that the connection ends with this answer.
            const std::size_t status = answer.find("\r\n");
            if (status != std::string::npos) answer.insert(status + 2, "Connection: close\r\n");
            SendAll(client, answer);
        }
        if (server >= 0) ::close(server);
    }
    ::close(client);
}

}  // namespace tarnwick::testing
