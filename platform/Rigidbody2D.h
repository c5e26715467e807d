#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

namespace orchard {

// Makes its object move under gravity and its own velocity, and lets the object's colliders
// report the colliders they run into.
class Rigidbody2D : public Component {
public:
    float gravityScale = 1.f;
    // World units per second.
    Vec3 velocity;
    // Off: the object stays put and its colliders act as static ones.
    bool simulated = true;

    // Final so that no body can leave the physics world without telling it.
    void onEnable() final;
    void onDisable() final;
};

} // namespace orchard
