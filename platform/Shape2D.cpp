/*
 * Point and overlap tests for circles and axis-aligned boxes; z is stored with the centre but
 * plays no part in them. The two factories set only the sizes their kind uses, and the tests
 * choose their arithmetic by kind, so a shape's kind and sizes have to agree.
 */
#include "platform/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {

float squared(float v) {
    return v * v;
}

bool circlesOverlap(const Shape2D& a, const Shape2D& b) {
    const float dx = a.centre.x - b.centre.x;
    const float dy = a.centre.y - b.centre.y;
    // Comparing squares avoids a square root. Radii 2 and 3 with centres 5 apart give 25 < 25,
    // which is false: touching is not overlapping.
    return squared(dx) + squared(dy) < squared(a.radius + b.radius);
}

bool boxesOverlap(const Shape2D& a, const Shape2D& b) {
    return std::abs(a.centre.x - b.centre.x) < a.halfWidth + b.halfWidth &&
           std::abs(a.centre.y - b.centre.y) < a.halfHeight + b.halfHeight;
}

// Measured from the point of the box nearest to the circle's centre.
bool circleOverlapsBox(const Shape2D& circle, const Shape2D& box) {
    // A centre inside the box clamps to itself, giving distance 0. std::clamp needs ordered
    // bounds, so the half sizes must not be negative.
    const float nearestX =
        std::clamp(circle.centre.x, box.centre.x - box.halfWidth, box.centre.x + box.halfWidth);
    const float nearestY =
        std::clamp(circle.centre.y, box.centre.y - box.halfHeight, box.centre.y + box.halfHeight);
    return squared(circle.centre.x - nearestX) + squared(circle.centre.y - nearestY) < squared(circle.radius);
}

} // namespace

Shape2D Shape2D::circle(Vec3 centre, float radius) {
    Shape2D shape;
    shape.kind = Kind::circle;
    shape.centre = centre;
    shape.radius = radius;
    return shape;
}

Shape2D Shape2D::box(Vec3 centre, float width, float height) {
    Shape2D shape;
    shape.kind = Kind::box;
    shape.centre = centre;
    // Callers pass full sizes: width 4 around x = 10 spans 8 to 12.
    shape.halfWidth = width * 0.5f;
    shape.halfHeight = height * 0.5f;
    return shape;
}

bool Shape2D::contains(Vec3 point) const {
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    if (kind == Kind::circle) {
        return squared(dx) + squared(dy) <= squared(radius);
    }
    return std::abs(dx) <= halfWidth && std::abs(dy) <= halfHeight;
}

bool overlaps(const Shape2D& a, const Shape2D& b) {
    if (a.kind == Shape2D::Kind::circle && b.kind == Shape2D::Kind::circle) {
        return circlesOverlap(a, b);
    }
    if (a.kind == Shape2D::Kind::box && b.kind == Shape2D::Kind::box) {
        return boxesOverlap(a, b);
    }
    // Only mixed pairs get here; the circle must go first.
    return a.kind == Shape2D::Kind::circle ? circleOverlapsBox(a, b) : circleOverlapsBox(b, a);
}

} // namespace orchard
