#pragma once

#include <cstdint>

namespace orchard {

// Tells when a window being resized has kept one size for a moment: a drag sends a stream of
// sizes, and work that only the final size needs waits for it. Times in milliseconds.
class ResizeSettle {
public:
    explicit ResizeSettle(uint64_t stillFor) : stillFor(stillFor) {}

    void resized(uint64_t now) {
        lastResize = now;
        pending = true;
    }
    // True while sizes are still coming, and until the window has been still for stillFor.
    bool resizing(uint64_t now) const { return pending && now < lastResize + stillFor; }
    // True once for each resize, at the first call after the window has been still long enough.
    bool settled(uint64_t now) {
        if (!pending || now < lastResize + stillFor) {
            return false;
        }
        pending = false;
        return true;
    }

private:
    uint64_t stillFor;
    uint64_t lastResize = 0;
    bool pending = false;
};

} // namespace orchard
