#include "engine/spider/crawl_lists.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace tarnwick {

namespace {

constexpr std::size_t kFirstSlots = 1024;
// A block holds many URLs; a URL longer than a quarter of one gets a block of its own.
constexpr std::size_t kRecordBlock = 64 * 1024;

std::uint32_t HashOf(std::string_view text) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(text));
}

}  // namespace

CrawlLists::Record* CrawlLists::RecordStore::Add(std::string_view text) {
    // Each record starts where a Record may stand.
    const std::size_t size =
        (sizeof(Record) + text.size() + alignof(Record) - 1) / alignof(Record) * alignof(Record);
    char* at = nullptr;
    if (size > kRecordBlock / 4) {
        at = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get();
    } else {
        if (size > left_) {
            free_ =
                blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(kRecordBlock)).get();
            left_ = kRecordBlock;
        }
        at = free_;
        free_ += size;
        left_ -= size;
    }
    auto* record = new (at) Record;
    record->length = static_cast<std::uint32_t>(text.size());
    if (!text.empty()) std::memcpy(record + 1, text.data(), text.size());
    return record;
}

void CrawlLists::RecordStore::Clear() {
    blocks_.clear();
    free_ = nullptr;
    left_ = 0;
}

CrawlLists::CrawlLists(uint64_t epochsBefore) : lastEpoch_(epochsBefore) {
    OpenQueueEpoch();
    crawlEpoch_ = ++lastEpoch_;
}

void CrawlLists::Clear() {
    slots_.clear();
    store_.Clear();
    records_.clear();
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

ListRevision CrawlLists::Revision(SpiderList list) const {
    if (list == SpiderList::Queued) return {queueEpoch_, queueTaken_};
    return {crawlEpoch_, 0};
}

std::size_t CrawlLists::SlotOf(std::string_view url, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.id == kNoUrl || (slot.hash == hash && slot.record->Text() == url)) return at;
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
    if ((records_.size() + 1) * 2 > slots_.size()) GrowSlots();
    const std::uint32_t hash = HashOf(url);
    Slot& slot = slots_[SlotOf(url, hash)];
    if (slot.id != kNoUrl) return slot.id;
    slot = {hash, static_cast<UrlId>(records_.size()), store_.Add(url)};
    records_.push_back(slot.record);
    return slot.id;
}

QString CrawlLists::QText(UrlId id) const {
    const std::string_view url = Text(id);
    return url.empty() ? QStringLiteral("")
                       : QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()));
}

bool CrawlLists::Known(std::string_view url) const {
    const std::optional<UrlId> id = Find(url);
    return id && Known(*id);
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

bool CrawlLists::MarkKnown(UrlId id, UrlId referrer) {
    Record& record = *records_[id];
    if (record.known) return false;
    record.known = true;
    record.referrer = referrer;
    return true;
}

bool CrawlLists::Enqueue(std::string_view url, UrlId referrer, HostNumber host) {
    return Enqueue(Intern(url), referrer, host);
}

bool CrawlLists::Enqueue(UrlId id, UrlId referrer, HostNumber host) {
    if (!MarkKnown(id, referrer)) return false;
    records_[id]->host = host;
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

void CrawlLists::DropQueued(std::size_t index) {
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
        found =
            reasonIds_.emplace(std::string(reason), static_cast<ReasonId>(reasons_.size())).first;
        reasons_.push_back(QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size())));
    }
    failed_.push_back({id, records_[id]->referrer, status, found->second});
}

bool CrawlLists::AddOutbound(UrlId id, UrlId referrer) {
    if (records_[id]->outbound) return false;
    records_[id]->outbound = true;
    outbound_.push_back({id, referrer});
    return true;
}

}  // namespace tarnwick
