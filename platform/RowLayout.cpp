/*
 * Spaces the shown children evenly about the parent's origin, in child order, rewriting their
 * local x and y each frame and leaving z alone.
 */
#include "platform/RowLayout.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <vector>

namespace orchard {

void RowLayout::update() {
    arrange();
}

namespace {

bool isShown(const Transform* child) {
    const GameObject& object = child->gameObject();
    return object.activeSelf() && !object.isDestroyed();
}

} // namespace

// Runs every frame: the children shown are counted, then placed, without a list of them.
void RowLayout::arrange() {
    const std::vector<Transform*>& children = transform().children();
    const auto shown = static_cast<size_t>(std::count_if(children.begin(), children.end(), isShown));
    // Returning here also keeps the unsigned `shown - 1` below from wrapping round.
    if (shown == 0) {
        return;
    }
    // Three children at spacing 2 start at -2 and land on -2, 0 and 2.
    const float first = -spacing * static_cast<float>(shown - 1) / 2.f;
    size_t placed = 0;
    for (Transform* child : children) {
        if (isShown(child)) {
            Vec3& at = child->localPosition;
            at.x = first + spacing * static_cast<float>(placed++);
            at.y = 0.f;
        }
    }
}

} // namespace orchard
