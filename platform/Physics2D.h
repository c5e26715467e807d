#pragma once

#include "platform/Colliders.h"
#include "platform/Rigidbody2D.h"
#include "platform/Vec.h"
#include "platform/Weak.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orchard {

// The trigger-only physics world: moves the bodies, tells objects when their colliders start to
// overlap, and finds the colliders under a point for the pointer. Colliders and bodies sign in
// and out themselves as they are enabled and disabled, so it only ever sees live ones.
class Physics2D {
public:
    // World units per second squared, downwards.
    static constexpr float gravity = 9.81f;

    Physics2D() = default;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Moves every simulated body (velocity first, then position), then calls onTriggerEnter on
    // both objects of every pair of colliders that overlaps now but did not on the last step.
    // Only pairs where at least one object has a simulated body, and at least one hears
    // triggers, are looked at: a hook added to an object later hears the contacts that begin
    // from then on, and one that began before it counts as beginning on the next step.
    void step(double seconds);

    // Topmost first: nearer objects (smaller world z) first, and on equal z the collider
    // enabled most recently.
    std::vector<Collider2D*> collidersAt(Vec3 worldPoint) const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class GameObject;

    using PairKey = std::pair<uint64_t, uint64_t>;
    // Every enabling gets a fresh serial, so a collider switched off and on again is a new
    // collider to the contact bookkeeping and its overlaps are reported afresh.
    // The object, and whether it hears triggers, are kept beside the collider so that a step
    // finds the colliders it needs without visiting every one.
    struct Registered {
        Collider2D* collider;
        const GameObject* object;
        uint64_t serial;
        bool hears;
    };
    // A pair that overlaps, by its place in `colliders` (first < second).
    struct FoundPair {
        PairKey key;
        size_t first;
        size_t second;
    };
    // A collider's shape on this step, with its object, its place in `colliders`, whether it
    // hears, and the stretches of x and y it may reach.
    struct Placed {
        Shape2D shape;
        const GameObject* object;
        size_t index;
        bool hears;
        float left;
        float right;
        float bottom;
        float top;
    };
    struct Contact {
        Weak<Collider2D> first;
        Weak<Collider2D> second;
    };

    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    // The object has just got its first component that hears triggers.
    void startHearing(const GameObject& object);

    void moveBodies(float seconds);
    static Placed placed(const Registered& entry, size_t index);
    static bool mayOverlap(const Placed& a, const Placed& b);
    bool findMoving();
    void findOwnColliders();
    void placeCandidates();
    void findContacts();
    void reportNewContacts();
    void reportTo(const Weak<Collider2D>& self, const Weak<Collider2D>& other);

    std::vector<Registered> colliders;
    std::vector<Rigidbody2D*> bodies;
    // Sorted, for the pairs that overlapped on the last step.
    std::vector<PairKey> lastContacts;
    // Kept from step to step so that a step allocates nothing once they have grown.
    std::vector<FoundPair> contacts;
    std::vector<PairKey> keys;
    // The objects of the simulated bodies on this step and on the last, in the order of `bodies`.
    std::vector<GameObject*> movingNow;
    std::vector<GameObject*> movingBefore;
    // Counts the colliders' comings, goings and startings to hear, and the count `candidates`
    // and `ownPlaces` were found on.
    uint64_t colliderChanges = 0;
    uint64_t collidersSeen = 0;
    // The colliders that may be in a pair this step (by their place in `colliders`), their
    // shapes placed in the same order, and the places in both of the moving ones.
    std::vector<size_t> candidates;
    std::vector<Placed> shapes;
    std::vector<size_t> ownPlaces;
    std::vector<Contact> fresh;
    uint64_t lastSerial = 0;
    uint64_t steps = 0;
};

} // namespace orchard
