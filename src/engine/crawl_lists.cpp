/*
 * Keeps the URLs of a crawl, each text once, and the queued, failed and outbound lists drawn from
 * them. Intern numbers a URL by its place in urls_, and slots_ is an open-addressing hash table
 * from text to that number, so the lists hold numbers instead of text. The texts lie in
 * TextStore's blocks, and numbers and views hold until Clear. Epochs and a count of taken heads
 * tell a list's reader how it has changed.
 */
#include "engine/crawl_lists.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarnwick {

namespace {

// A power of two, and doubling keeps it one, so that `hash & (size - 1)` can reach every slot.
constexpr std::size_t kFirstSlots = 1024;
// A block holds many URLs; a URL longer than a quarter of one gets a block of its own.
constexpr std::size_t kTextBlock = 64 * 1024;

std::uint32_t HashOf(std::string_view text) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(text));
}

}  // namespace

// A block is not moved or resized once made, so a returned view holds until Clear. A text of
// 20,000 bytes exceeds 16,384 and gets its own block, while the shared block goes on filling.
std::string_view CrawlLists::TextStore::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > kTextBlock / 4) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
        std::memcpy(blocks_.back().get(), text.data(), text.size());
        return {blocks_.back().get(), text.size()};
    }
    if (text.size() > left_) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kTextBlock));
        free_ = blocks_.back().get();
        left_ = kTextBlock;
    }
    std::memcpy(free_, text.data(), text.size());
    const std::string_view kept(free_, text.size());
    free_ += text.size();
    left_ -= text.size();
    return kept;
}

void CrawlLists::TextStore::Clear() {
    blocks_.clear();
    free_ = nullptr;
    left_ = 0;
}

// lastEpoch_ is not reset, so a revision from before a Clear cannot equal one from after it.
void CrawlLists::Clear() {
    slots_.clear();
    texts_.Clear();
    urls_.clear();
    queue_.clear();
    failed_.clear();
    outbound_.clear();
    reasonIds_.clear();
    reasons_.clear();
    OpenQueueEpoch();
    crawlEpoch_ = ++lastEpoch_;
}

void CrawlLists::OpenQueueEpoch() {
    queueEpoch_ = ++lastEpoch_;
    queueTaken_ = 0;
}

// Taking heads raises the count within an epoch: {5, 2} becoming {5, 4} means two rows left the
// front. Enqueue changes neither number.
ListRevision CrawlLists::Revision(SpiderList list) const {
    if (list == SpiderList::Queued) return {queueEpoch_, queueTaken_};
    return {crawlEpoch_, 0};
}

// Probes onward from the hash's own slot and wraps: with 1024 slots, 1023 is followed by 0. The
// table must have a free slot, or the search for an absent URL would not end.
std::size_t CrawlLists::SlotOf(std::string_view url, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.id == kNoUrl || (slot.hash == hash && urls_[slot.id].text == url)) return at;
    }
}

void CrawlLists::GrowSlots() {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max(kFirstSlots, slots_.size() * 2)));
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.id == kNoUrl) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].id != kNoUrl) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

CrawlLists::UrlId CrawlLists::Intern(std::string_view url) {
    // Keeps the table at most half full: with 1024 slots, the 513th URL gives 1026 and doubles it.
    if ((urls_.size() + 1) * 2 > slots_.size()) GrowSlots();
    const std::uint32_t hash = HashOf(url);
    Slot& slot = slots_[SlotOf(url, hash)];
    if (slot.id != kNoUrl) return slot.id;
    slot = {hash, static_cast<UrlId>(urls_.size())};
    urls_.emplace_back().text = texts_.Keep(url);
    return slot.id;
}

// Converted on first use, then cached. A null string means not yet converted, so an empty URL
// caches a non-null one.
const QString& CrawlLists::QText(UrlId id) const {
    const Entry& entry = urls_[id];
    if (entry.qtext.isNull())
        entry.qtext =
            entry.text.empty()
                ? QStringLiteral("")
                : QString::fromUtf8(entry.text.data(), static_cast<qsizetype>(entry.text.size()));
    return entry.qtext;
}

bool CrawlLists::Known(std::string_view url) const {
    const std::optional<UrlId> id = Find(url);
    return id && urls_[*id].known;
}

std::optional<CrawlLists::UrlId> CrawlLists::Find(std::string_view url) const {
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[SlotOf(url, HashOf(url))];
    if (slot.id == kNoUrl) return std::nullopt;
    return slot.id;
}

std::optional<CrawlLists::UrlId> CrawlLists::MarkKnown(std::string_view url, UrlId referrer) {
    const UrlId id = Intern(url);
    if (!MarkKnown(id, referrer)) return std::nullopt;
    return id;
}

// The first referrer stays; later calls change nothing.
bool CrawlLists::MarkKnown(UrlId id, UrlId referrer) {
    Entry& entry = urls_[id];
    if (entry.known) return false;
    entry.known = true;
    entry.referrer = referrer;
    return true;
}

bool CrawlLists::Enqueue(std::string_view url, UrlId referrer, HostNumber host) {
    return Enqueue(Intern(url), referrer, host);
}

bool CrawlLists::Enqueue(UrlId id, UrlId referrer, HostNumber host) {
    if (!MarkKnown(id, referrer)) return false;
    urls_[id].host = host;
    queue_.push_back(id);
    return true;
}

std::optional<CrawlLists::UrlId> CrawlLists::TakeHead() {
    if (queue_.empty()) return std::nullopt;
    const UrlId head = queue_.front();
    queue_.pop_front();
    ++queueTaken_;
    return head;
}

// The taken count cannot express a row gone from the middle, so a new epoch begins.
void CrawlLists::DropQueued(std::size_t index) {
    if (index >= queue_.size()) return;
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
    OpenQueueEpoch();
}

// Each distinct reason is stored once; its id is its index in reasons_.
void CrawlLists::AddFailed(UrlId id, int status, std::string_view reason) {
    auto found = reasonIds_.find(reason);
    if (found == reasonIds_.end()) {
        found =
            reasonIds_.emplace(std::string(reason), static_cast<ReasonId>(reasons_.size())).first;
        reasons_.push_back(QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size())));
    }
    failed_.push_back({id, urls_[id].referrer, status, found->second});
}

bool CrawlLists::AddOutbound(UrlId id, UrlId referrer) {
    if (urls_[id].outbound) return false;
    urls_[id].outbound = true;
    outbound_.push_back({id, referrer});
    return true;
}

}  // namespace tarnwick
