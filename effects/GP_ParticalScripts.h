#pragma once

#include "platform/Component.h"

namespace orchard {

// Removes its object once the particle effect on it has played out.
class GP_ParticalScripts : public Component {
public:
    void start() override;
    void update() override;

private:
    bool isPlaying() const;

    double startedAt = 0.0;
};

} // namespace orchard
