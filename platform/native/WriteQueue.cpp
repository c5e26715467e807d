/*
 * Runs pushed functions one at a time, in order, on a single thread started by the constructor.
 * One mutex guards the queue and both flags; woken signals work or stopping, and done signals that
 * drain may return.
 */
#include "platform/native/WriteQueue.h"

namespace orchard {

WriteQueue::WriteQueue() : writer([this] { run(); }) {}

WriteQueue::~WriteQueue() {
    {
        std::lock_guard<std::mutex> lock(guard);
        stopping = true;
    }
    woken.notify_one();
    writer.join();
}

void WriteQueue::push(Write write) {
    {
        std::lock_guard<std::mutex> lock(guard);
        queued.push_back(std::move(write));
    }
    woken.notify_one();
}

void WriteQueue::drain() {
    std::unique_lock<std::mutex> lock(guard);
    done.wait(lock, [this] { return queued.empty() && !running; });
}

// Stops only once the queue is empty: a write queued before the end still runs.
void WriteQueue::run() {
    std::unique_lock<std::mutex> lock(guard);
    for (;;) {
        woken.wait(lock, [this] { return stopping || !queued.empty(); });
        if (queued.empty()) {
            return;
        }
        Write write = std::move(queued.front());
        queued.pop_front();
        running = true;
        // Unlocked so that push never waits for the disk. The write has already left the queue, so
        // running is what keeps drain waiting.
        lock.unlock();
        write();
        lock.lock();
        running = false;
        if (queued.empty()) {
            done.notify_all();
        }
    }
}

} // namespace orchard
