#pragma once

// The first queue entries of a crawl: each one's URL read once as it nears the head, and its
// page while that is on its way ahead of its turn.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/http/fetcher.h"
#include "engine/spider/crawl_lists.h"
#include "engine/url/web_url.h"

namespace tarnwick {

class FetchWindow {
public:
    struct Entry {
        WebUrl url;
        std::optional<Fetcher::Ticket> ticket;
    };

    FetchWindow(Fetcher& fetcher, int inFlight);
    ~FetchWindow();
    FetchWindow(const FetchWindow&) = delete;
    FetchWindow& operator=(const FetchWindow&) = delete;

    // How far ahead of the head entries may be requested: answers held cost their pages.
    std::size_t Size() const { return size_; }
    // Pages after the next that may be requested ahead.
    std::size_t allowed() const { return allowed_; }
    // What went ahead beyond the new allowance is cancelled; the next head may stay on its way.
    void Allow(int32_t pages, const CrawlLists& lists);
    Entry* Find(CrawlLists::UrlId id);
    Entry& Add(CrawlLists::UrlId id, WebUrl url);
    // The entry of a queue head, gone from the window.
    std::optional<Entry> Take(CrawlLists::UrlId id);
    // Forgets `id`; an answer on its way is dropped unread.
    void Drop(CrawlLists::UrlId id);
    void CancelAll();
    // A new crawl: nothing ahead, nothing allowed.
    void Clear();

private:
    static constexpr std::size_t kAheadPerWorker = 4;

    Fetcher& fetcher_;
    const std::size_t size_;
    std::unordered_map<CrawlLists::UrlId, Entry> entries_;
    std::size_t allowed_ = 0;
};

}  // namespace tarnwick
