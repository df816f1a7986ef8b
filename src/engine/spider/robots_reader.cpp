/*
 * Turns a host's robots.txt answer into its rules, by two paths. Read fetches and follows
 * redirects within the call; ReadOnTheWay queues the host, StartNext sends its request and
 * TakeAnswer handles each hop's answer. Both judge answers in TakeResponse, so a status means the
 * same on either. ReadNow joins them by awaiting a read already asked for. Hosts are held by
 * pointer, so they must stay in place while a read of theirs is queued or in flight.
 */
#include "engine/spider/robots_reader.h"

#include <algorithm>

#include "engine/http/network_reason.h"

namespace tarnwick {

namespace {

// RFC 9309 asks crawlers to follow at least five redirects for robots.txt.
constexpr int kRobotsRedirects = 5;

}  // namespace

bool RobotsReader::Read(WebUrlView url, SpiderHost& host, const StopQuery& stop) {
    auto at = ParseWebUrl(url.Origin() + "/robots.txt");
    if (at) host.robotsUrl = at->text;
    // This outcome stands if the URL does not parse: Follow then fetches nothing and returns true.
    host.robots = SpiderHost::Robots::Missing;
    host.rules = RobotsRules::AllowAll();
    if (!settings_.honourRobots) {
        host.robots = SpiderHost::Robots::Ignored;
        return true;
    }
    return Follow(host, std::move(at), 0, stop);
}

void RobotsReader::ReadNow(WebUrlView url, SpiderHost& host) {
    if (host.robots == SpiderHost::Robots::Unknown) Read(url, host);
    if (host.robots == SpiderHost::Robots::Asking) Await(host);
}

bool RobotsReader::Follow(SpiderHost& host, std::optional<WebUrl> at, int hop,
                          const StopQuery& stop) {
    for (; at; ++hop) {
        const std::optional<Fetched> fetched = source_.FetchRobots(*at, stop);
        if (!fetched) {
            // As if never asked: the next that needs it reads it again.
            host.robots = SpiderHost::Robots::Unknown;
            host.rules = RobotsRules::DisallowAll();
            return false;
        }
        at = TakeResponse(host, fetched->response, hop);
    }
    return true;
}

std::optional<WebUrl> RobotsReader::TakeResponse(SpiderHost& host, const HttpResponse& response,
                                                 int hop) const {
    host.status = response.status;
    host.error = response.error;
    host.noServer = response.noServer;
    if (IsSuccess(response.status)) {
        host.robots = SpiderHost::Robots::Found;
        host.rules = RobotsRules::Parse(response.body, settings_.robotsAgent);
        // The cap is applied before the cast, as a double too large for a long has no defined
        // result. With maxCrawlDelay at 30000, a delay of 2.5 seconds gives 2500 ms and one of 100
        // gives 30000.
        if (const auto seconds = host.rules.crawlDelaySeconds())
            host.delay = std::chrono::milliseconds(static_cast<long>(
                std::min(*seconds * 1000.0, static_cast<double>(settings_.maxCrawlDelay.count()))));
        return std::nullopt;
    }
    // No answer or a server error closes the host, while a 4xx opens it: 503 ends here as
    // Unreadable, 404 goes on to Missing below.
    if (response.status == 0 || response.status >= 500) {
        host.robots = SpiderHost::Robots::Unreadable;
        host.unreadable = response.status == 0
                              ? response.error
                              : "robots.txt answered " + StatusText(response.status);
        host.rules = RobotsRules::DisallowAll();
        return std::nullopt;
    }
    // Hops count from 0, so the answers of hops 0 to 4 may redirect; a redirect at hop 5 is taken
    // as Missing.
    if (IsRedirect(response) && hop < kRobotsRedirects)
        if (auto next = ParseWebUrl(response.location)) return next;
    // A 4xx, or a redirect that leads nowhere: as if there were no robots.txt.
    host.robots = SpiderHost::Robots::Missing;
    host.rules = RobotsRules::AllowAll();
    return std::nullopt;
}

void RobotsReader::ReadOnTheWay(WebUrlView url, SpiderHost& host) {
    if (host.robots != SpiderHost::Robots::Unknown) return;
    const std::string robotsUrl = url.Origin() + "/robots.txt";
    // RobotsKnown is not called on this branch: the caller finds the outcome in the host on
    // return.
    if (!settings_.honourRobots || source_.HoldsRobots(robotsUrl)) {
        Read(url, host);
        return;
    }
    host.robotsUrl = robotsUrl;
    // Being Asking also keeps a second call from queueing the host twice.
    host.robots = SpiderHost::Robots::Asking;
    host.rules = RobotsRules::DisallowAll();
    toRead_.push_back(&host);
}

// True says that an entry left toRead_, not that a request was sent: a host read meanwhile, or a
// URL that does not parse, adds nothing to inFlight_.
bool RobotsReader::StartNext() {
    if (toRead_.empty()) return false;
    SpiderHost& host = *toRead_.front();
    toRead_.pop_front();
    // Awaited meanwhile by a page that needed it.
    if (host.robots != SpiderHost::Robots::Asking) return true;
    auto at = ParseWebUrl(host.robotsUrl);
    if (!at) {
        host.robots = SpiderHost::Robots::Missing;
        host.rules = RobotsRules::AllowAll();
        source_.RobotsKnown(host);
        return true;
    }
    const Fetcher::Ticket ticket = source_.StartRobots(*at);
    inFlight_.push_back(Reading{&host, std::move(*at), 0, ticket});
    return true;
}

void RobotsReader::AppendTickets(std::vector<Fetcher::Ticket>& tickets) const {
    for (const Reading& read : inFlight_) tickets.push_back(read.ticket);
}

void RobotsReader::TakeAnswer(std::size_t index, const Fetched& fetched) {
    Reading& read = inFlight_[index];
    source_.KeepRobots(read.at, fetched);
    // Bound to the host itself, not to the entry, so it is still good after the erase below.
    SpiderHost& host = *read.host;
    if (auto next = TakeResponse(host, fetched.response, read.hop)) {
        read.at = std::move(*next);
        ++read.hop;
        read.ticket = source_.StartRobots(read.at);
        return;
    }
    inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(index));
    source_.RobotsKnown(host);
}

void RobotsReader::Await(SpiderHost& host) {
    const auto read = std::find_if(inFlight_.begin(), inFlight_.end(),
                                   [&](const Reading& entry) { return entry.host == &host; });
    if (read == inFlight_.end()) {
        // Not started yet: its turn in toRead_ finds it read.
        Read(WebUrl{host.robotsUrl, host.port, host.https}, host);
    } else {
        // Copied because the erase destroys the entry, which must go so that TakeAnswer does not
        // meet this read again.
        const Reading taken = *read;
        inFlight_.erase(read);
        const Fetched fetched = source_.AwaitRobots(taken.at, taken.ticket);
        // The redirect limit spans both paths: an answer to hop 2 is judged as hop 2, and Follow
        // goes on from 3. Without a next URL, Follow does nothing.
        Follow(host, TakeResponse(host, fetched.response, taken.hop), taken.hop + 1);
    }
    source_.RobotsKnown(host);
}

void RobotsReader::CancelAll(Fetcher& fetcher) {
    // The hosts stay Asking. ReadNow still reads such a host, as Await finds no entry for it, but
    // ReadOnTheWay skips it until it is Unknown again.
    for (const Reading& read : inFlight_) fetcher.Cancel(read.ticket);
    inFlight_.clear();
    toRead_.clear();
}

}  // namespace tarnwick
