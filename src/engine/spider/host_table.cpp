/*
 * Gives each origin one host record, reached by URL or, through its number, from a queue entry
 * that needs its URL rebuilt. All look-ups by URL share key_ as their buffer, so each overwrites
 * the last one's key. Pace finds the record and books the request's time in it.
 */
#include "engine/spider/host_table.h"

#include <algorithm>

namespace tarnwick {

SpiderHost& HostTable::Entry(WebUrlView url) {
    url.OriginInto(key_);
    const auto [entry, inserted] = hosts_.try_emplace(key_);
    SpiderHost& host = entry->second;
    if (inserted) {
        host.name = std::string(url.host());
        host.port = url.port;
        host.https = url.https;
        // The number is the index that the push below fills: the first host gets 0, the second 1.
        host.number = static_cast<CrawlLists::HostNumber>(byNumber_.size());
        byNumber_.push_back(&host);
    }
    return host;
}

SpiderHost* HostTable::Find(WebUrlView url) {
    url.OriginInto(key_);
    const auto host = hosts_.find(key_);
    return host == hosts_.end() ? nullptr : &host->second;
}

WebUrl HostTable::UrlOn(CrawlLists::HostNumber number, std::string_view text) const {
    const SpiderHost& host = *byNumber_[number];
    return WebUrl{std::string(text), host.port, host.https};
}

std::chrono::steady_clock::time_point HostTable::Pace(
    WebUrlView url, std::chrono::steady_clock::time_point notBefore,
    std::chrono::milliseconds delay, double rate) {
    SpiderHost* host = Find(url);
    // An unmet host is not added here, and its request goes unpaced.
    if (host == nullptr) return notBefore;
    const std::chrono::milliseconds gap = std::max(host->delay, delay);
    if (gap.count() <= 0 && rate <= 0) return notBefore;
    return host->pace.Take(notBefore, gap, rate, std::chrono::steady_clock::now());
}

}  // namespace tarnwick
