#include "platform/native/WriteQueue.h"

#include <gtest/gtest.h>

#include <future>
#include <numeric>
#include <vector>

using namespace orchard;

namespace {

std::vector<int> firstNumbers(int count) {
    std::vector<int> numbers(static_cast<size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// The first write is slow (a disk waking up): the rest queue behind it, run in the order they were
// queued, and drain() returns only once the last has run.
TEST(WriteQueue, WritesRunInTheOrderTheyWereQueuedAndDrainWaitsForTheLast) {
    std::vector<int> ran;
    std::promise<void> diskAwake;
    std::shared_future<void> awake = diskAwake.get_future().share();
    WriteQueue queue;
    queue.push([&ran, awake] {
        awake.wait();
        ran.push_back(0);
    });
    for (int i = 1; i < 100; ++i) {
        queue.push([&ran, i] { ran.push_back(i); });
    }
    diskAwake.set_value();
    queue.drain();
    EXPECT_EQ(ran, firstNumbers(100));
}

// Quitting while writes are still queued behind a slow one runs every one of them, in order.
TEST(WriteQueue, QuittingRunsEveryWriteStillQueued) {
    std::vector<int> ran;
    std::promise<void> diskAwake;
    std::shared_future<void> awake = diskAwake.get_future().share();
    {
        WriteQueue queue;
        queue.push([&ran, awake] {
            awake.wait();
            ran.push_back(0);
        });
        for (int i = 1; i < 100; ++i) {
            queue.push([&ran, i] { ran.push_back(i); });
        }
        diskAwake.set_value();
    }
    EXPECT_EQ(ran, firstNumbers(100));
}

} // namespace
