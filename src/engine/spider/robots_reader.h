#pragma once

// robots.txt, read once per scheme, host and port: at once for the crawl's own hosts, whose
// pages need it, and on the way for an outside host, whose links' checks wait for it while the
// crawl goes on. What a host's robots.txt says is kept in its SpiderHost.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/http/engine_settings.h"
#include "engine/http/fetcher.h"
#include "engine/spider/spider_host.h"
#include "engine/url/web_url.h"

namespace tarnwick {

class RobotsReader {
public:
    // Says yes when a wait for an answer is to end.
    using StopQuery = std::function<bool()>;

    // How robots.txt reaches the reader: the spider's own fetching, with its cache and pace.
    class Source {
    public:
        virtual ~Source() = default;
        // nullopt once `stop` says yes while the answer is awaited.
        virtual std::optional<Fetched> FetchRobots(const WebUrl& url, const StopQuery& stop) = 0;
        virtual Fetcher::Ticket StartRobots(const WebUrl& url) = 0;
        virtual Fetched AwaitRobots(const WebUrl& url, Fetcher::Ticket ticket) = 0;
        // Keeps an answer taken from the Fetcher, as the crawl keeps what it fetches.
        virtual void KeepRobots(const WebUrl& url, const Fetched& fetched) = 0;
        virtual bool HoldsRobots(const std::string& url) const = 0;
        // An outside host's robots.txt read on the way is known now.
        virtual void RobotsKnown(SpiderHost& host) = 0;
    };

    RobotsReader(const EngineSettings& settings, Source& source)
        : settings_(settings), source_(source) {}

    // Reads the robots.txt of `url`'s host into `host` at once. Given a `stop` that says yes
    // while an answer is awaited, the host is left unread, and false.
    bool Read(WebUrlView url, SpiderHost& host, const StopQuery& stop = {});
    // The host's robots.txt known: read now, or awaited where it is on its way.
    void ReadNow(WebUrlView url, SpiderHost& host);
    // An outside host's: read at once where that costs no wait (not obeyed, or in the cache),
    // else asked on the way, the host Asking until its answer.
    void ReadOnTheWay(WebUrlView url, SpiderHost& host);

    // Starts the next robots.txt asked on the way; false when none waits.
    bool StartNext();
    std::size_t InFlight() const { return inFlight_.size(); }
    void AppendTickets(std::vector<Fetcher::Ticket>& tickets) const;
    // The answer of in-flight read `index`: its next hop asked, or the host known.
    void TakeAnswer(std::size_t index, const Fetched& fetched);
    // Forgets every read; a host left Asking is read again when it is needed.
    void CancelAll(Fetcher& fetcher);

private:
    struct Reading {
        SpiderHost* host;
        WebUrl at;
        int hop;
        Fetcher::Ticket ticket;
    };

    void Await(SpiderHost& host);
    // Fetches from `at` (hop `hop`) and its redirects until the host's robots.txt is known.
    bool Follow(SpiderHost& host, std::optional<WebUrl> at, int hop, const StopQuery& stop = {});
    // Reads the answer of hop `hop` into the host; the URL to ask next when it redirects.
    std::optional<WebUrl> TakeResponse(SpiderHost& host, const HttpResponse& response,
                                       int hop) const;

    const EngineSettings& settings_;
    Source& source_;
    std::deque<SpiderHost*> toRead_;
    std::vector<Reading> inFlight_;
};

}  // namespace tarnwick
