#pragma once

#include "platform/Vec.h"

#include <vector>

namespace orchard {

class GameObject;

// Placement of an object relative to its parent: position, rotation about z in degrees and
// scale. World values compose through the parents (scale, then rotate, then move).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    Vec3 localPosition;
    float localRotation = 0.f;
    Vec3 localScale{1.f, 1.f, 1.f};

    GameObject& gameObject() const { return owner; }
    Transform* parent() const { return parentTransform; }
    const std::vector<Transform*>& children() const { return childTransforms; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Re-parents this transform; with keepWorld the object stays where it is on screen.
    void setParent(Transform* newParent, bool keepWorld = true);
    bool isChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Scene;
    void detachFromParent();
    // 1 / localScale on each axis (0 for a zero scale), worked out again only when the scale
    // differs from the one it was worked out for: a parent is asked it for every point put
    // under it, and its scale seldom changes.
    Vec3 inverseScale() const;

    GameObject& owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childTransforms;
    // The scale inverseScale() last worked on, and its answer.
    mutable Vec3 scaleInverted{1.f, 1.f, 1.f};
    mutable Vec3 inverseOfScale{1.f, 1.f, 1.f};
};

} // namespace orchard
