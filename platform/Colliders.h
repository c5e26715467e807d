#pragma once

#include "platform/Component.h"
#include "platform/Shape2D.h"
#include "platform/Vec.h"

namespace orchard {

// A trigger area on an object. It takes part in physics and pointer picking only while it is
// enabled on an active object. Sizes follow the object's world scale; rotation is ignored.
class Collider2D : public Component {
public:
    // From the object's position, in the object's scaled units.
    Vec3 offset;
    // Lets the pointer reach the collider below as well, as a fruit does with its cell.
    bool passesPointerThrough = false;

    virtual Shape2D worldShape() const = 0;
    virtual bool containsPoint(Vec3 world) const { return worldShape().contains(world); }
    bool overlaps(const Collider2D& other) const;

    // Final so that no collider can leave the physics world without telling it.
    void onEnable() final;
    void onDisable() final;

protected:
    // From the object's world scale, worked out once for a shape.
    Vec3 worldCentre(Vec3 scale) const;
    // The object's world scale with mirroring taken out.
    static Vec3 worldSize(Vec3 scale);
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    // A squashed object keeps a round collider, as wide as its larger side.
    Shape2D worldShape() const override;
};

class BoxCollider2D : public Collider2D {
public:
    float width = 1.f;
    float height = 1.f;

    Shape2D worldShape() const override;
};

} // namespace orchard
