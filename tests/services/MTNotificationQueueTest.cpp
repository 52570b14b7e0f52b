/*
 * Posts notifications to the shared queue, from two threads or from inside an observer, and checks
 * what observers hear once it is drained. Posting only stores an entry; observers run during
 * `postNotifications`, on the thread that calls it. The queue outlives each test, so each drains
 * what it has posted.
 */
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "services/queue/MTNotificationQueue.h"

namespace {

TEST(MTNotificationQueue, EntriesFromTwoThreadsArriveInTheOrderTheyWereQueued) {
    auto& queue = MTNotificationQueue::sharedNotificationQueue();
    std::vector<int> heard;
    engine::Observers observers;
    observers.add("n", [&](int value) { heard.push_back(value); });

    constexpr int kEach = 1000;
    // One thread posts 0 to 999 and the other 1000 to 1999, so a value tells which thread sent it.
    const auto post = [&](int base) {
        for (int i = 0; i < kEach; ++i) queue.postNotification("n", base + i);
    };
    std::thread a(post, 0), b(post, kEach);
    // Both threads must finish before the drain, or it could miss entries.
    a.join();
    b.join();
    queue.postNotifications();

    ASSERT_EQ(heard.size(), 2u * kEach);
    // How the two threads interleave is left open; only the order within each is checked.
    for (const int base : {0, kEach}) {
        std::vector<int> own;
        std::ranges::copy_if(heard, std::back_inserter(own), [&](int v) { return v >= base && v < base + kEach; });
        EXPECT_TRUE(std::ranges::is_sorted(own)) << "from the thread starting at " << base;
    }
}

TEST(MTNotificationQueue, AnEntryQueuedByAnObserverWaitsForTheNextDrain) {
    auto& queue = MTNotificationQueue::sharedNotificationQueue();
    std::vector<std::string> heard;
    engine::Observers observers;
    observers.add("first", [&] {
        heard.push_back("first");
        queue.postNotification("second", std::string("payload"));
    });
    observers.add("second", [&](const std::string& text) { heard.push_back(text); });

    queue.postNotification("first");
    queue.postNotifications();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    queue.postNotifications();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "payload"}));
    queue.postNotifications();  // nothing left
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
