#include "platform/native/WriteQueue.h"

#include <gtest/gtest.h>

#include <future>
#include <numeric>
#include <vector>

using namespace orchard;

namespace {

constexpr int writesQueued = 100;

std::vector<int> firstNumbers(int count) {
    std::vector<int> numbers(static_cast<size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// Queues a first write that waits for the disk to wake, then the rest behind it; each writes its
// number into `ran`.
void queueBehindASlowWrite(WriteQueue& queue, std::vector<int>& ran, std::shared_future<void> awake) {
    queue.push([&ran, awake] {
        awake.wait();
        ran.push_back(0);
    });
    for (int i = 1; i < writesQueued; ++i) {
        queue.push([&ran, i] { ran.push_back(i); });
    }
}

// The first write is slow (a disk waking up): the rest queue behind it, run in the order they were
// queued, and drain() returns only once the last has run.
TEST(WriteQueue, WritesRunInTheOrderTheyWereQueuedAndDrainWaitsForTheLast) {
    std::vector<int> ran;
    std::promise<void> diskAwake;
    std::shared_future<void> awake = diskAwake.get_future().share();
    WriteQueue queue;
    queueBehindASlowWrite(queue, ran, awake);
    diskAwake.set_value();
    queue.drain();
    EXPECT_EQ(ran, firstNumbers(writesQueued));
}

// Quitting while writes are still queued behind a slow one runs every one of them, in order.
TEST(WriteQueue, QuittingRunsEveryWriteStillQueued) {
    std::vector<int> ran;
    std::promise<void> diskAwake;
    std::shared_future<void> awake = diskAwake.get_future().share();
    {
        WriteQueue queue;
        queueBehindASlowWrite(queue, ran, awake);
        diskAwake.set_value();
    }
    EXPECT_EQ(ran, firstNumbers(writesQueued));
}

} // namespace
