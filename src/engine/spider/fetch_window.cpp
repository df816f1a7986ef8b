/*
 * Holds the parsed URL and request ticket of queue entries near the head, by URL number. A caller
 * adds an entry, may set its ticket through the reference, and later takes it, ticket included, or
 * drops it, which cancels the request. The destructor cancels the tickets still held, so the
 * fetcher must outlive the window.
 */
#include "engine/spider/fetch_window.h"

#include <algorithm>
#include <utility>

namespace tarnwick {

FetchWindow::FetchWindow(Fetcher& fetcher, int inFlight)
    : fetcher_(fetcher), size_(kAheadPerWorker * static_cast<std::size_t>(std::max(1, inFlight))) {}

FetchWindow::~FetchWindow() { CancelAll(); }

void FetchWindow::Allow(int32_t pages, const CrawlLists& lists) {
    allowed_ = static_cast<std::size_t>(std::max(0, pages));
    // Entries only go ahead within the window, and only move towards the head.
    const std::size_t within = std::min(lists.QueuedCount(), size_);
    // Place 0 is the next head, so with 2 allowed and a window of 8 places 3 to 7 lose their
    // tickets; their parsed URLs stay.
    for (std::size_t i = allowed_ + 1; i < within; ++i) {
        const auto entry = entries_.find(lists.Queued(i));
        if (entry == entries_.end()) continue;
        if (entry->second.ticket) fetcher_.Cancel(*entry->second.ticket);
        entry->second.ticket.reset();
    }
}

FetchWindow::Entry* FetchWindow::Find(CrawlLists::UrlId id) {
    const auto entry = entries_.find(id);
    return entry == entries_.end() ? nullptr : &entry->second;
}

FetchWindow::Entry& FetchWindow::Add(CrawlLists::UrlId id, WebUrl url) {
    // For an `id` already present the old entry is returned unchanged.
    return entries_.emplace(id, Entry{std::move(url), std::nullopt}).first->second;
}

std::optional<FetchWindow::Entry> FetchWindow::Take(CrawlLists::UrlId id) {
    const auto entry = entries_.find(id);
    if (entry == entries_.end()) return std::nullopt;
    Entry taken = std::move(entry->second);
    entries_.erase(entry);
    return taken;
}

void FetchWindow::Drop(CrawlLists::UrlId id) {
    const auto entry = entries_.find(id);
    if (entry == entries_.end()) return;
    if (entry->second.ticket) fetcher_.Cancel(*entry->second.ticket);
    entries_.erase(entry);
}

void FetchWindow::CancelAll() {
    for (const auto& [id, entry] : entries_)
        if (entry.ticket) fetcher_.Cancel(*entry.ticket);
    entries_.clear();
}

void FetchWindow::Clear() {
    CancelAll();
    allowed_ = 0;
}

}  // namespace tarnwick
