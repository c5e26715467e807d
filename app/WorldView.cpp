/*
 * Converts between world units, where y grows upwards, and screen pixels, where it grows
 * downwards. A view is a snapshot of screen and camera, so it must be taken again after either
 * changes.
 */
#include "app/WorldView.h"

#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

WorldView WorldView::of(Engine& engine) {
    WorldView view;
    view.screenWidth = engine.screen().width;
    view.screenHeight = engine.screen().height;
    float halfHeight = smallestVisibleHalfHeight;
    if (Camera* camera = engine.mainCamera()) {
        view.camera = camera->transform().position();
        halfHeight = camera->orthographicSize;
    }
    // A half height of 8 on a 960 pixel screen gives 960 / 16 = 60 pixels per unit.
    view.pixelsPerUnit = view.screenHeight / (2.f * halfHeight);
    return view;
}

Vec3 WorldView::toScreen(Vec3 world) const {
    return {screenWidth * 0.5f + (world.x - camera.x) * pixelsPerUnit,
            screenHeight * 0.5f - (world.y - camera.y) * pixelsPerUnit, world.z};
}

Vec3 WorldView::toWorld(float screenX, float screenY) const {
    return {camera.x + (screenX - screenWidth * 0.5f) / pixelsPerUnit,
            camera.y - (screenY - screenHeight * 0.5f) / pixelsPerUnit, 0.f};
}

void fitCameraToScreen(Engine& engine, float width, float height) {
    engine.setScreen({width, height});
    if (Camera* camera = engine.mainCamera()) {
        // At 540 x 1200 the width rules: 4.5 * 1200 / 540 = 10, above the minimum of 8. The width
        // must not be zero.
        camera->orthographicSize =
            std::max(smallestVisibleHalfHeight, smallestVisibleWidth * 0.5f * height / width);
    }
}

bool CameraWatch::cameraIsNew(Engine& engine) {
    Camera* camera = engine.mainCamera();
    GameObject* now = camera ? &camera->gameObject() : nullptr;
    if (now == fitted.get()) {
        return false;
    }
    // Losing the camera clears the handle, so the next camera counts as new.
    fitted = now ? now->handle() : Weak<GameObject>();
    return now != nullptr;
}

} // namespace orchard
