/*
 * Runs an HTTP server on a loopback address: one thread accepts, and each connection gets a thread
 * of its own in Serve. Serve reads a request head, has BuildReply choose rule, status and body,
 * records the request, applies holds and delays, and lets SendReply or SendStream write the
 * answer. mutex_ guards the pages, rules, counters and connection list that these threads share
 * with outside callers. Stop sets stopped_, shuts the sockets down and wakes the waiting threads
 * before it joins them.
 */
#include "testsite/test_site.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "testsite/site_access.h"
#include "testsite/site_reply.h"

namespace tarnwick::testsite {

namespace {

// A longer request head is answered 414, as common servers do; one past the second limit is
// not read at all.
constexpr std::size_t kMaxRequestHead = 64 * 1024;
constexpr std::size_t kUnreadRequestHead = 16 * 1024 * 1024;
constexpr std::size_t kSlowChunk = 1024;
constexpr std::chrono::seconds kLongestHold{30};

// A send may take only part of the data, so the rest is offered again. MSG_NOSIGNAL turns writing
// to a closed connection into a false result instead of a SIGPIPE that would end the process.
bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// The size line is hexadecimal: 65536 bytes are announced as "10000". An empty string must not
// come here, since a chunk of size 0 ends the body.
bool SendChunk(int fd, const std::string& data) {
    char size[32];
    const int length = std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return SendAll(fd, size, static_cast<std::size_t>(length)) &&
           SendAll(fd, data.data(), data.size()) && SendAll(fd, "\r\n", 2);
}

bool IsStreamed(const SiteRule& rule) {
    return rule.declaredLength > 0 || rule.endless || rule.bombBytes > 0;
}

}  // namespace

// The thread sets done as its last act, which tells ReapFinished that joining will not block for
// long. fd becomes -1 once SendReply has closed it for a reset.
struct TestSite::Connection {
    int fd = -1;
    std::atomic<bool> done{false};
    std::thread thread;
};

// Holds its own copy of the rule, so a reply can be sent without the lock while SetRule changes
// the original.
struct TestSite::Reply {
    std::string target;
    int status = 200;
    std::string headers;  // complete header lines, each ending in CR LF
    std::string body;
    SiteRule rule;
};

// Serve stores names in lower case, so name must be lower case too. The first match wins, and a
// missing header looks the same as an empty one.
std::string SeenRequest::Header(const std::string& name) const {
    for (const auto& [seen, value] : headers)
        if (seen == name) return value;
    return {};
}

TestSite::TestSite(Options options) : options_(std::move(options)) {
    LoadRules();
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("testsite: socket failed");
    const int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (::inet_pton(AF_INET, options_.address.c_str(), &address.sin_addr) != 1 ||
        (ntohl(address.sin_addr.s_addr) >> 24) != 127) {
        ::close(listenFd_);
        throw std::runtime_error("testsite: not a loopback address: " + options_.address);
    }
    address.sin_port = htons(options_.port);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0) {
        // Taken before close, which may change errno.
        const std::string reason = std::strerror(errno);
        ::close(listenFd_);
        throw std::runtime_error("testsite: cannot listen on " + options_.address + ':' +
                                 std::to_string(options_.port) + ": " + reason);
    }
    // With port 0 the system picks a free port at bind, so the real one is read back.
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("testsite: pipe failed");
    }
    // Started last: the throws above leave no running thread behind, and port_ and the rules from
    // the file are set before any request is served.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestSite::~TestSite() { Stop(); }

std::string TestSite::domain() const { return options_.address + ':' + std::to_string(port_); }
std::string TestSite::origin() const { return "http://" + domain(); }

void TestSite::SetPage(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    pages_[path] = std::move(body);
}

void TestSite::SetPageMaker(const std::string& prefix, PageMaker make) {
    std::lock_guard lock(mutex_);
    pageMakers_[prefix] = std::move(make);
}

void TestSite::SetRule(const std::string& path, SiteRule rule) {
    std::lock_guard lock(mutex_);
    rules_[path] = std::move(rule);
}

std::vector<SeenRequest> TestSite::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Requests are recorded before their reply is held or sent, so this can wait for one that is still
// held. False means that the time ran out first.
bool TestSite::AwaitRequests(std::size_t count, std::chrono::milliseconds most) const {
    std::unique_lock lock(mutex_);
    return requested_.wait_for(lock, most, [&] { return requests_.size() >= count; });
}

void TestSite::Release(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        // Serve looks here for the decoded path without its query. The entry stays in the set, so
        // later requests for the path are not held either.
        released_.insert(path);
    }
    stopping_.notify_all();
}

// Counts go by the request target as sent, query included, unlike rules and pages, which go by the
// decoded path.
int TestSite::LeftEarlyCount(const std::string& target) const {
    std::lock_guard lock(mutex_);
    const auto found = leftEarly_.find(target);
    return found == leftEarly_.end() ? 0 : found->second;
}

int TestSite::MostConnectionsAtOnce() const {
    std::lock_guard lock(mutex_);
    return mostConnections_;
}

int TestSite::RequestCount(const std::string& target) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(),
                      [&](const SeenRequest& r) { return r.target == target; }));
}

void TestSite::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        // Shutting down, not closing, ends a blocked recv or send while the descriptor number
        // stays taken until its thread is joined.
        for (auto& connection : connections_)
            if (connection->fd >= 0) ::shutdown(connection->fd, SHUT_RDWR);
    }
    stopping_.notify_all();
    const char wake = 1;
    [[maybe_unused]] const auto written = ::write(wakePipe_[1], &wake, 1);
    acceptor_.join();
    // The lock is not held here, because the threads need it to finish. The list can no longer
    // change once the acceptor, which alone adds and removes entries while the site runs, has been
    // joined.
    for (auto& connection : connections_) connection->thread.join();
    for (auto& connection : connections_)
        if (connection->fd >= 0) ::close(connection->fd);
    connections_.clear();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

void TestSite::LoadRules() {
    if (options_.root.empty()) return;
    std::ifstream in(options_.root / "_rules");
    std::string line;
    while (std::getline(in, line)) {
        // A line such as "/old status=301 location=/new # moved" loses its comment, gives "/old"
        // as the path and leaves the rest to ParseRuleWords. Blank lines are skipped, and a later
        // line for a path replaces an earlier one.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string path;
        if (!(words >> path)) continue;
        std::string rest;
        std::getline(words, rest);
        rules_[path] = ParseRuleWords(rest);
    }
}

void TestSite::ReapFinished() {
    std::lock_guard lock(mutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
        // done is set after the thread's last use of mutex_, so joining under the lock cannot
        // deadlock.
        if ((*it)->done) {
            (*it)->thread.join();
            if ((*it)->fd >= 0) ::close((*it)->fd);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

void TestSite::AcceptLoop() {
    pollfd watched[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0 && errno != EINTR) return;
        if (watched[1].revents != 0) return;
        if ((watched[0].revents & POLLIN) == 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ReapFinished();
        std::lock_guard lock(mutex_);
        // Stop may have walked the list between accept and this lock; a connection added now would
        // miss its shutdown and could block the join.
        if (stopped_) {
            ::close(fd);
            return;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        Connection* raw = connection.get();
        connections_.push_back(std::move(connection));
        mostConnections_ = std::max(mostConnections_, ++openConnections_);
        raw->thread = std::thread([this, raw] {
            Serve(*raw);
            {
                std::lock_guard closing(mutex_);
                --openConnections_;
            }
            raw->done = true;
        });
    }
}

void TestSite::Serve(Connection& connection) {
    const int fd = connection.fd;
    std::string buffer;
    char chunk[4096];
    for (;;) {
        std::size_t end;
        // Bytes past one head stay in buffer, so requests sent ahead are answered in order without
        // another recv.
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (buffer.size() > kUnreadRequestHead) return;
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
        if (end > kMaxRequestHead) {
            static constexpr char kTooLong[] =
                "HTTP/1.1 414 URI Too Long\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            SendAll(fd, kTooLong, sizeof kTooLong - 1);
            return;
        }
        std::istringstream head(buffer.substr(0, end));
        buffer.erase(0, end + 4);

        SeenRequest request;
        std::string version, line;
        head >> request.method >> request.target >> version;
        std::getline(head, line);
        bool keepAlive = version == "HTTP/1.1";
        while (std::getline(head, line)) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string name = AsciiLowered(line.substr(0, colon));
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // The last header line lost its CR together with the blank line that ended the head,
            // so the CR is removed only if present.
            if (!value.empty() && value.back() == '\r') value.pop_back();
            if (name == "user-agent") request.userAgent = value;
            request.headers.emplace_back(name, value);
            if (name == "connection" && AsciiLowered(value) == "close") keepAlive = false;
        }
        request.at = std::chrono::steady_clock::now();
        const std::string path = PercentDecode(request.target.substr(0, request.target.find('?')));
        const bool headOnly = request.method == "HEAD";
        Reply reply = BuildReply(path, request.target);
        // BuildReply has run by now, so a refused request also uses up one of a limited rule's
        // times.
        if (const int refused = AccessRefusal(reply.rule, request); refused != 0) {
            // A blank rule keeps the page's faults, delays and streaming away from the refusal.
            reply.rule = SiteRule();
            reply.status = refused;
            reply.body = std::to_string(refused);
            reply.headers =
                RefusalHeaders(refused) +
                "Content-Type: text/plain\r\nContent-Length: " + std::to_string(reply.body.size()) +
                "\r\n";
        }
        if (headOnly && reply.rule.headStatus != 0) reply.status = reply.rule.headStatus;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(request));
        }
        requested_.notify_all();
        if (reply.rule.held) {
            std::unique_lock lock(mutex_);
            // After the longest hold the reply is sent anyway; only a stop gives it up.
            stopping_.wait_for(lock, kLongestHold,
                               [&] { return stopped_ || released_.count(path) != 0; });
            if (stopped_) return;
        }

        if (reply.rule.fault == SiteRule::Fault::Hang) {
            if (HoldUntilClientLeaves(fd)) NoteLeftEarly(reply.target);
            return;
        }
        if (!Pause(std::chrono::milliseconds(options_.delayMs + reply.rule.delayMs))) return;
        if (!SendReply(fd, reply, headOnly) || !keepAlive) return;
    }
}

// Sources of a body are tried in order: a set page, a page maker, then a file under the root.
// After that random bytes replace it and padding extends it.
TestSite::Reply TestSite::BuildReply(const std::string& path, const std::string& target) {
    Reply reply;
    reply.target = target;
    bool found = false;
    bool made = false;
    {
        std::lock_guard lock(mutex_);
        // With times=2, uses 0 and 1 take the rule; the third request finds a count of 2 and gets
        // a default rule. With times at 0 the count is not touched and the rule applies without
        // limit.
        if (const auto rule = rules_.find(path);
            rule != rules_.end() &&
            (rule->second.times == 0 || ruleUses_[path]++ < rule->second.times))
            reply.rule = rule->second;
        if (const auto page = pages_.find(path); page != pages_.end()) {
            reply.body = page->second;
            found = true;
        }
        for (const auto& [prefix, make] : pageMakers_) {
            if (found || path.rfind(prefix, 0) != 0) continue;
            // The maker runs with mutex_ held, so a slow one delays other requests. Once one
            // prefix has matched, later ones are passed over.
            reply.body = make(target);
            found = made = true;
        }
    }
    const SiteRule& rule = reply.rule;
    const bool safePath = path.find("..") == std::string::npos && path.find("/_rules") != 0;
    if (!found && safePath && !options_.root.empty() && !path.empty() && path[0] == '/') {
        std::filesystem::path file = options_.root / path.substr(1);
        if (path.back() == '/') file /= "index.html";
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            std::ifstream in(file, std::ios::binary);
            reply.body.assign(std::istreambuf_iterator<char>(in), {});
            found = true;
        }
    }
    if (rule.randomBytes > 0) {
        reply.body = PseudoRandomBytes(rule.randomBytes);
        found = true;
    }
    // Padding counts as content, so a path without a page turns from 404 into 200. From 5 bytes
    // with pad=50 the body grows to 25, 45 and 65 and is cut to 50.
    if (reply.body.size() < rule.padTo) {
        found = true;
        while (reply.body.size() < rule.padTo) reply.body += "<p>Filler text.</p>\n";
        reply.body.resize(rule.padTo);
    }

    reply.status = rule.status != 0         ? rule.status
                   : !rule.location.empty() ? 302
                   : found                  ? 200
                                            : 404;
    std::string type = !rule.type.empty() ? rule.type : made ? "text/html" : TypeByExtension(path);
    // A streamed reply keeps its body, as SendStream adds the filler; otherwise the placeholder
    // page replaces both body and type, even a type set by the rule.
    if (!found && !IsStreamed(rule)) {
        reply.body = "<html><head><title>" + std::to_string(reply.status) +
                     "</title></head><body>No page here.</body></html>";
        type = "text/html";
    }
    if (!rule.charset.empty()) type += "; charset=" + rule.charset;
    reply.headers = "Content-Type: " + type + "\r\n";
    if (!rule.location.empty()) reply.headers += "Location: " + rule.location + "\r\n";
    if (rule.retryAfter >= 0)
        reply.headers += "Retry-After: " + std::to_string(rule.retryAfter) + "\r\n";
    if (const auto colon = rule.header.find(':'); colon != std::string::npos)
        reply.headers +=
            rule.header.substr(0, colon) + ": " + rule.header.substr(colon + 1) + "\r\n";
    if (IsStreamed(rule)) {
        if (rule.declaredLength > 0)
            reply.headers += "Content-Length: " + std::to_string(rule.declaredLength) + "\r\n";
        else
            reply.headers += "Transfer-Encoding: chunked\r\n";
        if (rule.bombBytes > 0) reply.headers += "Content-Encoding: gzip\r\n";
        return reply;
    }
    // Encoding follows padding, so pad counts plain bytes, while Content-Length counts the encoded
    // ones.
    if (!rule.encoding.empty()) {
        reply.body = Encoded(reply.body, rule.encoding);
        reply.headers += "Content-Encoding: " + rule.encoding + "\r\n";
    }
    reply.headers += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    return reply;
}

bool TestSite::SendReply(int fd, const Reply& reply, bool headOnly) {
    const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                             ReasonPhrase(reply.status) + "\r\n" + reply.headers + "\r\n";
    if (!SendAll(fd, head.data(), head.size())) return false;
    if (headOnly) return true;

    const SiteRule& rule = reply.rule;
    if (IsStreamed(rule)) return SendStream(fd, reply);
    // Content-Length still names the whole body: with a reset or stall 500 of 1000 bytes go out,
    // so the client sees a broken transfer.
    const std::size_t sendable =
        rule.fault == SiteRule::Fault::None ? reply.body.size() : reply.body.size() / 2;
    // With slowMs set, 2500 bytes go out as 1024, 1024 and 452, with a pause after each.
    const std::size_t step = rule.slowMs > 0 ? kSlowChunk : std::max<std::size_t>(sendable, 1);
    for (std::size_t at = 0; at < sendable; at += step) {
        if (!SendAll(fd, reply.body.data() + at, std::min(step, sendable - at))) return false;
        if (rule.slowMs > 0 && !Pause(std::chrono::milliseconds(rule.slowMs))) return false;
    }

    if (rule.fault == SiteRule::Fault::Reset) {
        // A zero linger time makes close() send a reset instead of an orderly end.
        const linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        // fd is set to -1 under the lock before closing, so Stop and ReapFinished do not act on a
        // number the system may have given to another socket.
        std::lock_guard lock(mutex_);
        for (auto& connection : connections_)
            if (connection->fd == fd) connection->fd = -1;
        ::close(fd);
        return false;
    }
    if (rule.fault == SiteRule::Fault::Stall) {
        if (HoldUntilClientLeaves(fd)) NoteLeftEarly(reply.target);
        return false;
    }
    return true;
}

bool TestSite::SendStream(int fd, const Reply& reply) {
    const SiteRule& rule = reply.rule;
    const bool chunked = rule.declaredLength == 0;
    FillerStream stream(reply.body,
                        rule.declaredLength > 0 ? rule.declaredLength
                        : rule.bombBytes > 0    ? rule.bombBytes
                                                : FillerStream::kEndless,
                        rule.bombBytes > 0);
    for (std::string piece = stream.Next(); !piece.empty(); piece = stream.Next()) {
        // A pause of zero only asks whether the site is stopping, so that an endless body notices
        // it between pieces.
        if (!Pause(std::chrono::milliseconds(0))) return false;
        const bool sent = chunked ? SendChunk(fd, piece) : SendAll(fd, piece.data(), piece.size());
        if (!sent) {
            NoteLeftEarly(reply.target);
            return false;
        }
    }
    return !chunked || SendAll(fd, "0\r\n\r\n", 5);
}

// True when the client closed or broke the connection, false after a stop or the longest hold.
// Polling in steps of 50 ms lets a stop be noticed, and bytes the client sends meanwhile are
// thrown away.
bool TestSite::HoldUntilClientLeaves(int fd) {
    const auto until = std::chrono::steady_clock::now() + kLongestHold;
    char sink[512];
    pollfd watched{fd, POLLIN, 0};
    while (std::chrono::steady_clock::now() < until && Pause(std::chrono::milliseconds(0))) {
        if (::poll(&watched, 1, 50) > 0 && ::recv(fd, sink, sizeof sink, 0) <= 0) return true;
    }
    // The client that waits this long is told the connection is over.
    ::shutdown(fd, SHUT_RDWR);
    return false;
}

void TestSite::NoteLeftEarly(const std::string& target) {
    std::lock_guard lock(mutex_);
    ++leftEarly_[target];
}

// True when the span passed without a stop, so callers give up on false.
bool TestSite::Pause(std::chrono::milliseconds span) {
    std::unique_lock lock(mutex_);
    return !stopping_.wait_for(lock, span, [this] { return stopped_; });
}

}  // namespace tarnwick::testsite
