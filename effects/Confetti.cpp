#include "effects/Confetti.h"

#include "platform/Engine.h"
#include "platform/Visuals.h"

#include <array>

namespace orchard {

namespace {

constexpr int scraps = 48;
// Over the result card and its stars, under the scene fade.
constexpr int confettiLayer = 58;
// The shower starts above the top of the view and falls past its bottom (16 units tall).
constexpr float startY = 9.f;
constexpr float endY = -9.5f;
constexpr float halfWidth = 5.f;
constexpr float shortestFall = 2.2f;
constexpr float longestFall = 3.6f;
// Scraps set off over this long, so they arrive as a shower rather than a sheet.
constexpr float spread = 0.8f;
constexpr std::array<Color, 5> paper{{{1.f, 0.36f, 0.36f, 1.f},
                                      {1.f, 0.82f, 0.2f, 1.f},
                                      {0.36f, 0.8f, 0.42f, 1.f},
                                      {0.36f, 0.62f, 1.f, 1.f},
                                      {0.85f, 0.45f, 0.95f, 1.f}}};

void throwScrap(Scene& scene, Random& chance, int index) {
    GameObject& scrap = scene.createObject("Confetti");
    const float x = chance.range(-halfWidth, halfWidth);
    scrap.transform.localPosition = {x, startY, -60.f};
    scrap.transform.localRotation = chance.range(0.f, 360.f);
    auto& picture = scrap.addComponent<SpriteRenderer>();
    picture.sprite = "art/effects/spark";
    picture.width = chance.range(0.28f, 0.42f);
    picture.height = picture.width * 0.6f;
    picture.color = paper[static_cast<size_t>(index) % paper.size()];
    picture.sortingOrder = confettiLayer;
    const float delay = chance.range(0.f, spread);
    const float fall = chance.range(shortestFall, longestFall);
    TweenManager& tweens = scene.engine().tweens();
    tweens.moveLocal(scrap, {x + chance.range(-1.5f, 1.5f), endY, -60.f}, fall)
        .delay(delay)
        .ease(Ease::easeInQuad);
    tweens.rotate(scrap, scrap.transform.localRotation + chance.range(-720.f, 720.f), fall).delay(delay);
    scene.destroy(scrap, delay + fall);
}

} // namespace

void throwConfetti(Scene& scene) {
    Random& chance = scene.engine().looksRandom();
    for (int i = 0; i < scraps; ++i) {
        throwScrap(scene, chance, i);
    }
}

} // namespace orchard
