#pragma once

#include "platform/Component.h"
#include "platform/Weak.h"

namespace orchard {

class Transform;

// Keeps an object at one of nine screen anchors of the orthographic camera, with an inset in
// pixels, whatever the screen's resolution and aspect.
class AnchorMultiResolution : public Component {
public:
    enum class ScreenAnchor {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        CenterLeft = 3,
        Center = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8
    };

    ScreenAnchor anchor = ScreenAnchor::Center;
    float pixelInsetX = 0.f;
    float pixelInsetY = 0.f;
    float xTransform = 0.f;
    float yTransform = 0.f;
    float orthoSize = 1.f;
    Weak<GameObject> mainCamera;
    bool viewOnUpdate = true;

    float screenX = 0.f;
    float screenY = 0.f;
    float pixelFactor = 1.f;
    float privInsetX = 0.f;
    float privInsetY = 0.f;

    void start() override;
    void setAnchor();
};

} // namespace orchard
