#pragma once

// The link checks that wait for their turn: one queue per host, and a ring of the hosts that may
// start one now, so that taking the next check costs the same whether one waits or 60,000. A
// host starts nothing until it is opened (its robots.txt read), then at most its own number at
// once, and the hosts with room take turns.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/http/fetcher.h"
#include "engine/spider/crawl_lists.h"

namespace tarnwick {

class CheckQueue {
public:
    using HostId = std::uint32_t;
    struct Job {
        CrawlLists::UrlId link;  // the link checked
        CrawlLists::UrlId at;    // the URL asked next: the link, or where its redirects led
        FetchRequest::Method method = FetchRequest::Method::Head;
        bool outbound = false;                // else a resource of the site
        std::vector<CrawlLists::UrlId> hops;  // the URLs that redirected, from the link on
        bool stylesheet = false;              // asked by GET and read for what it refers to
        bool target = false;  // a canonical or hreflang target: asked by GET, its head read
    };

    HostId AddHost();
    // From now on the host's checks may start, at most `most` at once.
    void Open(HostId host, int most);
    void Push(HostId host, Job job);
    // A check that goes on at once (a GET after its HEAD), before those waiting.
    void PushFront(HostId host, Job job);
    // The next check that may start, the hosts taking turns; it counts as in flight until Done.
    std::optional<std::pair<HostId, Job>> TakeNext();
    void Done(HostId host);

    // Hosts with a check waiting or in flight.
    std::size_t BusyHosts() const { return busy_; }
    template <typename Each>
    void ForEachWaiting(const Each& each) const {
        for (const Host& host : hosts_)
            for (const Job& job : host.waiting) each(job);
    }
    void Clear();

private:
    struct Host {
        std::deque<Job> waiting;
        int inFlight = 0;
        int most = 0;  // 0 until opened
        bool inTurn = false;
    };
    // Brings the host into the ring when it may start a check, and keeps the busy count.
    void Changed(Host& host, HostId id, bool wasBusy);
    static bool Busy(const Host& host) { return host.inFlight > 0 || !host.waiting.empty(); }

    std::vector<Host> hosts_;
    std::deque<HostId> turns_;
    std::size_t busy_ = 0;
};

}  // namespace tarnwick
