#include "engine/ThrownFruit.h"

#include "platform/Engine.h"

namespace orchard {

bool ThrownFruit::isThrown(const GameObject& fruit) {
    return fruit.getComponent<ThrownFruit>() != nullptr;
}

bool ThrownFruit::anyInFlight(const Scene& scene) {
    return scene.findComponent<ThrownFruit>() != nullptr;
}

} // namespace orchard
