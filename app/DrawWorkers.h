#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orchard {

// A few threads that run one job alongside the caller: each run is a single hand-over, and the
// caller takes a share itself. None on a one-core machine, where the caller does it all.
class DrawWorkers {
public:
    // At most `most` threads, one fewer than the cores this process may run on.
    explicit DrawWorkers(int most);
    ~DrawWorkers();
    DrawWorkers(const DrawWorkers&) = delete;
    DrawWorkers& operator=(const DrawWorkers&) = delete;

    // Calls `job` on every worker and on the calling thread; returns when all have finished.
    void run(const std::function<void()>& job);
    int threads() const { return static_cast<int>(workers.size()) + 1; }

private:
    void serve();

    std::mutex guard;
    std::condition_variable woken;
    std::condition_variable finished;
    const std::function<void()>* current = nullptr;
    unsigned long long round = 0;
    int busy = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
};

} // namespace orchard
