#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orchard {

// Writes to the disk done one after another on a thread of their own, so a slow disk never holds
// up a frame. They run in the order they were queued; going away waits for every one still
// queued, so quitting the game loses none.
class WriteQueue {
public:
    using Write = std::function<void()>;

    WriteQueue();
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    void push(Write write);
    // Waits until every write queued so far has run.
    void drain();

private:
    void run();

    std::mutex guard;
    std::condition_variable woken;
    std::condition_variable done;
    std::deque<Write> queued;
    bool running = false;
    bool stopping = false;
    std::thread writer;
};

} // namespace orchard
