/*
 * Drives a sprite's alpha to zero with a tween that reaches the sprite through a weak handle.
 */
#include "effects/Fade.h"

#include "platform/Engine.h"
#include "platform/Visuals.h"

namespace orchard {

void fadeOut(GameObject& object, float delay, float seconds) {
    auto* picture = object.getComponent<SpriteRenderer>();
    if (!picture) {
        return;
    }
    // Read at the call, not after the delay: from 0.8, a tween value of 0.5 gives 0.4.
    const float opacity = picture->color.a;
    object.engine()
        .tweens()
        .value(object, 1.f, 0.f, seconds,
               [shown = Component::weakOf(*picture), opacity](float left) {
                   if (SpriteRenderer* each = shown.get()) {
                       each->color.a = opacity * left;
                   }
               })
        .ease(Ease::easeInQuad)
        .delay(delay);
}

} // namespace orchard
