/*
 * Keeps the handles to the running level's manager and goal, one set per engine, and scales
 * visuals to the manager's cell size. registerLevel has to come before any scaling, since without
 * a manager the scaling leaves the object as it is.
 */
#include "engine/BrixUtils.h"

#include "engine/GameManager.h"
#include "engine/LevelGoal.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cfloat>

namespace orchard {

BrixUtils::LevelReferences& BrixUtils::references(Engine& engine) {
    return engine.context<LevelReferences>();
}

bool BrixUtils::isPooling(Engine& engine) {
    GameManager* manager = gm(engine);
    return manager && manager->usingPoolManager;
}

void BrixUtils::registerLevel(GameManager& gameManager, LevelGoal* levelGoal) {
    LevelReferences& level = references(gameManager.engine());
    level.gm = Component::weakOf(gameManager);
    // A level without a goal clears the handle, so the goal of an earlier level does not linger.
    level.goal = levelGoal ? Component::weakOf(*levelGoal) : Weak<LevelGoal>();
}

Bounds BrixUtils::findObjectBounds(GameObject& object) {
    if (auto* own = object.getComponent<Renderer>()) {
        return own->bounds();
    }
    // Only direct children are searched, and the first renderer found decides; bounds are not
    // merged.
    for (GameObject* child : object.children()) {
        if (auto* renderer = child->getComponent<Renderer>()) {
            return renderer->bounds();
        }
    }
    object.engine().log().write("Your prefab" + object.name + "needs a mesh to scale!!!");
    return {};
}

void BrixUtils::autoScaleRatio(GameObject& object, float ratio) {
    GameManager* manager = gm(object.engine());
    if (!manager) {
        return;
    }
    // Back to scale 1 before measuring, or a second call would measure the already scaled visual.
    object.transform.localScale = {1.f, 1.f, 1.f};
    const Bounds bounds = findObjectBounds(object);
    // The lower limit keeps the division below from dividing by zero when no renderer was found or
    // the visual is flat.
    const float extent = std::clamp(std::max(bounds.size.x, bounds.size.y), 1e-7f, FLT_MAX);
    // With size 100, spacing 10, ratio 1 and an extent of 50, s is 100 * 0.9 / 50 = 1.8, so the
    // longer side fills 90 of the cell.
    const float s = manager->size * (1.f - manager->spacingPercentage / 100.f) * ratio / extent;
    object.transform.localScale = {s, s, s};
    if (auto* box = object.getComponent<BoxCollider2D>()) {
        // Taken from the unscaled bounds, because the object's scale applies to the box as well.
        const float m = std::max({bounds.size.x, bounds.size.y, bounds.size.z});
        box->width = m;
        box->height = m;
        box->offset = {};
    }
}

void BrixUtils::autoScalePadded(GameObject& object) {
    GameManager* manager = gm(object.engine());
    autoScaleRatio(object, manager ? manager->boxPadding : 1.f);
}

} // namespace orchard
