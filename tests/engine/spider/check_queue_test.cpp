#include "engine/spider/check_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

CheckQueue::Job JobFor(CrawlLists::UrlId link) { return CheckQueue::Job{link, link, {}, true, {}}; }

// "host:link" of the next check that may start, or "-" when none may.
std::string Next(CheckQueue& queue) {
    const auto next = queue.TakeNext();
    return next ? std::to_string(next->first) + ':' + std::to_string(next->second.link) : "-";
}

TEST(CheckQueue, OpenHostsTakeTurnsEachWithinItsLimit) {
    CheckQueue queue;
    const auto a = queue.AddHost(), b = queue.AddHost(), c = queue.AddHost();
    for (CrawlLists::UrlId link : {10, 11, 12}) queue.Push(a, JobFor(link));
    for (CrawlLists::UrlId link : {20, 21}) queue.Push(b, JobFor(link));
    queue.Push(c, JobFor(30));
    EXPECT_EQ(Next(queue), "-") << "no host is open yet";
    queue.Open(a, 2);
    queue.Open(b, 1);
    EXPECT_EQ(queue.BusyHosts(), 3u);
    EXPECT_EQ(Next(queue), "0:10");
    EXPECT_EQ(Next(queue), "1:20");
    EXPECT_EQ(Next(queue), "0:11");
    EXPECT_EQ(Next(queue), "-") << "a has two in flight, b one, c is closed";
    queue.Done(b);
    queue.PushFront(b, JobFor(22));
    EXPECT_EQ(Next(queue), "1:22");
    queue.Open(c, 2);
    EXPECT_EQ(Next(queue), "2:30");
    queue.Done(c);
    EXPECT_EQ(queue.BusyHosts(), 2u) << "c has nothing left";
    queue.Done(a);
    EXPECT_EQ(Next(queue), "0:12");
    EXPECT_EQ(Next(queue), "-");
}

TEST(CheckQueue, ClearForgetsEveryHost) {
    CheckQueue queue;
    const auto host = queue.AddHost();
    queue.Push(host, JobFor(1));
    int waiting = 0;
    queue.ForEachWaiting([&](const CheckQueue::Job&) { ++waiting; });
    EXPECT_EQ(waiting, 1);
    queue.Clear();
    EXPECT_EQ(queue.BusyHosts(), 0u);
    EXPECT_EQ(queue.AddHost(), 0u);
    EXPECT_EQ(Next(queue), "-");
}

}  // namespace
}  // namespace tarnwick
