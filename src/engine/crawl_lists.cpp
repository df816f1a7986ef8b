#include "engine/crawl_lists.h"

namespace tarnwick {

void CrawlLists::Clear() {
    ids_.clear();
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

ListRevision CrawlLists::Revision(SpiderList list) const {
    if (list == SpiderList::Queued) return {queueEpoch_, queueTaken_};
    return {crawlEpoch_, 0};
}

CrawlLists::UrlId CrawlLists::Intern(std::string_view url) {
    if (const auto found = ids_.find(url); found != ids_.end()) return found->second;
    const auto id = static_cast<UrlId>(urls_.size());
    const auto [inserted, _] = ids_.emplace(std::string(url), id);
    urls_.push_back(
        Entry{&inserted->first, QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()))});
    return id;
}

bool CrawlLists::Known(std::string_view url) const {
    const auto found = ids_.find(url);
    return found != ids_.end() && urls_[found->second].known;
}

std::optional<CrawlLists::UrlId> CrawlLists::Find(std::string_view url) const {
    const auto found = ids_.find(url);
    if (found == ids_.end()) return std::nullopt;
    return found->second;
}

std::optional<CrawlLists::UrlId> CrawlLists::MarkKnown(std::string_view url, UrlId referrer) {
    const UrlId id = Intern(url);
    if (!MarkKnown(id, referrer)) return std::nullopt;
    return id;
}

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

void CrawlLists::DropQueued(std::size_t index) {
    if (index >= queue_.size()) return;
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
    OpenQueueEpoch();
}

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
