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

bool isFlying(const ThrownFruit& fruit, const Scene& scene) {
    const GameObject& object = fruit.gameObject();
    return !object.isDestroyed() && &object.scene() == &scene && object.activeInHierarchy();
}

} // namespace

bool ThrownFruit::isThrown(const GameObject& fruit) {
    return fruit.getComponent<ThrownFruit>() != nullptr;
}

bool ThrownFruit::anyInFlight(const Scene& scene) {
    std::vector<Weak<ThrownFruit>>& fruits = scene.engine().context<Thrown>().fruits;
    std::erase_if(fruits, [](const Weak<ThrownFruit>& fruit) { return !fruit; });
    for (const Weak<ThrownFruit>& fruit : fruits) {
        if (isFlying(*fruit.get(), scene)) {
            return true;
        }
    }
    return false;
}

void ThrownFruit::awake() {
    engine().context<Thrown>().fruits.push_back(weakOf(*this));
}

} // namespace orchard
