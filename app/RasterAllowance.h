#pragma once

#include "app/ResizeSettle.h"

#include <cstdint>

namespace orchard {

// How much making of pictures a frame may do. Once a frame has spent its time, a picture asked
// for at a size not made yet is made in a later frame; meanwhile another size of it on hand (a
// stand-in) is drawn scaled. While the window is being resized only stand-ins are drawn where
// there are any, since every size of a drag is gone a frame later. Times in milliseconds.
class RasterAllowance {
public:
    RasterAllowance(double perFrame, uint64_t stillFor) : perFrame(perFrame), settle(stillFor) {}

    // At the start of each frame, with the size of the screen it draws.
    void startFrame(uint64_t now, int width, int height);
    bool mayMake(bool standInOnHand) const {
        return firstFrame() || (spent < perFrame && !(standInOnHand && resizing));
    }
    // The first frame makes everything it draws: it has nothing to stand in, and a screenshot
    // draws no other.
    bool firstFrame() const { return frames == 1; }
    void made(double milliseconds) { spent += milliseconds; }
    bool resizeInProgress() const { return resizing; }

private:
    double perFrame;
    ResizeSettle settle;
    int width = 0;
    int height = 0;
    bool resizing = false;
    double spent = 0.0;
    int frames = 0;
};

} // namespace orchard
