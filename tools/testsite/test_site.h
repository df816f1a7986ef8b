#pragma once

// The project's own small HTTP/1.1 server for the engine tests, the demo and the benchmark.
// It serves a folder (and pages set in memory) on 127.0.0.1 only, keeps connections alive,
// and on request answers badly: late, with a status or a redirect, slowly, reset or stalled
// half-way or before the headers, gzip-encoded, with a declared charset, with a large or binary
// body, with a Content-Length it never fills, an endless chunked body or a gzip bomb.
//
// Raw POSIX sockets rather than an HTTP library, because a reset or a stall in the middle of a
// body needs control of the socket itself.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick::testsite {

// How one path is answered. The defaults serve the file (or page) as it is.
struct SiteRule {
    int status = 0;               // 0: 200 when there is a body to serve, else 404
    std::string location;         // a Location header; the status becomes 302 unless one is set
    int delayMs = 0;              // wait before the response starts
    std::string type;             // Content-Type without its charset; by extension when empty
    std::string charset;          // appended as "; charset=..."
    std::string encoding;         // "gzip", "deflate" or "br": sent so, whatever the client asked
    int retryAfter = -1;          // a Retry-After header of this many seconds
    std::string header;           // one more header, "Name:value"
    std::size_t padTo = 0;        // body padded with filler text up to this many bytes
    std::size_t randomBytes = 0;  // body replaced by this many pseudo-random bytes
    int slowMs = 0;               // pause after each KiB of body
    // Reset and Stall come after the headers and half of the body; Hang sends nothing at all.
    // A stall or a hang lasts until the client leaves, the site stops or 30 seconds have passed.
    enum class Fault { None, Reset, Stall, Hang };
    Fault fault = Fault::None;
    bool held = false;   // the answer waits until the test releases the path
    int headStatus = 0;  // the status of a HEAD request, when not 0 (405: HEAD refused)
    int times = 0;       // when above 0, the rule holds for that many requests only
    // Streamed bodies, made as they are sent: the body, then filler text.
    std::uint64_t declaredLength = 0;  // a Content-Length of this many bytes, all sent
    bool endless = false;              // chunked, without end until the client leaves
    std::uint64_t bombBytes = 0;       // gzip-encoded and chunked, this many bytes decoded
    // site_access.h: the page only for this sign-in ("user:password") or this cookie.
    std::string basicAuth;
    std::string cookie;
};

// Reads the rule words of one line: "status=404", "location=/x", "delay=500", "type=text/plain",
// "charset=shift_jis", "encoding=gzip", "retry-after=1", "header=Server:cloudflare", "pad=20000",
// "random=4096", "slow=50", "reset", "stall", "hang", "hold", "head=405", "times=1",
// "length=5368709120", "endless", "bomb=1073741824", "basic=user:password", "cookie=name=value".
// Throws std::invalid_argument on a word it does not know.
SiteRule ParseRuleWords(const std::string& words);

// One request as the server saw it.
struct SeenRequest {
    std::string method;
    std::string target;  // path and query, as sent
    std::string userAgent;
    std::chrono::steady_clock::time_point at;
    // Every header but the request line, the names in lower case, in the order sent.
    std::vector<std::pair<std::string, std::string>> headers;
    // The value of the first header named `name` (lower case); empty when none is.
    std::string Header(const std::string& name) const;
};

class TestSite {
public:
    struct Options {
        std::filesystem::path root;         // may be empty: only pages set in memory are served
        std::uint16_t port = 0;             // 0: any free port
        int delayMs = 0;                    // added before every response
        std::string address = "127.0.0.1";  // an IPv4 loopback address, 127.x.y.z, and no other
    };

    // Starts serving at once; throws std::runtime_error when it cannot listen. A file "_rules"
    // in the root holds one line per path: the path, then its rule words ("#" starts a comment).
    explicit TestSite(Options options);
    ~TestSite();
    TestSite(const TestSite&) = delete;
    TestSite& operator=(const TestSite&) = delete;

    std::uint16_t port() const { return port_; }
    std::string domain() const;  // "address:port"
    std::string origin() const;  // "http://address:port"

    // Serves `body` at `path` (a path without query) instead of a file.
    void SetPage(const std::string& path, std::string body);
    void SetRule(const std::string& path, SiteRule rule);
    // Serves the HTML page that `make` writes for any path under `prefix` that has no page of its
    // own: a site without end, such as a calendar or ever deeper folders. `make` is given the
    // target as sent, its query included.
    using PageMaker = std::function<std::string(const std::string& target)>;
    void SetPageMaker(const std::string& prefix, PageMaker make);

    std::vector<SeenRequest> Requests() const;
    int RequestCount(const std::string& target) const;
    // Waits until the site has seen `count` requests, for at most `most`; whether it has.
    bool AwaitRequests(std::size_t count, std::chrono::milliseconds most) const;
    // Lets the held answers of `path` go, now and from now on.
    void Release(const std::string& path);
    // How often the client of `target` went away before its answer ended: while the site held
    // it back (stall, hang) or streamed it.
    int LeftEarlyCount(const std::string& target) const;
    // The most connections that clients held open at one time.
    int MostConnectionsAtOnce() const;

    // Stops listening, drops every connection and waits for them; also done by the destructor.
    void Stop();

private:
    struct Connection;
    struct Reply;

    void AcceptLoop();
    void Serve(Connection& connection);
    // `path` is the target decoded and without its query.
    Reply BuildReply(const std::string& path, const std::string& target);
    bool SendReply(int fd, const Reply& reply, bool headOnly);
    bool SendStream(int fd, const Reply& reply);
    // Sends nothing until the client leaves (true), or the site stops or 30 seconds pass.
    bool HoldUntilClientLeaves(int fd);
    void NoteLeftEarly(const std::string& target);
    bool Pause(std::chrono::milliseconds span);
    void LoadRules();
    void ReapFinished();

    Options options_;
    std::uint16_t port_ = 0;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};

    mutable std::mutex mutex_;
    std::condition_variable stopping_;  // also told of each release
    mutable std::condition_variable requested_;
    std::set<std::string> released_;
    bool stopped_ = false;
    std::map<std::string, std::string> pages_;
    std::map<std::string, PageMaker> pageMakers_;
    std::map<std::string, SiteRule> rules_;
    std::map<std::string, int> ruleUses_;
    std::vector<SeenRequest> requests_;
    std::map<std::string, int> leftEarly_;
    int openConnections_ = 0;
    int mostConnections_ = 0;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::thread acceptor_;
};

}  // namespace tarnwick::testsite
