/*
 * Builds a scene's camera and its full-screen fade, and hands the fade back with two named clips
 * that show and hide it.
 */
#include "scenes/SceneParts.h"

#include "platform/Camera.h"
#include "platform/Colliders.h"
#include "platform/Scene.h"
#include "platform/Visuals.h"

namespace orchard {

namespace {

// Half the height, so the view is 16 units tall.
constexpr float viewHalfHeight = 8.f;
// Over every layer of any scene.
constexpr int fadeLayer = 80;
// Larger than any screen, so the cover hides everything on every shape of screen.
constexpr float coverSize = 60.f;

} // namespace

void buildMainCamera(Scene& scene) {
    GameObject& view = scene.createObject("Main Camera");
    view.tag = "MainCamera";
    view.transform.localPosition = {0.f, 0.f, -100.f};
    view.addComponent<Camera>().orthographicSize = viewHalfHeight;
}

GameObject& buildSceneFade(Scene& scene) {
    GameObject& fade = scene.createObject("FadeScene");
    // Between the camera at -100 and the rest of the scene, so the cover is nearer than what it
    // hides.
    fade.transform.localPosition = {0.f, 0.f, -80.f};
    auto& cover = fade.addComponent<SpriteRenderer>();
    cover.sprite = "art/ui/menu/fade";
    cover.width = coverSize;
    cover.height = coverSize;
    cover.sortingOrder = fadeLayer;
    auto& blocker = fade.addComponent<BoxCollider2D>();
    blocker.width = coverSize;
    blocker.height = coverSize;
    auto& animator = fade.addComponent<Animator>();
    animator.clips["FadeSceneClose"] = [](GameObject& shown) { shown.setActive(true); };
    animator.clips["FadeSceneOpen"] = [](GameObject& shown) { shown.setActive(false); };
    // Starts hidden, since an inactive cover neither draws nor takes presses; the FadeSceneClose
    // clip switches it on.
    fade.setActive(false);
    return fade;
}

} // namespace orchard
