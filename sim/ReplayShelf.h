#pragma once

#include "platform/native/WriteQueue.h"
#include "sim/Replay.h"

#include <mutex>
#include <string>
#include <vector>

namespace orchard {

class Log;

// The folder of recorded levels, written away from the frame: a long level's recording takes
// longer to turn into text and write than a frame lasts. Each file appears whole or not at all,
// and only the newest `kept` stay.
class ReplayShelf {
public:
    ReplayShelf(std::string folder, Log& log, size_t kept);
    ~ReplayShelf();
    ReplayShelf(const ReplayShelf&) = delete;
    ReplayShelf& operator=(const ReplayShelf&) = delete;

    // Queues the recording to be written as `stem`.json; returns at once.
    void put(Replay replay, const std::string& stem);
    // Said on the calling thread: what the writes since the last call did, in the log.
    void report();
    // The file the last level went to, empty until one was written; waits for writes under way.
    const std::string& lastWritten();

private:
    void write(const Replay& replay, const std::string& stem);
    void keepNewest() const;

    std::string folder;
    Log& log;
    size_t kept;
    std::mutex guard;
    // Written by the queue, taken by report().
    std::vector<std::string> problems;
    std::string newest;
    std::string written;
    // Last, so it drains before the rest goes.
    WriteQueue queue;
};

} // namespace orchard
