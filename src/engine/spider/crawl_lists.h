#pragma once

// The lists of one crawl: the queue (first in, first out), the failed and the outbound links,
// each with the first page that linked to it. Every URL is held once, interned, and named by
// its number; a URL is queued at most once per crawl, whether it is queued, crawled or failed.
// A URL's QString is made each time it is read, and kept by no list: the window's lists keep
// their lines as UTF-8. One thread uses the lists.
// Each list tells how it changed (ListRevision), so that its mirror reads only what is new.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/spider/text_ids.h"
#include "engine/spider_abilities.h"

namespace tarnwick {

class CrawlLists {
public:
    using UrlId = std::uint32_t;
    static constexpr UrlId kNoUrl = UINT32_MAX;
    // The number of the host a queued URL is on, as its caller counts hosts.
    using HostNumber = std::uint32_t;
    static constexpr HostNumber kNoHost = UINT32_MAX;

    // Reasons are few and repeat: each is held once and named by its number.
    using ReasonId = std::uint32_t;
    struct Failure {
        UrlId url;
        UrlId referrer;
        int status;  // the HTTP status, or 0 for a network error
        ReasonId reason;
    };
    struct Outbound {
        UrlId url;
        UrlId referrer;
    };

    CrawlLists() = default;
    // The lists of a crawl after others: its epochs count on from theirs (LastEpoch).
    explicit CrawlLists(uint64_t epochsBefore);
    void Clear();
    uint64_t LastEpoch() const { return lastEpoch_; }

    std::string_view Text(UrlId id) const { return RecordOf(id).Text(); }
    QString QText(UrlId id) const;
    // Whether the URL was ever queued or reached in this crawl.
    bool Known(std::string_view url) const;
    bool Known(UrlId id) const { return RecordOf(id).known; }
    // The number of `url` when it was ever interned.
    std::optional<UrlId> Find(std::string_view url) const;

    // Queues `url` unless it is known; `referrer` is the page it was found on, `host` the host
    // it is on, when the caller knows it.
    bool Enqueue(std::string_view url, UrlId referrer, HostNumber host = kNoHost);
    bool Enqueue(UrlId id, UrlId referrer, HostNumber host = kNoHost);
    HostNumber Host(UrlId id) const { return RecordOf(id).host; }
    // Marks `url` known without queuing it (a page reached through a redirect, a link that
    // fails before it is queued); nullopt when it already was.
    std::optional<UrlId> MarkKnown(std::string_view url, UrlId referrer);
    bool MarkKnown(UrlId id, UrlId referrer);
    UrlId Referrer(UrlId id) const { return RecordOf(id).referrer; }
    std::optional<UrlId> TakeHead();
    // Removes queue entry `index`; the URL stays known, so it is not queued again.
    void DropQueued(std::size_t index);
    // Removes every queue entry, as DropQueued does.
    void DropAllQueued();

    std::size_t QueuedCount() const { return queue_.size(); }
    // Every URL interned in this crawl, known or only linked to.
    std::size_t UrlCount() const { return records_.size(); }
    UrlId Queued(std::size_t index) const { return queue_[index]; }

    void AddFailed(UrlId id, int status, std::string_view reason);
    const QString& Reason(ReasonId id) const { return reasons_[id]; }
    // Lists `url` as outbound unless it already is.
    bool AddOutbound(std::string_view url, UrlId referrer) {
        return AddOutbound(Intern(url), referrer);
    }
    bool AddOutbound(UrlId id, UrlId referrer);

    const std::vector<Failure>& failed() const { return failed_; }
    const std::vector<Outbound>& outbound() const { return outbound_; }
    UrlId Intern(std::string_view url) { return Intern(url, HashOf(url)); }
    // Interns urlAt(0), urlAt(1) ... urlAt(count - 1) in turn, giving `body` each index and
    // number as Intern would. A page's links lie far apart in the table: the slots and records
    // of the URLs a few steps ahead are brought into the cache meanwhile, and `ahead` is given
    // the number that a URL a few steps ahead most likely has, for what the caller reads of it.
    template <class UrlAt, class Body, class Ahead>
    void InternEach(std::size_t count, const UrlAt& urlAt, const Body& body, const Ahead& ahead);

    ListRevision Revision(SpiderList list) const;

private:
    // What the lists hold of a URL, followed in its block by the URL's text, so that a look-up
    // that finds the URL reads its text and its state from one place.
    struct Record {
        UrlId id = kNoUrl;
        UrlId referrer = kNoUrl;
        HostNumber host = kNoHost;
        std::uint32_t length = 0;
        bool known = false;
        bool outbound = false;

        std::string_view Text() const { return {reinterpret_cast<const char*>(this + 1), length}; }
    };
    // The records, packed into large blocks that never move, each named by a 32-bit reference:
    // its block's number and its place in the block.
    class RecordStore {
    public:
        using Ref = std::uint32_t;
        static constexpr Ref kNoRef = UINT32_MAX;
        static constexpr std::uint32_t kBlockBytes = 64 * 1024;

        Ref Add(std::string_view text, UrlId id);
        Record& At(Ref ref) const;
        void Clear();

    private:
        std::vector<std::unique_ptr<char[]>> blocks_;
        std::size_t open_ = 0;  // the block that takes the next short record, unless it is full
        std::uint32_t used_ = kBlockBytes;
    };
    // A slot of the open-addressing table of URLs, 8 bytes: the URL's hash, so that a probe reads
    // a text only when the hashes agree, and its record (kNoRef in an empty slot).
    struct Slot {
        std::uint32_t hash = 0;
        RecordStore::Ref record = RecordStore::kNoRef;
    };

    // The URL interned last is most often the one asked about next.
    Record& RecordOf(UrlId id) const {
        return id == lastId_ ? *lastRecord_ : store_.At(records_[id]);
    }
    static std::uint32_t HashOf(std::string_view url);
    UrlId Intern(std::string_view url, std::uint32_t hash);
    void PrefetchSlot(std::uint32_t hash) const;
    // The record in the slot where `hash` would be first looked for; its slot should be cached.
    void PrefetchRecord(std::uint32_t hash) const;
    // The number in that record, unless the slot holds another hash: a guess, as no text is read.
    UrlId LikelyId(std::uint32_t hash) const;

    // The index of the slot that holds `url`, or of the empty one where it would go.
    std::size_t SlotOf(std::string_view url, std::uint32_t hash) const;
    void GrowSlots();
    void OpenQueueEpoch();

    // Epochs count on across Clear, so that no mirror takes a new crawl for the old one.
    uint64_t lastEpoch_ = 0;
    uint64_t queueEpoch_ = 0;
    int64_t queueTaken_ = 0;   // heads taken within queueEpoch_
    uint64_t crawlEpoch_ = 0;  // of the failed and outbound lists, which only grow

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    RecordStore store_;
    std::vector<RecordStore::Ref> records_;  // by number
    UrlId lastId_ = kNoUrl;
    Record* lastRecord_ = nullptr;
    std::deque<UrlId> queue_;
    std::vector<Failure> failed_;
    std::vector<Outbound> outbound_;
    TextIdMap<ReasonId> reasonIds_;
    std::vector<QString> reasons_;
};

template <class UrlAt, class Body, class Ahead>
void CrawlLists::InternEach(std::size_t count, const UrlAt& urlAt, const Body& body,
                            const Ahead& ahead) {
    // A slot is asked for this many URLs ahead, its record kAhead / 2 and its number (for
    // `ahead`) kAhead / 4 ahead: each step waits on the memory it asked for a few steps before.
    constexpr std::size_t kAhead = 16;
    std::uint32_t hashes[kAhead];
    for (std::size_t i = 0; i < std::min(count, kAhead); ++i) {
        hashes[i] = HashOf(urlAt(i));
        PrefetchSlot(hashes[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead / 2 < count) PrefetchRecord(hashes[(i + kAhead / 2) % kAhead]);
        if (i + kAhead / 4 < count) {
            const UrlId likely = LikelyId(hashes[(i + kAhead / 4) % kAhead]);
            if (likely != kNoUrl) ahead(likely);
        }
        const std::uint32_t hash = hashes[i % kAhead];
        if (i + kAhead < count) {
            hashes[i % kAhead] = HashOf(urlAt(i + kAhead));
            PrefetchSlot(hashes[i % kAhead]);
        }
        body(i, Intern(urlAt(i), hash));
    }
}

}  // namespace tarnwick
