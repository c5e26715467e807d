#include "engine/ThrownFruit.h"

#include "platform/Engine.h"

#include <vector>

namespace orchard {

namespace {

// The fruits thrown in one game: the tray asks every frame whether any is still falling, and
// only these few need looking at rather than the whole scene.
struct Thrown {
    std::vector<Weak<ThrownFruit>> fruits;
};

// Fruits gone leave the list whenever it is used, so that a game that never asks, on a level
// without baskets, does not keep every fruit it ever threw.
std::vector<Weak<ThrownFruit>>& thrownIn(Engine& engine) {
    std::vector<Weak<ThrownFruit>>& fruits = engine.context<Thrown>().fruits;
    std::erase_if(fruits, [](const Weak<ThrownFruit>& fruit) { return !fruit; });
    return fruits;
}

bool isFlying(const ThrownFruit& fruit, const Scene& scene) {
    const GameObject& object = fruit.gameObject();
    return !object.isDestroyed() && &object.scene() == &scene && object.activeInHierarchy();
}

} // namespace

bool ThrownFruit::isThrown(const GameObject& fruit) {
    return fruit.getComponent<ThrownFruit>() != nullptr;
}

bool ThrownFruit::anyInFlight(const Scene& scene) {
    for (const Weak<ThrownFruit>& fruit : thrownIn(scene.engine())) {
        if (isFlying(*fruit.get(), scene)) {
            return true;
        }
    }
    return false;
}

void ThrownFruit::awake() {
    thrownIn(engine()).push_back(weakOf(*this));
}

} // namespace orchard
