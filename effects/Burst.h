#pragma once

#include "platform/Component.h"
#include "platform/Easing.h"
#include "platform/Visuals.h"

#include <string>

namespace orchard {

// How an effect moves through its short life: its picture grows from a share of its size to
// another, then fades away, while sparks fly out from where it stands and fade as they go.
struct BurstShape {
    // Shares of the effect's own size it grows from and to.
    float fromScale = 0.5f;
    float toScale = 1.f;
    float growTime = 0.25f;
    Ease growEase = Ease::easeOutBack;
    // Once grown it swells back and forth by this share of its size until it fades; none keeps it still.
    float throb = 0.f;
    // Seconds from its start until it begins to fade, and how long it takes to vanish.
    float fadeAfter = 0.2f;
    float fadeTime = 0.3f;
    // The sparks: how many, how far they fly (world units), for how long, and their tint.
    int sparks = 0;
    float sparkReach = 1.5f;
    float sparkTime = 0.5f;
    Color sparkColor = Color{};
};

// Plays its shape on the effect it is on.
class Burst : public Component {
public:
    BurstShape shape;
    // The template of one spark.
    std::string sparkTemplate;

    void awake() override;
    void start() override;

private:
    void grow();
    void throwSparks();
    void throwSpark(float angle, float reach);

    // The size its template gives it, which the shape's shares are of.
    Vec3 ownSize;
};

} // namespace orchard
