/*
 * Carries link checks from a host's queue to flight and back out. Queue counts a check and Ended
 * takes it off; Requeue, Retry and Answered leave the counts alone, so a check that needs several
 * requests is still one check left. AddHost must come before Queue or Requeue for a host, as both
 * dereference its queue id.
 */
#include "engine/spider/link_checker.h"

namespace tarnwick {

void LinkChecker::AddHost(SpiderHost& host) {
    host.checks = queue_.AddHost();
    // HostOf indexes hosts_ by queue id, so the two must grow in step.
    hosts_.push_back(&host);
}

void LinkChecker::Open(const SpiderHost& host, int most) {
    if (host.checks) queue_.Open(*host.checks, most);
}

void LinkChecker::Queue(const SpiderHost& host, CheckQueue::Job job) {
    ++(job.outbound ? outboundLeft_ : resourcesLeft_);
    queue_.Push(*host.checks, std::move(job));
}

void LinkChecker::Requeue(const SpiderHost& host, CheckQueue::Job job) {
    queue_.Push(*host.checks, std::move(job));
}

void LinkChecker::Retry(CheckQueue::HostId queueHost, CheckQueue::Job job) {
    queue_.PushFront(queueHost, std::move(job));
}

std::optional<std::pair<CheckQueue::HostId, CheckQueue::Job>> LinkChecker::TakeNext() {
    return queue_.TakeNext();
}

void LinkChecker::Started(CheckQueue::HostId queueHost, CheckQueue::Job job,
                          Fetcher::Ticket ticket) {
    inFlight_.push_back(InFlight{queueHost, std::move(job), ticket});
}

LinkChecker::InFlight LinkChecker::Answered(std::size_t index) {
    InFlight done = std::move(inFlight_[index]);
    // Later entries move down by one: once check 0 is answered, the old check 1 is check 0, so
    // indexes taken earlier no longer fit.
    inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(index));
    queue_.Done(done.queueHost);
    return done;
}

void LinkChecker::Ended(const CheckQueue::Job& job) {
    --(job.outbound ? outboundLeft_ : resourcesLeft_);
}

ChecksLeft LinkChecker::Left() const {
    return ChecksLeft{resourcesLeft_, outboundLeft_, static_cast<int32_t>(queue_.BusyHosts())};
}

void LinkChecker::ForEachOpen(const std::function<void(const CheckQueue::Job&)>& each) const {
    for (const InFlight& check : inFlight_) each(check.job);
    queue_.ForEachWaiting(each);
}

void LinkChecker::CancelFetches(Fetcher& fetcher) const {
    for (const InFlight& check : inFlight_) fetcher.Cancel(check.ticket);
}

void LinkChecker::Clear() {
    for (SpiderHost* host : hosts_) {
        // ReadOnTheWay passes over a host that is not Unknown, so one left Asking would not be
        // queued again.
        if (host->robots == SpiderHost::Robots::Asking) host->robots = SpiderHost::Robots::Unknown;
        host->checks.reset();
    }
    inFlight_.clear();
    hosts_.clear();
    queue_.Clear();
    resourcesLeft_ = 0;
    outboundLeft_ = 0;
}

}  // namespace tarnwick
