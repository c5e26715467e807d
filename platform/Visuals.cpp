/*
 * Computes a renderer's world box; a mirrored scale of -2 still doubles its width.
 */
#include "platform/Visuals.h"

#include <cmath>

namespace orchard {

Bounds Renderer::bounds() const {
    const Vec3 scale = transform().lossyScale();
    return {transform().position(), {width * std::fabs(scale.x), height * std::fabs(scale.y), 0.f}};
}

} // namespace orchard
