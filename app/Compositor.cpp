/*
 * Queues copies, blends and stretches, then replays the queue over the target's pixels from
 * several threads. begin picks the target and resets the clip. The drawing calls clip at once
 * against the clip in force, so a later setClip does not change what is already queued. flush
 * hands drawShare to the workers, which take the target band by band and run the whole queue over
 * each. While target is null the drawing calls do nothing.
 */
#include "app/Compositor.h"

#include <algorithm>
#include <cstring>

namespace orchard {

// The function is built once and reused by every flush. It holds this, so a copied Compositor
// would go on drawing for the old one.
Compositor::Compositor() : share([this] { drawShare(); }) {}

Compositor::~Compositor() = default;

bool Compositor::begin(SDL_Surface* surface) {
    // What is queued was clipped for the old target, so it has to be drawn before target changes.
    flush();
    // The two formats keep red, green and blue in the same bits and differ only in whether the top
    // byte counts as alpha, so the same row loops serve both.
    const bool drawable = surface && surface->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface) &&
                          (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                           surface->format->format == SDL_PIXELFORMAT_RGB888);
    target = drawable ? surface : nullptr;
    // The threads are made at the first target that can be drawn into, and kept for later ones.
    if (target && !workers) {
        workers = std::make_unique<DrawWorkers>(mostWorkers);
    }
    setClip(nullptr);
    return target != nullptr;
}

void Compositor::setClip(const SDL_Rect* rect) {
    const SDL_Rect whole{0, 0, target ? target->w : 0, target ? target->h : 0};
    // SDL_IntersectRect fails when the two do not overlap; the clip is then set empty, which makes
    // queue drop what follows. Only a null rect means the whole target.
    if (!rect || !SDL_IntersectRect(rect, &whole, &clip)) {
        clip = rect ? SDL_Rect{0, 0, 0, 0} : whole;
    }
}

void Compositor::copy(const Picture& picture, const SDL_Rect& part, SDL_Point at) {
    queue({&picture, {}, {part.x, part.y}, {}, Kind::copy}, {at.x, at.y, part.w, part.h});
}

void Compositor::blend(const Picture& picture, SDL_Point at, Tint tint, Tinting tinting) {
    // An untinted picture takes the plain blend whatever tinting says, which lets drawRow copy its
    // opaque middle.
    const Kind kind = tint.none()                  ? Kind::blend
                      : tinting == Tinting::madeIn ? Kind::tintedCopy
                                                   : Kind::modulated;
    queue({&picture, {}, {0, 0}, tint, kind}, {at.x, at.y, picture.width, picture.height});
}

void Compositor::queue(Draw draw, SDL_Rect place) {
    SDL_Rect shown{};
    if (!target || !draw.picture->pixels || !SDL_IntersectRect(&place, &clip, &shown)) {
        return;
    }
    // A stretch keeps its corners: its pixels are picked from where it starts.
    if (draw.kind != Kind::stretchedThenBlended) {
        // The source corner moves with the clipped edge: a picture placed at x = -10 with the clip
        // starting at 0 is shown from its column 10.
        draw.from.x += shown.x - place.x;
        draw.from.y += shown.y - place.y;
    }
    draw.place = shown;
    draws.push_back(draw);
}

namespace {

struct Span {
    double from;
    double to;
};

// One axis of SDL's clipping of a stretched copy: the source clipped to the picture and the
// target to the clip, each moving the other in proportion, then rounded to whole pixels.
void clipStretch(Span& source, Span& target, int pictureSide, int clipFrom, int clipSide) {
    // Both spans must have a length above zero, which blendStretched checks first. With source 0
    // to 10 over target 0 to 20 the scale is 2, and a clip starting at 4 moves the source's start
    // to 2.
    const double scale = (target.to - target.from) / (source.to - source.from);
    if (source.from < 0) {
        target.from -= source.from * scale;
        source.from = 0;
    }
    if (source.to > pictureSide) {
        target.to -= (source.to - pictureSide) * scale;
        source.to = pictureSide;
    }
    if (target.from < clipFrom) {
        source.from += (clipFrom - target.from) / scale;
        target.from = clipFrom;
    }
    if (target.to > clipFrom + clipSide) {
        source.to -= (target.to - clipFrom - clipSide) / scale;
        target.to = clipFrom + clipSide;
    }
}

// The side is rounded from the length, not from the far edge: 0.5 to 2 becomes start 1 and side 2,
// ending at 3. That can pass the limit by a pixel, so the caller intersects once more.
SDL_Rect rounded(Span x, Span y) {
    return {static_cast<int>(SDL_round(x.from)), static_cast<int>(SDL_round(y.from)),
            static_cast<int>(SDL_round(x.to - x.from)), static_cast<int>(SDL_round(y.to - y.from))};
}

// Source pixels for each target pixel, in 65536ths: 100 over 40 gives 163840, which is 2.5. The
// shift is done in int, so source has to stay below 32768.
Uint32 stepOf(int source, int target) {
    return static_cast<Uint32>((source << 16) / target);
}

} // namespace

void Compositor::blendShrunk(const Picture& picture, const SDL_Rect& place, Tint tint) {
    // The sides are checked here because stretchFirst divides by them.
    if (target && place.w > 0 && place.h > 0) {
        stretchFirst(picture, {0, 0, picture.width, picture.height}, place, tint);
    }
}

// The steps come from the whole place, before queue clips it, so a clipped stretch picks the same
// pixels as an unclipped one.
void Compositor::stretchFirst(const Picture& picture, const SDL_Rect& part, const SDL_Rect& place,
                              Tint tint) {
    queue({&picture,
           {},
           {part.x, part.y},
           tint,
           Kind::stretchedThenBlended,
           {place.x, place.y},
           stepOf(part.w, place.w),
           stepOf(part.h, place.h)},
          place);
}

// A copy reaching past the target is stretched by SDL into a picture of its own first and then
// blended unstretched; one inside it is stretched as it is blended, after clipping both rectangles.
void Compositor::blendStretched(const Picture& picture, const SDL_Rect& part, const SDL_Rect& place,
                                Tint tint) {
    if (!target || part.w <= 0 || part.h <= 0 || place.w <= 0 || place.h <= 0) {
        return;
    }
    if (place.x < 0 || place.y < 0 || place.x + place.w > target->w || place.y + place.h > target->h) {
        stretchFirst(picture, part, place, tint);
        return;
    }
    Span sourceX{static_cast<double>(part.x), static_cast<double>(part.x + part.w)};
    Span sourceY{static_cast<double>(part.y), static_cast<double>(part.y + part.h)};
    Span targetX{static_cast<double>(place.x), static_cast<double>(place.x + place.w)};
    Span targetY{static_cast<double>(place.y), static_cast<double>(place.y + place.h)};
    clipStretch(sourceX, targetX, picture.width, clip.x, clip.w);
    clipStretch(sourceY, targetY, picture.height, clip.y, clip.h);
    const SDL_Rect whole{0, 0, picture.width, picture.height};
    SDL_Rect from = rounded(sourceX, sourceY);
    SDL_Rect to = rounded(targetX, targetY);
    // A stretch wholly outside the clip comes out of clipStretch with sides of zero or less.
    // SDL_IntersectRect treats those as empty, so stepOf below does not divide by zero.
    if (!SDL_IntersectRect(&whole, &from, &from) || !SDL_IntersectRect(&clip, &to, &to)) {
        return;
    }
    draws.push_back({&picture,
                     to,
                     {from.x, from.y},
                     tint,
                     Kind::stretched,
                     {to.x, to.y},
                     stepOf(from.w, to.w),
                     stepOf(from.h, to.h)});
}

void Compositor::flush() {
    // Past this point target and workers are both set, since draws are queued only with a target
    // and begin makes the workers along with the first one.
    if (draws.empty()) {
        return;
    }
    // Reset before the threads start, or they would find the bands of the last flush already
    // taken. Clearing the queue afterwards relies on run returning only when all of them are done.
    nextBand = 0;
    workers->run(share);
    draws.clear();
}

// Bands are taken one at a time by whichever thread is free, so a thread the machine holds up
// does not hold up the frame; each pixel is drawn by one thread, in the order it was queued.
void Compositor::drawShare() {
    // Stretched pixels are picked into a row of each thread's own, kept from frame to frame.
    thread_local std::vector<Uint32> picked;
    // Wide enough for any stretched row, as each place was clipped to the target.
    picked.resize(static_cast<size_t>(target->w));
    // Rounded up so that a short last band counts: 960 rows make 30 bands and 961 make 31.
    const int bands = (target->h + bandRows - 1) / bandRows;
    // The atomic increment gives each band number to one thread only.
    for (int band = nextBand++; band < bands; band = nextBand++) {
        drawBand(band * bandRows, std::min(target->h, (band + 1) * bandRows), picked);
    }
}

void Compositor::drawBand(int top, int bottom, std::vector<Uint32>& picked) const {
    for (const Draw& draw : draws) {
        // A draw that misses this band gets from >= to and so no rows.
        const int from = std::max(top, draw.place.y);
        const int to = std::min(bottom, draw.place.y + draw.place.h);
        const bool stretched = draw.kind == Kind::stretched || draw.kind == Kind::stretchedThenBlended;
        for (int y = from; y < to; ++y) {
            if (stretched) {
                drawStretchedRow(draw, y, picked);
            } else {
                drawRow(draw, y);
            }
        }
    }
}

void Compositor::drawStretchedRow(const Draw& draw, int y, std::vector<Uint32>& picked) const {
    const Picture& picture = *draw.picture;
    // Starting half a step in picks from the middle of each stretch: with a step of 2.5 the
    // positions 1.25, 3.75 and 6.25 pick pixels 1, 3 and 6. Counting from origin, not from the
    // clipped place, keeps that pattern under a clip.
    const Uint32 down = draw.stepY / 2 + static_cast<Uint32>(y - draw.origin.y) * draw.stepY;
    const Uint32 across = draw.stepX / 2 + static_cast<Uint32>(draw.place.x - draw.origin.x) * draw.stepX;
    const Uint32* row = picture.row(draw.from.y + static_cast<int>(down >> 16)) + draw.from.x;
    sampleRow(picked.data(), row, draw.place.w, across, draw.stepX);
    Uint32* out =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + draw.place.x;
    // The two stretches round differently: one directly onto the target goes through the modulated
    // blend even without a tint.
    if (draw.kind == Kind::stretchedThenBlended && draw.tint.none()) {
        blendRow(out, picked.data(), draw.place.w);
    } else {
        blendModulatedRow(out, picked.data(), draw.place.w, draw.tint);
    }
}

// The row's clear ends are skipped; its opaque middle is copied unless it is tinted.
void Compositor::drawRow(const Draw& draw, int y) const {
    const Picture& picture = *draw.picture;
    const int sourceY = draw.from.y + y - draw.place.y;
    const Picture::Row& row = picture.rows[static_cast<size_t>(sourceY)];
    const int left = draw.from.x;
    const int first = std::max<int>(row.first, left);
    const int end = std::min<int>(row.end, left + draw.place.w);
    if (first >= end) {
        return;
    }
    // Shifted back by left so that out and in can both be indexed by the picture's own column. The
    // pitch is in bytes, so the row is found through a byte pointer.
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) +
                  draw.place.x - left;
    const Uint32* in = picture.row(sourceY);
    const bool copies = draw.kind == Kind::copy || draw.tint.none();
    // With a tint both bounds become end: the first blend covers the whole row, and the copy and
    // the last blend have nothing to do. Otherwise the clamps keep the opaque run inside the shown
    // part: opaque columns 10 to 90 shown from 20 to 50 are copied outright.
    const int opaqueFirst = copies ? std::clamp<int>(row.opaqueFirst, first, end) : end;
    const int opaqueEnd = copies ? std::clamp<int>(row.opaqueEnd, opaqueFirst, end) : end;
    const auto blended = [&](int from, int to) {
        if (draw.kind == Kind::modulated) {
            blendModulatedRow(out + from, in + from, to - from, draw.tint);
        } else if (draw.tint.none()) {
            blendRow(out + from, in + from, to - from);
        } else {
            blendTintedRow(out + from, in + from, to - from, draw.tint);
        }
    };
    blended(first, opaqueFirst);
    std::memcpy(out + opaqueFirst, in + opaqueFirst,
                static_cast<size_t>(opaqueEnd - opaqueFirst) * sizeof(Uint32));
    blended(opaqueEnd, end);
}

} // namespace orchard
