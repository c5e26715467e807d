#pragma once

#include "platform/Vec.h"

namespace orchard {

// Where a collider lies in the world: a circle or an axis-aligned box on the x/y plane.
struct Shape2D {
    enum class Kind { circle, box };

    Kind kind = Kind::circle;
    Vec3 centre;
    float radius = 0.f;
    float halfWidth = 0.f;
    float halfHeight = 0.f;

    static Shape2D circle(Vec3 centre, float radius);
    static Shape2D box(Vec3 centre, float width, float height);

    // Points on the edge count as inside, so a board of touching cells has no dead lines.
    bool contains(Vec3 point) const;
};

// True when the shapes share some area. Shapes that only touch do not overlap, so the touching
// cells of a board never trigger each other.
bool overlaps(const Shape2D& a, const Shape2D& b);

} // namespace orchard
