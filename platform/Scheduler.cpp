#include "platform/Scheduler.h"

#include <algorithm>

namespace orchard {

bool Scheduler::LaterFirst::operator()(const WaitEntry& a, const WaitEntry& b) const {
    if (a.deadline != b.deadline) {
        return a.deadline > b.deadline;
    }
    return a.startOrder > b.startOrder;
}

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

void Scheduler::stopNamed(const void* owner, std::string_view name) {
    for (uint32_t slot = 0; slot < records.size(); ++slot) {
        if (records[slot].inUse && records[slot].owner == owner && records[slot].name == name) {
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
    while (!waiting.empty() && clock.hasReached(waiting.front().deadline)) {
        std::pop_heap(waiting.begin(), waiting.end(), LaterFirst{});
        WaitEntry entry = waiting.back();
        waiting.pop_back();
        if (!isCurrentWait(entry)) {
            continue;
        }
        // A wait begun during this frame resumes on a later one, even a wait of zero.
        if (entry.registeredFrame >= frame) {
            deferred.push_back(entry);
            continue;
        }
        resume({entry.slot, entry.generation});
    }
    for (const WaitEntry& entry : deferred) {
        waiting.push_back(entry);
        std::push_heap(waiting.begin(), waiting.end(), LaterFirst{});
    }
    deferred.clear();
}

void Scheduler::waitFor(RoutineId id, double seconds) {
    Record* record = find(id);
    if (!record) {
        return;
    }
    WaitEntry entry{clock.time() + std::max(seconds, 0.0), record->startOrder, clock.frame(), id.slot,
                    id.generation, ++record->waitTicket};
    waiting.push_back(entry);
    std::push_heap(waiting.begin(), waiting.end(), LaterFirst{});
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
    record->name.clear();
    ++record->generation;
    freeSlots.push_back(id.slot);
    --live;
    root.destroy();
}

bool Scheduler::isCurrentWait(const WaitEntry& entry) const {
    const Record* record = find({entry.slot, entry.generation});
    return record && !record->running && record->waitTicket == entry.ticket;
}

} // namespace orchard
