/*
 * Changes to a host follow one pattern: know whether it was busy, alter its queue or counts, then
 * call Changed, which updates the busy count and the ring. inTurn keeps a host from standing in
 * the ring twice. Each check from TakeNext needs one Done, or its room stays taken.
 */
#include "engine/spider/check_queue.h"

namespace tarnwick {

CheckQueue::HostId CheckQueue::AddHost() {
    hosts_.emplace_back();
    return static_cast<HostId>(hosts_.size() - 1);
}

void CheckQueue::Open(HostId id, int most) {
    Host& host = hosts_[id];
    const bool wasBusy = Busy(host);
    host.most = most < 1 ? 1 : most;
    Changed(host, id, wasBusy);
}

void CheckQueue::Push(HostId id, Job job) {
    Host& host = hosts_[id];
    const bool wasBusy = Busy(host);
    host.waiting.push_back(std::move(job));
    Changed(host, id, wasBusy);
}

void CheckQueue::PushFront(HostId id, Job job) {
    Host& host = hosts_[id];
    const bool wasBusy = Busy(host);
    host.waiting.push_front(std::move(job));
    Changed(host, id, wasBusy);
}

std::optional<std::pair<CheckQueue::HostId, CheckQueue::Job>> CheckQueue::TakeNext() {
    if (turns_.empty()) return std::nullopt;
    const HostId id = turns_.front();
    turns_.pop_front();
    Host& host = hosts_[id];
    // Cleared before Changed runs, so that a host with more waiting and room left rejoins at the
    // back.
    host.inTurn = false;
    Job job = std::move(host.waiting.front());
    host.waiting.pop_front();
    ++host.inFlight;
    // The host was surely busy: it stays in the ring only while a check waits.
    Changed(host, id, true);
    return std::make_pair(id, std::move(job));
}

void CheckQueue::Done(HostId id) {
    Host& host = hosts_[id];
    --host.inFlight;
    Changed(host, id, true);
}

void CheckQueue::Clear() {
    hosts_.clear();
    turns_.clear();
    busy_ = 0;
}

void CheckQueue::Changed(Host& host, HostId id, bool wasBusy) {
    const bool busy = Busy(host);
    if (busy != wasBusy) busy ? ++busy_ : --busy_;
    // A host at its limit stays out until Done frees room.
    if (!host.inTurn && !host.waiting.empty() && host.inFlight < host.most) {
        host.inTurn = true;
        turns_.push_back(id);
    }
}

}  // namespace tarnwick
