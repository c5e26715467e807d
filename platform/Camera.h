#pragma once

#include "platform/Component.h"

namespace orchard {

// The view onto the world: an orthographic camera shows orthographicSize world units above and
// below its position. The front end draws what it sees; the object carrying it is tagged "MainCamera".
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 8.f;
};

// The size of the screen in pixels, as the front end reports it.
struct ScreenSize {
    float width = 1080.f;
    float height = 1920.f;
};

} // namespace orchard
