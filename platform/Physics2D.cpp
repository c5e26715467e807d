#include "platform/Physics2D.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orchard {

namespace {

bool isLive(const Weak<Collider2D>& collider) {
    return collider && collider->isActiveAndEnabled();
}

} // namespace

void Physics2D::addCollider(Collider2D& collider) {
    const GameObject& object = collider.gameObject();
    colliders.push_back({&collider, &object, ++lastSerial, object.hearsTriggers()});
    ++colliderChanges;
}

void Physics2D::startHearing(const GameObject& object) {
    for (Registered& entry : colliders) {
        entry.hears = entry.hears || entry.object == &object;
    }
    ++colliderChanges;
}

void Physics2D::removeCollider(Collider2D& collider) {
    std::erase_if(colliders, [&](const Registered& entry) { return entry.collider == &collider; });
    ++colliderChanges;
}

void Physics2D::addBody(Rigidbody2D& body) {
    bodies.push_back(&body);
}

void Physics2D::removeBody(Rigidbody2D& body) {
    std::erase(bodies, &body);
}

void Physics2D::step(double seconds) {
    moveBodies(static_cast<float>(seconds));
    reportNewContacts();
}

// Semi-implicit Euler: the new velocity moves the body on the same step.
void Physics2D::moveBodies(float seconds) {
    for (Rigidbody2D* body : bodies) {
        if (!body->simulated) {
            continue;
        }
        body->velocity.y -= gravity * body->gravityScale * seconds;
        Transform& placement = body->transform();
        placement.setPosition(placement.position() + body->velocity * seconds);
    }
}

namespace {

// The stretch of one axis a shape may reach into, widened by far more than any rounding of
// overlaps() itself: shapes whose stretches do not meet on both axes cannot overlap.
void spanOf(float centre, float half, float& low, float& high) {
    const float margin = 1e-3f + 1e-4f * (std::abs(centre) + half);
    low = centre - half - margin;
    high = centre + half + margin;
}

} // namespace

Physics2D::Placed Physics2D::placed(const Registered& entry, size_t index) {
    Placed placed{entry.collider->worldShape(), entry.object, index, entry.hears, 0.f, 0.f, 0.f, 0.f};
    const bool round = placed.shape.kind == Shape2D::Kind::circle;
    spanOf(placed.shape.centre.x, round ? placed.shape.radius : placed.shape.halfWidth, placed.left,
           placed.right);
    spanOf(placed.shape.centre.y, round ? placed.shape.radius : placed.shape.halfHeight, placed.bottom,
           placed.top);
    return placed;
}

bool Physics2D::mayOverlap(const Placed& a, const Placed& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// The moving objects are stamped with this step, so that a collider tells at once whether its
// object moves, however many do. A moving object that hears triggers may meet any collider; one
// that does not only those that do. One walk through the colliders finds both, and one through
// the candidates the places of the moving ones among them.
void Physics2D::findOwnColliders() {
    ownPlaces.clear();
    candidates.clear();
    for (GameObject* object : movingNow) {
        object->movedOnStep = steps;
    }
    bool anyMovingHears = false;
    for (size_t i = 0; i < colliders.size(); ++i) {
        const bool isOwn = colliders[i].object->movedOnStep == steps;
        if (isOwn) {
            anyMovingHears = anyMovingHears || colliders[i].hears;
        }
        if (isOwn || colliders[i].hears) {
            candidates.push_back(i);
        }
    }
    if (anyMovingHears) {
        candidates.resize(colliders.size());
        std::iota(candidates.begin(), candidates.end(), size_t{0});
    }
    for (size_t place = 0; place < candidates.size(); ++place) {
        if (colliders[candidates[place]].object->movedOnStep == steps) {
            ownPlaces.push_back(place);
        }
    }
}

// Which colliders move and which may meet them stays the same from step to step while the same
// bodies move and no collider comes, goes or starts hearing: only then are they looked for again.
bool Physics2D::findMoving() {
    ++steps;
    movingBefore.swap(movingNow);
    movingNow.clear();
    for (Rigidbody2D* body : bodies) {
        if (body->simulated) {
            movingNow.push_back(&body->gameObject());
        }
    }
    if (movingNow.empty()) {
        return false;
    }
    if (movingNow != movingBefore || colliderChanges != collidersSeen) {
        collidersSeen = colliderChanges;
        findOwnColliders();
    }
    return !ownPlaces.empty();
}

// Only the shapes of the colliders that may be in a pair are placed, side by side in the order
// of `candidates`, so that the pair tests read one table from start to end.
void Physics2D::placeCandidates() {
    shapes.clear();
    for (const size_t i : candidates) {
        shapes.push_back(placed(colliders[i], i));
    }
}

// The colliders of objects with a simulated body against all the others, so static scenery never
// costs pair tests among itself. A pair of two moving objects is found from both sides and kept
// once; the pairs come out in the order of their keys, however they were found. The tests are
// free of side effects, so the cheapest and most telling, the stretches, comes first.
void Physics2D::findContacts() {
    contacts.clear();
    if (!findMoving()) {
        return;
    }
    placeCandidates();
    for (const size_t ownPlace : ownPlaces) {
        const Placed& moving = shapes[ownPlace];
        for (const Placed& candidate : shapes) {
            if (!mayOverlap(moving, candidate) || candidate.object == moving.object ||
                !(moving.hears || candidate.hears) || !overlaps(moving.shape, candidate.shape)) {
                continue;
            }
            const size_t first = std::min(moving.index, candidate.index);
            const size_t second = std::max(moving.index, candidate.index);
            contacts.push_back({{colliders[first].serial, colliders[second].serial}, first, second});
        }
    }
    auto byKey = [](const FoundPair& x, const FoundPair& y) { return x.key < y.key; };
    auto sameKey = [](const FoundPair& x, const FoundPair& y) { return x.key == y.key; };
    std::sort(contacts.begin(), contacts.end(), byKey);
    contacts.erase(std::unique(contacts.begin(), contacts.end(), sameKey), contacts.end());
}

// The bookkeeping is settled before any hook runs, so hooks that add, remove or move colliders
// only show up on the next step.
void Physics2D::reportNewContacts() {
    findContacts();
    fresh.clear();
    keys.clear();
    for (const FoundPair& pair : contacts) {
        keys.push_back(pair.key);
        if (!std::binary_search(lastContacts.begin(), lastContacts.end(), pair.key)) {
            fresh.push_back({Component::weakOf(*colliders[pair.first].collider),
                             Component::weakOf(*colliders[pair.second].collider)});
        }
    }
    std::swap(lastContacts, keys);
    for (const Contact& contact : fresh) {
        reportTo(contact.first, contact.second);
        reportTo(contact.second, contact.first);
    }
}

// Any hook may destroy or switch off either collider or the next receiver, so every call
// first checks that all of them are still there. The receivers are the components the object
// has when the report begins: a destroyed one keeps its place until the frame ends, and one a
// hook adds comes after them, so walking up to the count they had reaches exactly those.
void Physics2D::reportTo(const Weak<Collider2D>& self, const Weak<Collider2D>& other) {
    if (!isLive(self) || !isLive(other)) {
        return;
    }
    const GameObject& object = self->gameObject();
    const size_t receivers = object.components.size();
    for (size_t i = 0; i < receivers; ++i) {
        if (!isLive(self) || !isLive(other)) {
            return;
        }
        Component& receiver = *object.components[i];
        if (receiver.isActiveAndEnabled()) {
            receiver.onTriggerEnter(*other.get());
        }
    }
}

std::vector<Collider2D*> Physics2D::collidersAt(Vec3 worldPoint) const {
    struct Hit {
        Collider2D* collider;
        float depth;
        uint64_t serial;
    };
    std::vector<Hit> hits;
    for (const Registered& entry : colliders) {
        if (entry.collider->containsPoint(worldPoint)) {
            hits.push_back({entry.collider, entry.collider->transform().position().z, entry.serial});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.serial > b.serial;
    });
    std::vector<Collider2D*> found;
    found.reserve(hits.size());
    for (const Hit& hit : hits) {
        found.push_back(hit.collider);
    }
    return found;
}

} // namespace orchard
