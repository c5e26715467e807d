#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"

namespace orchard {

// Seconds from its start until a particle effect has played out: it plays for its duration, and its
// last particles live on for their lifetime.
float playOutTime(const ParticleEffect& particles);

// Removes a particle effect once its particles are done.
class Lifespan : public Component {
public:
    void onEnable() override;
};

} // namespace orchard
