#include "platform/RowLayout.h"

#include "platform/GameObject.h"

namespace orchard {

void RowLayout::update() {
    arrange();
}

void RowLayout::arrange() {
    std::vector<GameObject*> shown;
    for (GameObject* child : gameObject().children()) {
        if (child->activeSelf() && !child->isDestroyed()) {
            shown.push_back(child);
        }
    }
    const float first = -spacing * static_cast<float>(shown.size() - 1) / 2.f;
    for (size_t i = 0; i < shown.size(); ++i) {
        Vec3& at = shown[i]->transform.localPosition;
        at.x = first + spacing * static_cast<float>(i);
        at.y = 0.f;
    }
}

} // namespace orchard
