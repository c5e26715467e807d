#pragma once

#include "platform/Clock.h"
#include "platform/Routine.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orchard {

// Runs timed routines against the virtual clock. Waiting routines resume in a frame in the order
// of their deadlines, then of the order in which they were started, so a run is deterministic.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait, then leaves it waiting. `owner` and `name`
    // only label it for stopping; the scheduler never dereferences the owner.
    RoutineId start(Routine routine, const void* owner = nullptr, std::string_view name = {});

    // Ends a routine at its current wait. A routine that is running right now (it stopped itself
    // or something it called did) ends when it next waits.
    void stop(RoutineId id);
    void stopAll(const void* owner);
    void stopNamed(const void* owner, std::string_view name);

    bool isRunning(RoutineId id) const;
    size_t liveCount() const { return live; }

    // Resumes every routine whose deadline the current frame has reached. Called once a frame.
    void resumeDue();

    // Used by the awaiters of Routine.h.
    void waitFor(RoutineId id, double seconds);
    void setCurrent(RoutineId id, std::coroutine_handle<> innermost);

private:
    struct Record {
        Routine::Handle root;
        std::coroutine_handle<> current;
        const void* owner = nullptr;
        std::string name;
        uint64_t startOrder = 0;
        uint32_t generation = 0;
        uint32_t waitTicket = 0;
        bool inUse = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct WaitEntry {
        // In whole microseconds: deadlines that differ only by rounding (0.4 + 2.0 against
        // ten steps of 0.2) count as equal and go by start order.
        int64_t deadline;
        uint64_t startOrder;
        uint32_t slot;
        uint32_t ticket;
    };
    using Bucket = std::vector<WaitEntry>;

    Record* find(RoutineId id);
    const Record* find(RoutineId id) const;
    RoutineId allocate();
    void resume(RoutineId id);
    void release(RoutineId id);
    bool isCurrentWait(const WaitEntry& entry) const;
    uint64_t firstFrameReaching(double deadline) const;
    void resumeBucket(Bucket& bucket);
    void stopUnnamed(const void* owner);

    const Clock& clock;
    std::vector<Record> records;
    std::vector<uint32_t> freeSlots;
    // The slots of the routines in use that have a name, in order, for stopping by name.
    std::vector<uint32_t> namedSlots;
    // Waiting routines by the frame they resume on; frames are fixed steps, so that frame is known
    // when the wait begins.
    std::map<uint64_t, Bucket> buckets;
    std::vector<Bucket> spareBuckets;
    uint32_t lastTicket = 0;
    uint64_t nextStartOrder = 0;
    size_t live = 0;
};

} // namespace orchard
