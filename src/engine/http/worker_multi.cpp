/*
 * Runs libcurl transfers from a poll loop of its own. libcurl reports through OnSocket which
 * sockets it waits on, Finish polls them together with an eventfd, and Act hands the results back
 * and refreshes running_. After adding a transfer, call RunDue before Finish: with running_ still
 * 0, Finish would return at once.
 */
#include "engine/http/worker_multi.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace tarnwick {

namespace {

// The longest poll: a stop is seen within it even if the wake-up were lost.
constexpr long kPollMs = 1000;

int CurlBits(short revents) {
    int bits = 0;
    // A hang-up counts as readable, so that libcurl reads on and meets the end of the stream
    // itself.
    if ((revents & (POLLIN | POLLHUP)) != 0) bits |= CURL_CSELECT_IN;
    if ((revents & POLLOUT) != 0) bits |= CURL_CSELECT_OUT;
    if ((revents & (POLLERR | POLLNVAL)) != 0) bits |= CURL_CSELECT_ERR;
    return bits;
}

}  // namespace

WorkerMulti::WorkerMulti()
    : multi_(curl_multi_init()), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (multi_ == nullptr) return;
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &WorkerMulti::OnSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
}

WorkerMulti::~WorkerMulti() {
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
    if (wake_ >= 0) close(wake_);
}

int WorkerMulti::OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    auto& sockets = static_cast<WorkerMulti*>(self)->sockets_;
    const auto known = std::find_if(sockets.begin(), sockets.end(),
                                    [&](const pollfd& entry) { return entry.fd == socket; });
    if (what == CURL_POLL_REMOVE) {
        if (known != sockets.end()) sockets.erase(known);
        return 0;
    }
    // `what` is the full new interest, so it replaces the old events rather than adding to them.
    const short events = static_cast<short>(((what & CURL_POLL_IN) != 0 ? POLLIN : 0) |
                                            ((what & CURL_POLL_OUT) != 0 ? POLLOUT : 0));
    if (known != sockets.end())
        known->events = events;
    else
        sockets.push_back(pollfd{socket, events, 0});
    return 0;
}

void WorkerMulti::Act(curl_socket_t socket, int events) {
    curl_multi_socket_action(multi_, socket, events, &running_);
}

void WorkerMulti::RunDue() { Act(CURL_SOCKET_TIMEOUT, 0); }

void WorkerMulti::Wake() {
    // The eventfd keeps its count until it is read, so a wake-up sent before the poll begins still
    // ends that poll, and several merge into one.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
}

std::optional<CURLcode> WorkerMulti::Ended() {
    std::optional<CURLcode> code;
    int left = 0;
    // Reads the queue empty; should several transfers have ended, the last result is the one
    // returned.
    while (CURLMsg* message = curl_multi_info_read(multi_, &left))
        if (message->msg == CURLMSG_DONE) code = message->data.result;
    return code;
}

std::optional<CURLcode> WorkerMulti::Finish(const std::atomic<bool>& stop) {
    std::optional<CURLcode> code = Ended();
    while (!code && running_ > 0 && !stop) {
        long timeout = -1;
        curl_multi_timeout(multi_, &timeout);
        if (timeout != 0) {
            // Polls a copy, because Act can call OnSocket, which adds to or erases from sockets_
            // while the results are being walked.
            polled_.assign(sockets_.begin(), sockets_.end());
            polled_.push_back(pollfd{wake_, POLLIN, 0});
            // No timer (-1) waits 1000 ms, 250 waits 250, and 5000 is cut to 1000.
            const int ready =
                poll(polled_.data(), polled_.size(),
                     static_cast<int>(timeout < 0 ? kPollMs : std::min(timeout, kPollMs)));
            // After an interrupting signal the copied revents are still 0, so no socket is acted
            // on and the loop looks at `stop` again.
            if (ready < 0 && errno != EINTR) break;
            if (polled_.back().revents != 0) {
                // Reading resets the count to zero; left unread, it would make each later poll
                // return at once.
                std::uint64_t count = 0;
                [[maybe_unused]] const auto taken = read(wake_, &count, sizeof count);
            }
            polled_.pop_back();
            for (const pollfd& socket : polled_)
                if (socket.revents != 0) Act(socket.fd, CurlBits(socket.revents));
            // Asked again because the wait and the socket actions may have made a timer due or
            // moved it.
            curl_multi_timeout(multi_, &timeout);
        }
        if (timeout == 0) RunDue();
        code = Ended();
    }
    return code;
}

}  // namespace tarnwick
