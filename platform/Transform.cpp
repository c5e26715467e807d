/*
 * Converts points, rotations and scales between an object's own space and the world by recursing
 * up the chain of parents, and keeps both ends of each parent-child link in step. World values are
 * worked out afresh on each call, so moving a parent moves everything below it without any update
 * pass.
 */
#include "platform/Transform.h"

#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orchard {

namespace {

Vec3 rotateZ(Vec3 p, float degrees) {
    if (degrees == 0.f) {
        return p;
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

float safeInverse(float v) {
    return v == 0.f ? 0.f : 1.f / v;
}

} // namespace

Vec3 Transform::transformPoint(Vec3 local) const {
    // With scale 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2),
    // then (5, 2).
    Vec3 inParent = rotateZ(scaled(local, localScale), localRotation) + localPosition;
    return parentTransform ? parentTransform->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse: the outermost parent first, then this transform's move,
    // rotation and scale.
    Vec3 inParent = parentTransform ? parentTransform->inverseTransformPoint(world) : world;
    Vec3 unrotated = rotateZ(inParent - localPosition, -localRotation);
    return scaled(unrotated, inverseScale());
}

Vec3 Transform::inverseScale() const {
    // localScale is public and written directly, so a comparison is what detects a stale inverse.
    if (localScale != scaleInverted) {
        scaleInverted = localScale;
        inverseOfScale = {safeInverse(localScale.x), safeInverse(localScale.y), safeInverse(localScale.z)};
    }
    return inverseOfScale;
}

Vec3 Transform::position() const {
    return parentTransform ? parentTransform->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    localPosition = parentTransform ? parentTransform->inverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    return localRotation + (parentTransform ? parentTransform->rotation() : 0.f);
}

void Transform::setRotation(float worldDegrees) {
    localRotation = worldDegrees - (parentTransform ? parentTransform->rotation() : 0.f);
}

Vec3 Transform::lossyScale() const {
    return parentTransform ? scaled(parentTransform->lossyScale(), localScale) : localScale;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    // A cycle of parents would make the recursive world lookups endless, so a move under itself or
    // a descendant is ignored.
    if (newParent == parentTransform || newParent == this || (newParent && newParent->isChildOf(*this))) {
        return;
    }
    // Where it stands is asked only when it is to stay there: objects made under a parent do not.
    const Vec3 worldPosition = keepWorld ? position() : Vec3{};
    // World values must be read before detaching, while the old parent still counts.
    const float worldRotation = keepWorld ? rotation() : 0.f;
    const Vec3 worldScale = keepWorld ? lossyScale() : Vec3{};
    detachFromParent();
    parentTransform = newParent;
    owner.scene().structureChanged();
    if (newParent) {
        newParent->childTransforms.push_back(this);
    }
    if (keepWorld) {
        // The setters convert through parentTransform, so the new parent must already be in place.
        setPosition(worldPosition);
        setRotation(worldRotation);
        // World scale 6 under a parent scale of 2 gives local scale 3; a zero parent axis gives 0
        // instead of infinity.
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1.f, 1.f, 1.f};
        localScale = scaled(
            worldScale, {safeInverse(parentScale.x), safeInverse(parentScale.y), safeInverse(parentScale.z)});
    }
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not its own child.
    for (const Transform* t = parentTransform; t; t = t->parentTransform) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::detachFromParent() {
    if (!parentTransform) {
        return;
    }
    auto& siblings = parentTransform->childTransforms;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
    owner.scene().structureChanged();
}

} // namespace orchard
