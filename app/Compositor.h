#pragma once

#include "app/BlendRows.h"
#include "app/DrawWorkers.h"
#include "app/Picture.h"

#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace orchard {

// Draws the frame's plain copies and blends straight into the pixels the software renderer
// presents, in bands of rows shared among a few threads: SDL's blitters take one core and most
// of a frame. Draws are queued in order and drawn together when flushed, which must happen before
// SDL draws anything else on the same target or a queued picture is let go.
class Compositor {
public:
    Compositor();
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Draws into `target` from now on when it can be drawn into directly (32 bits a pixel, no
    // locking); false otherwise, and then nothing is queued until the next begin.
    bool begin(SDL_Surface* target);
    bool active() const { return target != nullptr; }
    // Only inside `clip` from now on; null for the whole target.
    void setClip(const SDL_Rect* clip);
    // `part` of an opaque picture copied with its corner at `at`.
    void copy(const Picture& picture, const SDL_Rect& part, SDL_Point at);
    // How SDL would have drawn a tinted picture: from a copy with the tint made in, or tinting
    // as it blends.
    enum class Tinting { madeIn, asBlended };
    // The whole picture blended with its corner at `at`.
    void blend(const Picture& picture, SDL_Point at, Tint tint, Tinting tinting = Tinting::madeIn);
    // `part` of the picture stretched over `place` as the software renderer stretches a blended
    // copy: the same pixels picked and the same rounding, clipped the same way.
    void blendStretched(const Picture& picture, const SDL_Rect& part, const SDL_Rect& place, Tint tint);
    // The picture stretched over `place` into a picture of its own first and that blended, as
    // words shrunk through a scratch picture are.
    void blendShrunk(const Picture& picture, const SDL_Rect& place, Tint tint);
    void flush();

private:
    enum class Kind { copy, blend, tintedCopy, modulated, stretched, stretchedThenBlended };
    struct Draw {
        const Picture* picture;
        // On the target, already clipped; `from` is the picture's pixel at its corner.
        SDL_Rect place;
        SDL_Point from;
        Tint tint;
        Kind kind;
        // A stretch: the target pixel whose picture pixel is `from`, and the steps across the
        // picture for each target pixel, in 65536ths.
        SDL_Point origin{};
        Uint32 stepX = 0;
        Uint32 stepY = 0;
    };
    void queue(Draw draw, SDL_Rect place);
    void stretchFirst(const Picture& picture, const SDL_Rect& part, const SDL_Rect& place, Tint tint);
    void drawShare();
    void drawBand(int top, int bottom, std::vector<Uint32>& picked) const;
    void drawRow(const Draw& draw, int y) const;
    void drawStretchedRow(const Draw& draw, int y, std::vector<Uint32>& picked) const;

    static constexpr int bandRows = 32;
    static constexpr int mostWorkers = 4;
    SDL_Surface* target = nullptr;
    SDL_Rect clip{};
    std::vector<Draw> draws;
    std::atomic<int> nextBand{0};
    std::unique_ptr<DrawWorkers> workers;
    std::function<void()> share;
};

} // namespace orchard
