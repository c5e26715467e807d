#include "platform/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orchard {

namespace {

// 2^63 frames: about 4.9 billion years at 60 a second, and exactly representable as a double.
constexpr double neverFrame = 9223372036854775808.0;

bool resumesBefore(const auto& a, const auto& b) {
    if (a.deadline != b.deadline) {
        return a.deadline < b.deadline;
    }
    return a.startOrder < b.startOrder;
}

} // namespace

Scheduler::~Scheduler() {
    for (Record& record : records) {
        if (record.inUse) {
            record.inUse = false;
            record.root.destroy();
        }
    }
}

RoutineId Scheduler::start(Routine routine, const void* owner, std::string_view name) {
    Routine::Handle root = routine.release();
    if (!root) {
        return {};
    }
    RoutineId id = allocate();
    Record& record = records[id.slot];
    record.root = root;
    record.current = root;
    record.owner = owner;
    record.name = name;
    if (!name.empty()) {
        namedSlots.insert(std::upper_bound(namedSlots.begin(), namedSlots.end(), id.slot), id.slot);
    }
    record.startOrder = nextStartOrder++;
    root.promise().scheduler = this;
    root.promise().id = id;
    resume(id);
    return id;
}

void Scheduler::stop(RoutineId id) {
    Record* record = find(id);
    if (!record) {
        return;
    }
    if (record->running) {
        record->stopRequested = true;
        return;
    }
    release(id);
}

void Scheduler::stopAll(const void* owner) {
    for (uint32_t slot = 0; slot < records.size(); ++slot) {
        if (records[slot].inUse && records[slot].owner == owner) {
            stop({slot, records[slot].generation});
        }
    }
}

// Slot by slot upwards, as a walk through every record would go, but over the named ones only:
// stopping one may start or stop others.
void Scheduler::stopNamed(const void* owner, std::string_view name) {
    if (name.empty()) {
        stopUnnamed(owner);
        return;
    }
    for (auto next = namedSlots.begin(); next != namedSlots.end();) {
        const uint32_t slot = *next;
        if (records[slot].inUse && records[slot].owner == owner && records[slot].name == name) {
            stop({slot, records[slot].generation});
        }
        next = std::upper_bound(namedSlots.begin(), namedSlots.end(), slot);
    }
}

void Scheduler::stopUnnamed(const void* owner) {
    for (uint32_t slot = 0; slot < records.size(); ++slot) {
        if (records[slot].inUse && records[slot].owner == owner && records[slot].name.empty()) {
            stop({slot, records[slot].generation});
        }
    }
}

bool Scheduler::isRunning(RoutineId id) const {
    const Record* record = find(id);
    return record && !record->stopRequested;
}

void Scheduler::resumeDue() {
    const uint64_t frame = clock.frame();
    while (!buckets.empty() && buckets.begin()->first <= frame) {
        Bucket due = std::move(buckets.begin()->second);
        buckets.erase(buckets.begin());
        resumeBucket(due);
        due.clear();
        spareBuckets.push_back(std::move(due));
    }
}

// Routines resumed here can only wait into later frames, so `due` never grows meanwhile.
void Scheduler::resumeBucket(Bucket& due) {
    if (!std::is_sorted(due.begin(), due.end(), resumesBefore<WaitEntry, WaitEntry>)) {
        std::sort(due.begin(), due.end(), resumesBefore<WaitEntry, WaitEntry>);
    }
    for (const WaitEntry& entry : due) {
        if (isCurrentWait(entry)) {
            resume({entry.slot, records[entry.slot].generation});
        }
    }
}

// The first frame whose time reaches the deadline, and never the current one: a wait begun
// during a frame, even of zero seconds, resumes on a later frame.
uint64_t Scheduler::firstFrameReaching(double deadline) const {
    const double step = clock.step();
    double estimate = std::ceil((deadline - Clock::tolerance) / step);
    // A wait longer than any clock will run (a setting of 1e40 seconds) is never due; converting
    // it to a frame number would overflow.
    if (estimate >= neverFrame) {
        return std::numeric_limits<uint64_t>::max();
    }
    uint64_t frame = estimate > 0.0 ? static_cast<uint64_t>(estimate) : 0;
    while (static_cast<double>(frame) * step + Clock::tolerance < deadline) {
        ++frame;
    }
    while (frame > 0 && static_cast<double>(frame - 1) * step + Clock::tolerance >= deadline) {
        --frame;
    }
    return std::max(frame, clock.frame() + 1);
}

void Scheduler::waitFor(RoutineId id, double seconds) {
    Record* record = find(id);
    if (!record) {
        return;
    }
    const double deadline = clock.time() + std::max(seconds, 0.0);
    record->waitTicket = ++lastTicket;
    auto [bucket, added] = buckets.try_emplace(firstFrameReaching(deadline));
    if (added && !spareBuckets.empty()) {
        bucket->second = std::move(spareBuckets.back());
        spareBuckets.pop_back();
    }
    bucket->second.push_back({static_cast<int64_t>(std::llround(deadline * 1e6)), record->startOrder, id.slot,
                              record->waitTicket});
}

void Scheduler::setCurrent(RoutineId id, std::coroutine_handle<> innermost) {
    if (Record* record = find(id)) {
        record->current = innermost;
    }
}

Scheduler::Record* Scheduler::find(RoutineId id) {
    if (id.slot >= records.size()) {
        return nullptr;
    }
    Record& record = records[id.slot];
    return record.inUse && record.generation == id.generation ? &record : nullptr;
}

const Scheduler::Record* Scheduler::find(RoutineId id) const {
    return const_cast<Scheduler*>(this)->find(id);
}

RoutineId Scheduler::allocate() {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(records.size());
        records.emplace_back();
    }
    Record& record = records[slot];
    record.inUse = true;
    record.running = false;
    record.stopRequested = false;
    record.waitTicket = 0;
    ++live;
    return {slot, record.generation};
}

// The record may move while the routine runs (starting a routine can grow `records`),
// so it is looked up again afterwards rather than held.
void Scheduler::resume(RoutineId id) {
    Record* record = find(id);
    if (!record || record->stopRequested) {
        return;
    }
    record->running = true;
    std::coroutine_handle<> current = record->current;
    current.resume();
    record = find(id);
    record->running = false;
    if (record->root.done() || record->stopRequested) {
        release(id);
    }
}

// The slot is freed before the frame is destroyed: destructors of the routine's locals may
// start or stop other routines.
void Scheduler::release(RoutineId id) {
    Record* record = find(id);
    Routine::Handle root = record->root;
    record->inUse = false;
    record->root = nullptr;
    record->current = nullptr;
    if (!record->name.empty()) {
        namedSlots.erase(std::lower_bound(namedSlots.begin(), namedSlots.end(), id.slot));
        record->name.clear();
    }
    ++record->generation;
    freeSlots.push_back(id.slot);
    --live;
    root.destroy();
}

// Tickets are unique across all waits, so a ticket that still matches names this slot's
// current routine and its latest wait.
bool Scheduler::isCurrentWait(const WaitEntry& entry) const {
    const Record& record = records[entry.slot];
    return record.inUse && !record.running && record.waitTicket == entry.ticket;
}

} // namespace orchard
