#include "effects/Burst.h"

#include "effects/Fade.h"
#include "effects/Timings.h"
#include "platform/Engine.h"

#include <cmath>
#include <numbers>

namespace orchard {

// Set before the first frame is drawn, so the effect never shows at its full size first.
void Burst::awake() {
    ownSize = transform().localScale;
    transform().localScale = {ownSize.x * shape.fromScale, ownSize.y * shape.fromScale, ownSize.z};
}

void Burst::start() {
    grow();
    fadeOut(gameObject(), shape.fadeAfter, shape.fadeTime);
    throwSparks();
}

void Burst::grow() {
    TweenManager& tweens = engine().tweens();
    const Vec3 grown{ownSize.x * shape.toScale, ownSize.y * shape.toScale, ownSize.z};
    tweens.scale(gameObject(), grown, shape.growTime).ease(shape.growEase);
    if (shape.throb > 0.f) {
        const float swell = shape.toScale * (1.f + shape.throb);
        tweens.scale(gameObject(), {ownSize.x * swell, ownSize.y * swell, ownSize.z}, burstThrobTime)
            .ease(Ease::easeInOutQuad)
            .pingPong()
            .delay(shape.growTime);
    }
}

// The sparks share the circle evenly, each turned and sent a little further or nearer by the
// looks' own chance, so no two bursts look alike and the game's chance is left alone.
void Burst::throwSparks() {
    if (shape.sparks <= 0 || sparkTemplate.empty()) {
        return;
    }
    Random& chance = engine().looksRandom();
    const float share = 2.f * std::numbers::pi_v<float> / static_cast<float>(shape.sparks);
    for (int i = 0; i < shape.sparks; ++i) {
        const float angle = share * (static_cast<float>(i) + chance.range(-0.35f, 0.35f));
        throwSpark(angle, shape.sparkReach * chance.range(0.7f, 1.f));
    }
}

void Burst::throwSpark(float angle, float reach) {
    GameObject* spark = scene().instantiate(sparkTemplate);
    if (!spark) {
        return;
    }
    const Vec3 from = transform().position();
    spark->transform.setPosition(from);
    if (auto* picture = spark->getComponent<SpriteRenderer>()) {
        picture->color = shape.sparkColor;
    }
    const Vec3 to{from.x + reach * std::cos(angle), from.y + reach * std::sin(angle), from.z};
    engine().tweens().move(*spark, to, shape.sparkTime).ease(Ease::easeOutCubic);
    engine().tweens().scale(*spark, {0.3f, 0.3f, 1.f}, shape.sparkTime).ease(Ease::easeInQuad);
    fadeOut(*spark, shape.sparkTime * 0.4f, shape.sparkTime * 0.6f);
    scene().destroy(*spark, shape.sparkTime);
}

} // namespace orchard
