#pragma once

// The link checks of a crawl: waiting host by host, on their way, and counted until each ends.
// Starting them and reading their answers is the spider's, which knows the hosts' robots.txt.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/http/fetcher.h"
#include "engine/link_checks.h"
#include "engine/spider/check_queue.h"
#include "engine/spider/spider_host.h"

namespace tarnwick {

class LinkChecker {
public:
    struct InFlight {
        CheckQueue::HostId queueHost;
        CheckQueue::Job job;
        Fetcher::Ticket ticket;
    };

    // Gives `host` its queue of checks, closed until opened.
    void AddHost(SpiderHost& host);
    // Lets `most` checks of `host` go at once, where it has a queue.
    void Open(const SpiderHost& host, int most);
    // A new check, counted until it ends.
    void Queue(const SpiderHost& host, CheckQueue::Job job);
    // A check going on: a redirect's next hop on `host`, or a GET after its HEAD at once.
    void Requeue(const SpiderHost& host, CheckQueue::Job job);
    void Retry(CheckQueue::HostId queueHost, CheckQueue::Job job);
    std::optional<std::pair<CheckQueue::HostId, CheckQueue::Job>> TakeNext();
    const SpiderHost& HostOf(CheckQueue::HostId queueHost) const { return *hosts_[queueHost]; }
    // A check taken from the queue that goes no further on its host.
    void Done(CheckQueue::HostId queueHost) { queue_.Done(queueHost); }
    void Started(CheckQueue::HostId queueHost, CheckQueue::Job job, Fetcher::Ticket ticket);
    const std::vector<InFlight>& inFlight() const { return inFlight_; }
    // Check `index` of inFlight(), answered: gone from the list and done on its host.
    InFlight Answered(std::size_t index);
    void Ended(const CheckQueue::Job& job);
    ChecksLeft Left() const;
    // Each check not ended: on its way, then waiting.
    void ForEachOpen(const std::function<void(const CheckQueue::Job&)>& each) const;
    void CancelFetches(Fetcher& fetcher) const;
    // Forgets every check; a robots.txt on its way for one is read again when it is needed.
    void Clear();

private:
    CheckQueue queue_;
    std::vector<SpiderHost*> hosts_;  // by their number in queue_
    std::vector<InFlight> inFlight_;
    int32_t resourcesLeft_ = 0;
    int32_t outboundLeft_ = 0;
};

}  // namespace tarnwick
