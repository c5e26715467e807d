#pragma once

#include "platform/Vec.h"
#include "platform/Weak.h"

namespace orchard {

class Engine;
class GameObject;

// Maps world units to screen pixels through the main camera, and back for the pointer.
struct WorldView {
    Vec3 camera;
    float pixelsPerUnit = 60.f;
    float screenWidth = 540.f;
    float screenHeight = 960.f;

    static WorldView of(Engine& engine);
    Vec3 toScreen(Vec3 world) const;
    Vec3 toWorld(float screenX, float screenY) const;
};

// The camera shows at least this much of the world: the whole board and its margins.
constexpr float smallestVisibleWidth = 9.f;
constexpr float smallestVisibleHalfHeight = 8.f;

// Sets the screen size and fits the camera to it so the whole board stays visible.
void fitCameraToScreen(Engine& engine, float width, float height);

// Tells when a scene has come in with a camera of its own, which still has its built size and so
// must be fitted to the screen before it draws.
class CameraWatch {
public:
    bool cameraIsNew(Engine& engine);

private:
    Weak<GameObject> fitted;
};

} // namespace orchard
