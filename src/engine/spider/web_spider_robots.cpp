// robots.txt, read once per scheme, host and port: at once for the crawl's own hosts, whose
// pages need it, and on the way for an outside host, whose links' checks wait for it while the
// crawl goes on.

#include <QFile>
#include <algorithm>

#include "engine/http/network_reason.h"
#include "engine/spider/web_spider.h"

namespace tarnwick {

namespace {

// RFC 9309 asks crawlers to follow at least five redirects for robots.txt.
constexpr int kRobotsRedirects = 5;

}  // namespace

bool WebSpider::ReadRobots(const WebUrl& url, SpiderHost& host, const StopQuery& stop) {
    auto at = ParseWebUrl(url.Origin() + "/robots.txt");
    if (at) host.robotsUrl = at->text;
    host.robots = SpiderHost::Robots::Missing;
    host.rules = RobotsRules::AllowAll();
    if (!settings_.honourRobots) {
        host.robots = SpiderHost::Robots::Ignored;
        return true;
    }
    return FollowRobots(host, std::move(at), 0, stop);
}

bool WebSpider::FollowRobots(SpiderHost& host, std::optional<WebUrl> at, int hop,
                             const StopQuery& stop) {
    for (; at; ++hop) {
        const std::optional<Fetched> fetched =
            FetchUnlessStopped(*at, FetchRequest::Keep::Any, stop);
        if (!fetched) {
            // As if never asked: the next that needs it reads it again.
            host.robots = SpiderHost::Robots::Unknown;
            host.rules = RobotsRules::DisallowAll();
            return false;
        }
        at = TakeRobotsAnswer(host, fetched->response, hop);
    }
    return true;
}

std::optional<WebUrl> WebSpider::TakeRobotsAnswer(SpiderHost& host, const HttpResponse& response,
                                                  int hop) {
    host.status = response.status;
    host.error = response.error;
    host.noServer = response.noServer;
    if (IsSuccess(response.status)) {
        host.robots = SpiderHost::Robots::Found;
        host.rules = RobotsRules::Parse(response.body, settings_.robotsAgent);
        if (const auto seconds = host.rules.crawlDelaySeconds())
            host.delay = std::chrono::milliseconds(static_cast<long>(
                std::min(*seconds * 1000.0, static_cast<double>(settings_.maxCrawlDelay.count()))));
        return std::nullopt;
    }
    if (response.status == 0 || response.status >= 500) {
        host.robots = SpiderHost::Robots::Unreadable;
        host.unreadable = response.status == 0
                              ? response.error
                              : "robots.txt answered " + StatusText(response.status);
        host.rules = RobotsRules::DisallowAll();
        return std::nullopt;
    }
    if (IsRedirect(response) && hop < kRobotsRedirects)
        if (auto next = ParseWebUrl(response.location)) return next;
    // A 4xx, or a redirect that leads nowhere: as if there were no robots.txt.
    host.robots = SpiderHost::Robots::Missing;
    host.rules = RobotsRules::AllowAll();
    return std::nullopt;
}

SpiderHost& WebSpider::OutsideHostOf(const WebUrl& url) {
    SpiderHost& host = crawl_->hosts.Entry(url);
    if (host.robots != SpiderHost::Robots::Unknown) return host;
    const std::string robotsUrl = url.Origin() + "/robots.txt";
    // Read at once where that costs no wait: not read at all, or in the cache.
    if (!settings_.honourRobots || (fromCache_ && QFile::exists(cache_.EntryPath(robotsUrl)))) {
        ReadRobots(url, host);
        return host;
    }
    host.robotsUrl = robotsUrl;
    host.robots = SpiderHost::Robots::Asking;
    host.rules = RobotsRules::DisallowAll();
    robotsToRead_.push_back(&host);
    return host;
}

void WebSpider::StartRobots(SpiderHost& host) {
    auto at = ParseWebUrl(host.robotsUrl);
    if (!at) {
        host.robots = SpiderHost::Robots::Missing;
        host.rules = RobotsRules::AllowAll();
        OpenChecks(host);
        return;
    }
    const Fetcher::Ticket ticket = StartFetch(*at, FetchRequest::Keep::Any);
    robotsInFlight_.push_back(RobotsInFlight{&host, std::move(*at), 0, ticket});
}

void WebSpider::TakeRobotsAnswerInFlight(std::size_t index, const Fetched& fetched) {
    RobotsInFlight& read = robotsInFlight_[index];
    Save(read.at, fetched);
    SpiderHost& host = *read.host;
    if (auto next = TakeRobotsAnswer(host, fetched.response, read.hop)) {
        read.at = std::move(*next);
        ++read.hop;
        read.ticket = StartFetch(read.at, FetchRequest::Keep::Any);
        return;
    }
    robotsInFlight_.erase(robotsInFlight_.begin() + static_cast<std::ptrdiff_t>(index));
    OpenChecks(host);
}

void WebSpider::AwaitRobots(SpiderHost& host) {
    const auto read =
        std::find_if(robotsInFlight_.begin(), robotsInFlight_.end(),
                     [&](const RobotsInFlight& entry) { return entry.host == &host; });
    if (read == robotsInFlight_.end()) {
        // Not started yet: its turn in robotsToRead_ finds it read.
        ReadRobots(WebUrl{host.robotsUrl, host.name, host.port, host.https}, host);
    } else {
        const RobotsInFlight taken = *read;
        robotsInFlight_.erase(read);
        const Fetched fetched = AwaitFetch(taken.at, taken.ticket);
        FollowRobots(host, TakeRobotsAnswer(host, fetched.response, taken.hop), taken.hop + 1);
    }
    OpenChecks(host);
}

}  // namespace tarnwick
