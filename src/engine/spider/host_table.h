#pragma once

// The hosts of a crawl by scheme, host and port: each numbered once, as CrawlLists numbers the
// hosts of its queue entries, and paced by its Crawl-delay and the crawl's own pace.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/spider/crawl_lists.h"
#include "engine/spider/spider_host.h"
#include "engine/url/web_url.h"

namespace tarnwick {

class HostTable {
public:
    // The host of `url`, a new one numbered; its robots.txt is not read here.
    SpiderHost& Entry(WebUrlView url);
    // The host of `url` when the crawl has met it.
    SpiderHost* Find(WebUrlView url);
    // A queued URL of host `number`, from that host's parts.
    WebUrl UrlOn(CrawlLists::HostNumber number, std::string_view text) const;
    // When a request to the host of `url` wanted at `notBefore` may go: one gap after the one
    // before it (the larger of its Crawl-delay and `delay`), within `rate` requests a second
    // (0: any), which this request then is.
    std::chrono::steady_clock::time_point Pace(WebUrlView url,
                                               std::chrono::steady_clock::time_point notBefore,
                                               std::chrono::milliseconds delay = {},
                                               double rate = 0);

private:
    std::unordered_map<std::string, SpiderHost> hosts_;
    std::string key_;  // the origin looked up, its room kept from one look-up to the next
    std::vector<const SpiderHost*> byNumber_;  // entries of hosts_, which never move
};

}  // namespace tarnwick
