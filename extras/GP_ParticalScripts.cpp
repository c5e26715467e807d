#include "extras/GP_ParticalScripts.h"

#include "platform/Engine.h"
#include "platform/Visuals.h"

namespace orchard {

void GP_ParticalScripts::start() {
    startedAt = engine().time();
}

void GP_ParticalScripts::update() {
    if (!isPlaying()) {
        scene().destroy(gameObject());
    }
}

// An effect plays for its duration, and its last particles live on for their lifetime.
bool GP_ParticalScripts::isPlaying() const {
    const auto* particles = gameObject().getComponent<ParticleEffect>();
    return particles && engine().time() - startedAt < particles->duration + particles->startLifetime;
}

} // namespace orchard
