/*
 * Places its object by turning pixel insets into world units and offsetting it from the camera's
 * position. start does this once; later changes of screen, camera or anchor need another call to
 * setAnchor, as LandscapeLayout makes. When no orthographic camera is found, the stored mainCamera
 * and orthoSize stay in use.
 */
#include "layout/AnchorMultiResolution.h"

#include "platform/Engine.h"

namespace orchard {

void AnchorMultiResolution::start() {
    setAnchor();
}

void AnchorMultiResolution::setAnchor() {
    screenY = engine().screen().height;
    screenX = engine().screen().width;
    Camera* camera = engine().mainCamera();
    if (!camera) {
        engine().log().write(
            "Main Camera not found. \n Camera must be TAGGED as \"MainCamera\" unless you want to set "
            "the ortho size manually or you prefer to use the default orthoSize as 1");
        engine().log().write(
            "If you do not want to use the camera, check the script comments for more info.");
    } else if (camera->orthographic) {
        mainCamera = camera->gameObject().handle();
        orthoSize = camera->orthographicSize;
    } else {
        engine().log().write("Camera is not set to orthographic!");
    }
    // Half the screen's height spans orthoSize units: at 5 units and 1000 pixels the factor is
    // 0.01, so an inset of 20 becomes 0.2.
    pixelFactor = orthoSize / (screenY * 0.5f);
    privInsetX = pixelInsetX * pixelFactor;
    privInsetY = pixelInsetY * pixelFactor;
    const float halfWidth = screenX * 0.5f * pixelFactor;
    const float halfHeight = screenY * 0.5f * pixelFactor;
    // The anchors are numbered row by row from the top, three to a row: BottomLeft is 6, so column
    // 0 and row 2.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float x = column == 0 ? privInsetX - halfWidth : column == 1 ? privInsetX : halfWidth - privInsetX;
    const float y = row == 0 ? halfHeight - privInsetY : row == 1 ? privInsetY : privInsetY - halfHeight;
    const GameObject* cameraObject = mainCamera.get();
    const Vec3 from = cameraObject ? cameraObject->transform.position() : Vec3{};
    transform().setPosition({from.x + x + xTransform, from.y + y + yTransform, 0.f});
}

} // namespace orchard
