/*
 * Turns away a thrown fruit that enters this trigger: it loses its circle collider, gets a new
 * vertical speed and a spin, and is destroyed a second later.
 */
#include "extras/GP_BoxController.h"

#include "engine/ThrownFruit.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

constexpr double missedFruitLifetime = 1.0;

} // namespace

void GP_BoxController::onTriggerEnter(Collider2D& other) {
    GameObject& fruit = other.gameObject();
    if (!ThrownFruit::isThrown(fruit)) {
        return;
    }
    if (auto* collider = fruit.getComponent<CircleCollider2D>()) {
        // With the collider off, the leaving fruit does not set off this trigger or a basket
        // through it again.
        collider->setEnabled(false);
    }
    Random& chance = engine().random();
    if (auto* body = fruit.getComponent<Rigidbody2D>()) {
        body->velocity = {0.f, static_cast<float>(chance.range(3, 8)), 0.f};
    }
    // The turn lasts exactly as long as the fruit has left.
    engine().tweens().rotate(fruit, static_cast<float>(chance.range(0, 360)),
                             static_cast<float>(missedFruitLifetime));
    scene().destroy(fruit, missedFruitLifetime);
}

} // namespace orchard
