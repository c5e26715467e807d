#include "platform/Physics2D.h"

#include "platform/GameObject.h"

#include <algorithm>

namespace orchard {

namespace {

bool isLive(const Weak<Collider2D>& collider) {
    return collider && collider->isActiveAndEnabled();
}

// Any hook may destroy or switch off either collider or the next receiver, so every call
// first checks that all of them are still there.
void reportTo(const Weak<Collider2D>& self, const Weak<Collider2D>& other) {
    if (!isLive(self) || !isLive(other)) {
        return;
    }
    std::vector<Weak<Component>> receivers;
    for (Component* component : self->gameObject().getComponents<Component>()) {
        receivers.push_back(Component::weakOf(*component));
    }
    for (const Weak<Component>& receiver : receivers) {
        if (!isLive(self) || !isLive(other)) {
            return;
        }
        if (receiver && receiver->isActiveAndEnabled()) {
            receiver->onTriggerEnter(*other.get());
        }
    }
}

} // namespace

void Physics2D::addCollider(Collider2D& collider) {
    colliders.push_back({&collider, ++lastSerial});
}

void Physics2D::removeCollider(Collider2D& collider) {
    std::erase_if(colliders, [&](const Registered& entry) { return entry.collider == &collider; });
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

// Each body's own colliders against all the others, so static scenery never costs pair tests
// among itself. A pair of two moving objects is found from both sides and kept once.
std::vector<Physics2D::Contact> Physics2D::findContacts() const {
    std::vector<Shape2D> shapes;
    shapes.reserve(colliders.size());
    for (const Registered& entry : colliders) {
        shapes.push_back(entry.collider->worldShape());
    }
    std::vector<Contact> found;
    for (const Rigidbody2D* body : bodies) {
        if (!body->simulated) {
            continue;
        }
        const GameObject* moving = &body->gameObject();
        for (size_t own = 0; own < colliders.size(); ++own) {
            if (&colliders[own].collider->gameObject() != moving) {
                continue;
            }
            for (size_t other = 0; other < colliders.size(); ++other) {
                if (&colliders[other].collider->gameObject() == moving ||
                    !overlaps(shapes[own], shapes[other])) {
                    continue;
                }
                const Registered& a = own < other ? colliders[own] : colliders[other];
                const Registered& b = own < other ? colliders[other] : colliders[own];
                found.push_back(
                    {{a.serial, b.serial}, Component::weakOf(*a.collider), Component::weakOf(*b.collider)});
            }
        }
    }
    auto byKey = [](const Contact& x, const Contact& y) { return x.key < y.key; };
    auto sameKey = [](const Contact& x, const Contact& y) { return x.key == y.key; };
    std::sort(found.begin(), found.end(), byKey);
    found.erase(std::unique(found.begin(), found.end(), sameKey), found.end());
    return found;
}

// The bookkeeping is settled before any hook runs, so hooks that add, remove or move colliders
// only show up on the next step.
void Physics2D::reportNewContacts() {
    std::vector<Contact> current = findContacts();
    std::vector<PairKey> keys;
    std::vector<Contact> fresh;
    keys.reserve(current.size());
    for (Contact& contact : current) {
        keys.push_back(contact.key);
        if (!std::binary_search(lastContacts.begin(), lastContacts.end(), contact.key)) {
            fresh.push_back(std::move(contact));
        }
    }
    lastContacts = std::move(keys);
    for (const Contact& contact : fresh) {
        reportTo(contact.first, contact.second);
        reportTo(contact.second, contact.first);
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
