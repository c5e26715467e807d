/*
 * Schedules the removal a single time on enabling, after lifetime plus duration; without a
 * particle effect nothing is scheduled.
 */
#include "effects/ParticleCleanUp.h"

#include "platform/Engine.h"

namespace orchard {

float playOutTime(const ParticleEffect& particles) {
    return particles.startLifetime + particles.duration;
}

void Lifespan::onEnable() {
    if (auto* particles = gameObject().getComponent<ParticleEffect>()) {
        scene().destroy(gameObject(), playOutTime(*particles));
    }
}

} // namespace orchard
