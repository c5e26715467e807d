/*
 * Keeps a body in the engine's physics world only between enabling and disabling.
 */
#include "platform/Rigidbody2D.h"

#include "platform/Engine.h"

namespace orchard {

void Rigidbody2D::onEnable() {
    engine().physics().addBody(*this);
}

void Rigidbody2D::onDisable() {
    engine().physics().removeBody(*this);
}

} // namespace orchard
