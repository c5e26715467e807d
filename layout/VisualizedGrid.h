#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"
#include "platform/Visuals.h"

#include <vector>

namespace orchard {

class GameManager;

// Debug outline of the board: its corners, every cell and every padded tile. The front end draws
// the lines when the overlay is switched on; play never depends on it.
class VisualizedGrid : public Component {
public:
    struct Vec2 {
        float x = 0.f;
        float y = 0.f;
    };

    struct VectorFrame {
        Vec2 TopL;
        Vec2 TopR;
        Vec2 BottomL;
        Vec2 BottomR;
        float z = 0.f;

        VectorFrame() = default;
        explicit VectorFrame(Vec2 all) : TopL(all), TopR(all), BottomL(all), BottomR(all) {}
        VectorFrame(Vec2 topL, Vec2 topR, Vec2 bottomL, Vec2 bottomR, float frameZ = 0.f)
            : TopL(topL), TopR(topR), BottomL(bottomL), BottomR(bottomR), z(frameZ) {}
        VectorFrame Set(Vec2 topL, Vec2 topR, Vec2 bottomL, Vec2 bottomR, float frameZ = 0.f);
        Vec3 CalculatePosFromTopLeft(int x, int y, float step) const;
        Vec3 CalculatePosFromBottomLeft(int x, int y, float step) const;
        Vec3 CalculatePosFromBottomLeftHex(int x, int y, float step) const;
        Vec3 CalculatePosFromTopRight(int x, int y, float step) const;
        Vec3 CalculatePosFromBottomRight(int x, int y, float step) const;
    };

    struct Line {
        Vec3 from;
        Vec3 to;
        Color color;
    };

    int refreshRate = 7;
    int internalTimer = 0;
    GameManager* gm = nullptr;
    VectorFrame Corners;

    float ratio() const { return 1.f; }
    float yOffset() const { return 0.f; }
    Vec3 TileSize2D() const;
    Vec3 TileSize2DPadded() const;
    Vec3 operator()(int x, int y) const;
    void SetValues();
    // One drawing pass: the lines to draw now.
    std::vector<Line> drawingPass();
};

} // namespace orchard
