/*
 * Checks the elapsed time on each update and destroys the object when it runs out.
 */
#include "effects/GP_ParticalScripts.h"

#include "effects/ParticleCleanUp.h"
#include "platform/Engine.h"

namespace orchard {

void GP_ParticalScripts::start() {
    startedAt = engine().time();
}

void GP_ParticalScripts::update() {
    if (!isPlaying()) {
        scene().destroy(gameObject());
    }
}

bool GP_ParticalScripts::isPlaying() const {
    // Without a particle effect the answer is false, so the first update removes the object.
    const auto* particles = gameObject().getComponent<ParticleEffect>();
    return particles && engine().time() - startedAt < playOutTime(*particles);
}

} // namespace orchard
