/*
 * Gives each distinct URL a number and a record, found through a hash table with linear probing,
 * and keeps the queue, the failed and the outbound links as such numbers. A URL goes through
 * Intern, then MarkKnown, which stores its first referrer, and from there into the queue.
 * AddFailed reads that referrer back, so a URL must be marked before it is listed as failed.
 * Changes to the queue are told by an epoch and a count of heads taken.
 */
#include "engine/spider/crawl_lists.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "common/utf8_text.h"

namespace tarnwick {

namespace {

// Must be a power of two: slots are picked with a mask of size - 1, and doubling keeps it so.
constexpr std::size_t kFirstSlots = 1024;
// A reference holds a block's number and a record's place in it counted in Records' alignment.
constexpr unsigned kPlaceBits = 14;

}  // namespace

std::uint32_t CrawlLists::HashOf(std::string_view url) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(url));
}

CrawlLists::RecordStore::Ref CrawlLists::RecordStore::Add(std::string_view text, UrlId id) {
    // Sizes are rounded up to a multiple of this: with 4, a record and text of 30 bytes take (30 +
    // 3) / 4 * 4 = 32.
    constexpr std::uint32_t align = alignof(Record);
    static_assert(kBlockBytes / align <= (1u << kPlaceBits));
    // Each record starts where a Record may stand; a URL longer than a quarter of a block gets
    // a block of its own.
    const std::size_t size = (sizeof(Record) + text.size() + align - 1) / align * align;
    // Stops one block short of what the upper bits can count, so that no reference can equal
    // kNoRef, whose bits are all set.
    if (blocks_.size() >= (std::size_t{1} << (32 - kPlaceBits)) - 1)
        throw std::length_error("too many URLs");
    std::size_t block = blocks_.size();
    std::uint32_t place = 0;
    // The long record's block has its exact size, and open_ is untouched, so short records go on
    // filling the block they were in.
    if (size > kBlockBytes / 4) {
        blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(size));
    } else {
        // used_ starts out as a full block, so the first short record opens one too.
        if (size > kBlockBytes - used_) {
            open_ = blocks_.size();
            blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
            used_ = 0;
        }
        block = open_;
        place = used_ / align;
        used_ += static_cast<std::uint32_t>(size);
    }
    // Block 2 and place 5 give 2 << 14 | 5 = 32773; At splits it again and multiplies the place by
    // the alignment.
    const Ref ref = static_cast<Ref>(block << kPlaceBits | place);
    auto* record = new (&At(ref)) Record;
    record->id = id;
    record->length = static_cast<std::uint32_t>(text.size());
    if (!text.empty()) std::memcpy(record + 1, text.data(), text.size());
    return ref;
}

// `ref` must come from Add since the last Clear; neither kNoRef nor a stale one is caught.
CrawlLists::Record& CrawlLists::RecordStore::At(Ref ref) const {
    char* block = blocks_[ref >> kPlaceBits].get();
    return *reinterpret_cast<Record*>(block + (ref & ((1u << kPlaceBits) - 1)) * alignof(Record));
}

void CrawlLists::RecordStore::Clear() {
    blocks_.clear();
    open_ = 0;
    // Marks the open block as full: with 0 the next Add would write into a block that is gone.
    used_ = kBlockBytes;
}

CrawlLists::CrawlLists(uint64_t epochsBefore) : lastEpoch_(epochsBefore) {
    OpenQueueEpoch();
    crawlEpoch_ = ++lastEpoch_;
}

void CrawlLists::Clear() {
    slots_.clear();
    store_.Clear();
    records_.clear();
    // The cached record lay in the store just cleared, so number and pointer are reset together.
    lastId_ = kNoUrl;
    lastRecord_ = nullptr;
    queue_.clear();
    failed_.clear();
    outbound_.clear();
    reasonIds_.clear();
    reasons_.clear();
    OpenQueueEpoch();
    crawlEpoch_ = ++lastEpoch_;
}

// A new epoch says that the queue changed in a way that a count of taken heads can't tell.
void CrawlLists::OpenQueueEpoch() {
    queueEpoch_ = ++lastEpoch_;
    queueTaken_ = 0;
}

ListRevision CrawlLists::Revision(SpiderList list) const {
    if (list == SpiderList::Queued) return {queueEpoch_, queueTaken_};
    return {crawlEpoch_, 0};
}

// Needs a table that isn't empty and has a free slot, or the mask is wrong or the loop endless.
// Find checks the first, and Intern's growth keeps at least half the slots free.
std::size_t CrawlLists::SlotOf(std::string_view url, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.record == RecordStore::kNoRef ||
            (slot.hash == hash && store_.At(slot.record).Text() == url))
            return at;
    }
}

void CrawlLists::GrowSlots() {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max(kFirstSlots, slots_.size() * 2)));
    const std::size_t mask = slots_.size() - 1;
    // Slots move by their stored hash; no text is read, as the URLs already differ from each
    // other.
    for (const Slot& slot : old) {
        if (slot.record == RecordStore::kNoRef) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].record != RecordStore::kNoRef) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

CrawlLists::UrlId CrawlLists::Intern(std::string_view url, std::uint32_t hash) {
    // Grows before the slot is looked up, since growing would leave the reference to it dangling.
    // The 513th URL needs 1026 > 1024 and doubles the table to 2048.
    if ((records_.size() + 1) * 2 > slots_.size()) GrowSlots();
    Slot& slot = slots_[SlotOf(url, hash)];
    if (slot.record == RecordStore::kNoRef) {
        // The new number is the record's index in records_, so the push must follow directly.
        slot = {hash, store_.Add(url, static_cast<UrlId>(records_.size()))};
        records_.push_back(slot.record);
    }
    lastRecord_ = &store_.At(slot.record);
    lastId_ = lastRecord_->id;
    return lastId_;
}

void CrawlLists::PrefetchSlot(std::uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
}

void CrawlLists::PrefetchRecord(std::uint32_t hash) const {
    if (slots_.empty()) return;
    const Slot& slot = slots_[hash & (slots_.size() - 1)];
    if (slot.record == RecordStore::kNoRef || slot.hash != hash) return;
    // A record and the start of its URL, and the rest of a URL that runs into the next line.
    const char* record = reinterpret_cast<const char*>(&store_.At(slot.record));
    __builtin_prefetch(record);
    __builtin_prefetch(record + 64);
}

CrawlLists::UrlId CrawlLists::LikelyId(std::uint32_t hash) const {
    if (slots_.empty()) return kNoUrl;
    const Slot& slot = slots_[hash & (slots_.size() - 1)];
    if (slot.record == RecordStore::kNoRef || slot.hash != hash) return kNoUrl;
    return store_.At(slot.record).id;
}

QString CrawlLists::QText(UrlId id) const {
    const std::string_view url = Text(id);
    // An empty URL gives an empty QString that isn't null.
    return url.empty() ? QStringLiteral("") : FromUtf8(url);
}

bool CrawlLists::Known(std::string_view url) const {
    const std::optional<UrlId> id = Find(url);
    return id && Known(*id);
}

std::optional<CrawlLists::UrlId> CrawlLists::Find(std::string_view url) const {
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[SlotOf(url, HashOf(url))];
    if (slot.record == RecordStore::kNoRef) return std::nullopt;
    return store_.At(slot.record).id;
}

std::optional<CrawlLists::UrlId> CrawlLists::MarkKnown(std::string_view url, UrlId referrer) {
    const UrlId id = Intern(url);
    if (!MarkKnown(id, referrer)) return std::nullopt;
    return id;
}

// The first caller wins: a later one gets false and the stored referrer stays.
bool CrawlLists::MarkKnown(UrlId id, UrlId referrer) {
    Record& record = RecordOf(id);
    if (record.known) return false;
    record.known = true;
    record.referrer = referrer;
    return true;
}

bool CrawlLists::Enqueue(std::string_view url, UrlId referrer, HostNumber host) {
    return Enqueue(Intern(url), referrer, host);
}

// A URL already known is refused before its host is touched, so it keeps the host it had.
bool CrawlLists::Enqueue(UrlId id, UrlId referrer, HostNumber host) {
    if (!MarkKnown(id, referrer)) return false;
    RecordOf(id).host = host;
    queue_.push_back(id);
    return true;
}

std::optional<CrawlLists::UrlId> CrawlLists::TakeHead() {
    if (queue_.empty()) return std::nullopt;
    const UrlId head = queue_.front();
    queue_.pop_front();
    // The epoch stays, as the count alone tells how many lines left the front.
    ++queueTaken_;
    return head;
}

void CrawlLists::DropQueued(std::size_t index) {
    // An index past the end changes nothing, so the epoch stays as well.
    if (index >= queue_.size()) return;
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
    OpenQueueEpoch();
}

void CrawlLists::DropAllQueued() {
    queue_.clear();
    OpenQueueEpoch();
}

void CrawlLists::AddFailed(UrlId id, int status, std::string_view reason) {
    auto found = reasonIds_.find(reason);
    if (found == reasonIds_.end()) {
        // The id is the size of reasons_ before the push, which keeps map and vector in step.
        found =
            reasonIds_.emplace(std::string(reason), static_cast<ReasonId>(reasons_.size())).first;
        reasons_.push_back(FromUtf8(reason));
    }
    failed_.push_back({id, RecordOf(id).referrer, status, found->second});
}

bool CrawlLists::AddOutbound(UrlId id, UrlId referrer) {
    Record& record = RecordOf(id);
    // Independent of `known`: an outbound link isn't thereby marked or queued.
    if (record.outbound) return false;
    record.outbound = true;
    outbound_.push_back({id, referrer});
    return true;
}

}  // namespace tarnwick
