/*
 * Runs one job at a time on a fixed set of threads and the caller together. run() publishes the
 * job under a new round number, each serve() loop calls it once and counts itself off, and the
 * last one releases run().
 */
#include "app/DrawWorkers.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace orchard {

namespace {

// The cores this process may run on, which a pinned process has fewer of than the machine.
int usableCores() {
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        return CPU_COUNT(&allowed);
    }
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

DrawWorkers::DrawWorkers(int most) {
    // With 4 usable cores and most 8 this starts 3 threads; with 1 core, none.
    const int count = std::clamp(usableCores() - 1, 0, most);
    for (int i = 0; i < count; ++i) {
        workers.emplace_back([this] { serve(); });
    }
}

DrawWorkers::~DrawWorkers() {
    {
        std::lock_guard lock(guard);
        stopping = true;
    }
    woken.notify_all();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void DrawWorkers::run(const std::function<void()>& job) {
    if (workers.empty()) {
        job();
        return;
    }
    {
        std::lock_guard lock(guard);
        current = &job;
        busy = static_cast<int>(workers.size());
        ++round;
    }
    woken.notify_all();
    job();
    std::unique_lock lock(guard);
    // The workers hold only a pointer to the caller's job, so returning earlier could leave it
    // dangling.
    finished.wait(lock, [this] { return busy == 0; });
    current = nullptr;
}

void DrawWorkers::serve() {
    unsigned long long seen = 0;
    std::unique_lock lock(guard);
    for (;;) {
        // A round published before this thread first waits still differs from seen, so a missed
        // notify loses no job.
        woken.wait(lock, [&] { return stopping || round != seen; });
        if (stopping) {
            return;
        }
        seen = round;
        const std::function<void()>* job = current;
        lock.unlock();
        (*job)();
        lock.lock();
        if (--busy == 0) {
            finished.notify_one();
        }
    }
}

} // namespace orchard
