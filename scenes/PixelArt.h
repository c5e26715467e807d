#pragma once

#include "platform/GameObject.h"
#include "platform/Vec.h"
#include "platform/Visuals.h"

#include <string>

namespace orchard::pixelArt {

// Interface layers (the shop, the lucky spin) are drawn from their SVG art at 80 pixels to a world
// unit and placed by the art's own pixel coordinates.
inline constexpr float pixelsPerUnit = 80.f;

inline constexpr Color darkText{0.36f, 0.2f, 0.05f, 1.f};
inline constexpr Color lightText{1.f, 1.f, 1.f, 1.f};

// A picture of `width` × `height` pixels: a point of it, x rightwards and y downwards from its top
// left, in world units from its centre.
struct ArtSize {
    float width;
    float height;
    Vec3 at(float x, float y) const {
        return {(x - width / 2.f) / pixelsPerUnit, (height / 2.f - y) / pixelsPerUnit, 0.f};
    }
};

inline float units(float pixels) {
    return pixels / pixelsPerUnit;
}

GameObject& addPicture(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                       float widthPixels, float heightPixels, int order);
TextMesh& addLabel(GameObject& parent, const std::string& name, const std::string& words, Vec3 at,
                   float heightPixels, Color color, int order);
// A press on it stops here, so nothing under the layer takes it.
void addPressArea(GameObject& object, float widthPixels, float heightPixels);
GameObject& addButton(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                      float widthPixels, float heightPixels, int order);

} // namespace orchard::pixelArt
