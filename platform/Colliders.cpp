/*
 * Turns a collider's local offset and size into a world shape on each request, so nothing needs
 * refreshing when the object moves. Enabling and disabling add it to and remove it from the
 * engine's physics.
 */
#include "platform/Colliders.h"

#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

namespace orchard {

bool Collider2D::overlaps(const Collider2D& other) const {
    return orchard::overlaps(worldShape(), other.worldShape());
}

void Collider2D::onEnable() {
    engine().physics().addCollider(*this);
}

void Collider2D::onDisable() {
    engine().physics().removeCollider(*this);
}

// The scale keeps its sign here, so mirroring an object moves its offset to the other side.
Vec3 Collider2D::worldCentre(Vec3 scale) const {
    return transform().position() + Vec3{offset.x * scale.x, offset.y * scale.y, 0.f};
}

Vec3 Collider2D::worldSize(Vec3 scale) {
    return {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
}

Shape2D CircleCollider2D::worldShape() const {
    const Vec3 scale = transform().lossyScale();
    const Vec3 size = worldSize(scale);
    return Shape2D::circle(worldCentre(scale), radius * std::max(size.x, size.y));
}

Shape2D BoxCollider2D::worldShape() const {
    const Vec3 scale = transform().lossyScale();
    const Vec3 size = worldSize(scale);
    return Shape2D::box(worldCentre(scale), width * size.x, height * size.y);
}

} // namespace orchard
