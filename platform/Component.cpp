/*
 * Connects a component to its owner, through which it reaches the transform, scene and engine.
 * Routines go to the engine's scheduler with this component as their owner, and switching goes
 * through the game object once that is live. A per-thread table remembers the answers to class
 * casts.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <vector>

namespace orchard {

Component::Component() = default;

Component::~Component() = default;

namespace {

// The table grows only the first few times a class is asked about; the lookups, asked all the
// time, stay short without it.
template <class Entry> [[gnu::noinline]] void growTo(std::vector<Entry>& entries, size_t size) {
    entries.resize(size);
}

} // namespace

// Both slots index the table directly, and a new entry starts as not known for the caller to fill
// in. The reference lasts only until that row grows again.
Component::Kinship& Component::kinship(size_t madeAs, size_t wanted) {
    thread_local std::vector<std::vector<Kinship>> known;
    if (madeAs >= known.size()) [[unlikely]] {
        growTo(known, madeAs + 1);
    }
    std::vector<Kinship>& row = known[madeAs];
    if (wanted >= row.size()) [[unlikely]] {
        growTo(row, wanted + 1);
    }
    return row[wanted];
}

Transform& Component::transform() const {
    return owner->transform;
}

Scene& Component::scene() const {
    return owner->scene();
}

Engine& Component::engine() const {
    return owner->engine();
}

void Component::setEnabled(bool enable) {
    if (enable == isEnabled || destroyed) {
        return;
    }
    // While the object is not yet awake or is inactive, only the flag changes and the owner is not
    // called.
    if (!owner || !owner->awoken || !owner->activeInHierarchy()) {
        isEnabled = enable;
        return;
    }
    if (enable) {
        owner->enableComponent(*this);
    } else {
        owner->disableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return isEnabled && !destroyed && owner && owner->awoken && owner->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    // Nothing here clears the flag, so it tells that a routine was once started, not that one is
    // running.
    hasStartedRoutines = true;
    return engine().scheduler().start(std::move(routine), this);
}

RoutineId Component::startRoutine(std::string_view name, Routine routine) {
    hasStartedRoutines = true;
    return engine().scheduler().start(std::move(routine), this, name);
}

void Component::stopRoutine(std::string_view name) {
    engine().scheduler().stopNamed(this, name);
}

void Component::stopRoutine(RoutineId id) {
    engine().scheduler().stop(id);
}

void Component::stopUpdates() {
    // The resting flag lets only the first call reach the scene.
    if (!resting && owner) {
        resting = true;
        owner->scene().restLater(*owner);
    }
}

void Component::stopAllRoutines() {
    engine().scheduler().stopAll(this);
}

} // namespace orchard
