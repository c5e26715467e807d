#include "layout/LandscapeLayout.h"

#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

// A portrait screen is left alone until it turns wide, so a game that never turns (the headless
// runs among them) draws exactly as the scene was built. A resize or a refit camera frames again.
// The camera is looked for only then, as finding it walks the scene.
void LandscapeLayout::update() {
    const ScreenSize screen = engine().screen();
    const bool wide = screen.width > screen.height;
    if (!wide && !landscape) {
        return;
    }
    Camera* camera = engine().mainCamera();
    if (!camera) {
        return;
    }
    if (!wide) {
        leaveLandscape(*camera);
        return;
    }
    const bool framed = landscape && screen.width == framedFor.width && screen.height == framedFor.height &&
                        camera->orthographicSize == framedHalfHeight;
    if (!framed) {
        enterLandscape(*camera);
    }
}

// The frame's rows fill the height unless the screen is too narrow for the panels beside them;
// then the width decides and the board shrinks with it.
void LandscapeLayout::enterLandscape(Camera& camera) {
    if (!landscape) {
        keepPortraitLook(camera);
    }
    landscape = true;
    framedFor = engine().screen();
    framedHalfHeight = std::max((frameTop - frameBottom) * 0.5f,
                                frameWidth * 0.5f * framedFor.height / std::max(framedFor.width, 1.f));
    camera.orthographicSize = framedHalfHeight;
    const Vec3 middle{portrait.camera.x, (frameTop + frameBottom) * 0.5f, portrait.camera.z};
    camera.transform().setPosition(middle);
    for (const Placement& placement : placements) {
        if (GameObject* object = placement.object.get()) {
            object->transform.localPosition = placement.position;
        }
    }
    if (AnchorMultiResolution* anchored = hud.get()) {
        anchored->anchor = AnchorMultiResolution::ScreenAnchor::Center;
        anchored->xTransform = hudInLandscape.x - middle.x;
        anchored->yTransform = hudInLandscape.y - middle.y;
    }
    showFor(true);
    reanchor();
}

void LandscapeLayout::leaveLandscape(Camera& camera) {
    landscape = false;
    camera.transform().setPosition(portrait.camera);
    for (size_t i = 0; i < placements.size() && i < portrait.positions.size(); ++i) {
        if (GameObject* object = placements[i].object.get()) {
            object->transform.localPosition = portrait.positions[i];
        }
    }
    if (AnchorMultiResolution* anchored = hud.get()) {
        anchored->anchor = portrait.anchor;
        anchored->xTransform = portrait.xTransform;
        anchored->yTransform = portrait.yTransform;
    }
    showFor(false);
    reanchor();
}

void LandscapeLayout::keepPortraitLook(const Camera& camera) {
    portrait.camera = camera.transform().position();
    portrait.positions.clear();
    for (const Placement& placement : placements) {
        const GameObject* object = placement.object.get();
        portrait.positions.push_back(object ? object->transform.localPosition : placement.position);
    }
    if (const AnchorMultiResolution* anchored = hud.get()) {
        portrait.anchor = anchored->anchor;
        portrait.xTransform = anchored->xTransform;
        portrait.yTransform = anchored->yTransform;
    }
}

void LandscapeLayout::showFor(bool wide) {
    for (const Placement& placement : placements) {
        GameObject* object = placement.object.get();
        if (object && placement.shown != Shown::always) {
            object->setActive((placement.shown == Shown::inLandscape) == wide);
        }
    }
}

// The camera moved, so everything kept at the screen's edges is placed again.
void LandscapeLayout::reanchor() {
    for (AnchorMultiResolution* anchored : scene().findComponents<AnchorMultiResolution>()) {
        anchored->setAnchor();
    }
}

} // namespace orchard
