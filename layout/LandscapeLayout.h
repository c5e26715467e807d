#pragma once

#include "layout/AnchorMultiResolution.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Vec.h"
#include "platform/Weak.h"

#include <vector>

namespace orchard {

// On a screen wider than tall, frames the board and its basket tray to the full height and moves
// the heads-up display into panels beside them; on a portrait screen the scene stays as built.
// Only looks move: the board and the baskets that catch its fruit keep their places in the world.
class LandscapeLayout : public Component {
public:
    enum class Shown { always, inPortrait, inLandscape };
    // An object's place in landscape, as its local position.
    struct Placement {
        Weak<GameObject> object;
        Vec3 position;
        Shown shown = Shown::always;
    };

    // The world's rows that fill the height in landscape, and the width that must show beside them.
    float frameTop = 0.f;
    float frameBottom = 0.f;
    float frameWidth = 0.f;
    // The heads-up display, anchored to the screen's top in portrait and hung here in landscape.
    Weak<AnchorMultiResolution> hud;
    Vec3 hudInLandscape;
    std::vector<Placement> placements;

    void update() override;
    bool inLandscape() const { return landscape; }

private:
    struct PortraitLook {
        Vec3 camera;
        AnchorMultiResolution::ScreenAnchor anchor = AnchorMultiResolution::ScreenAnchor::Center;
        float xTransform = 0.f;
        float yTransform = 0.f;
        std::vector<Vec3> positions;
    };

    void enterLandscape(Camera& camera);
    void leaveLandscape(Camera& camera);
    void keepPortraitLook(const Camera& camera);
    void showFor(bool wide);
    void reanchor();

    bool landscape = false;
    ScreenSize framedFor;
    float framedHalfHeight = 0.f;
    PortraitLook portrait;
};

} // namespace orchard
