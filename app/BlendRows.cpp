#include "app/BlendRows.h"

namespace orchard {

// On x86 the loops are built twice, for the processors of the last decade (eight pixels at a time)
// and for any other; the loader picks one. Elsewhere they are built once.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__linux__)
#define WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_VECTORS
#endif

namespace {

// x / 255 rounded down, for x at most 255 * 255.
inline Uint32 over255(Uint32 x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// SDL's own blend on this machine's kind of processor, to the level: each channel is s * a / 256
// plus d * (255 - a) / 256, both rounded down, with the source's alpha lane taken as 255; a clear
// pixel leaves the target and an opaque one replaces it. Red with blue and alpha with green are
// worked two to a word.
inline Uint32 over(Uint32 source, Uint32 target) {
    const Uint32 a = source >> 24;
    const Uint32 rest = 0xffu - a;
    const Uint32 redBlue = (((source & 0x00ff00ffu) * a) >> 8 & 0x00ff00ffu) +
                           (((target & 0x00ff00ffu) * rest) >> 8 & 0x00ff00ffu);
    const Uint32 alphaGreen = (((((source >> 8) & 0xffu) | 0x00ff0000u) * a) >> 8 & 0x00ff00ffu) +
                              ((((target >> 8) & 0x00ff00ffu) * rest) >> 8 & 0x00ff00ffu);
    const Uint32 blended = redBlue | (alphaGreen << 8);
    return a == 0 ? target : a == 0xffu ? source : blended;
}

// As SDL makes a tinted copy: each channel times the tint's, over 255, rounded down.
inline Uint32 tinted(Uint32 source, Tint tint) {
    return (over255((source >> 24) * tint.a) << 24) | (over255(((source >> 16) & 0xffu) * tint.r) << 16) |
           (over255(((source >> 8) & 0xffu) * tint.g) << 8) | over255((source & 0xffu) * tint.b);
}

inline Uint32 modulatedOver(Uint32 source, Uint32 target, Tint tint) {
    const Uint32 a = over255((source >> 24) * tint.a);
    Uint32 r = over255(((source >> 16) & 0xffu) * tint.r);
    Uint32 g = over255(((source >> 8) & 0xffu) * tint.g);
    Uint32 b = over255((source & 0xffu) * tint.b);
    // SDL takes opacity into the colour only below 255, where times 255 over 255 changes nothing.
    r = over255(r * a);
    g = over255(g * a);
    b = over255(b * a);
    const Uint32 rest = 0xffu - a;
    return ((a + over255(rest * (target >> 24))) << 24) |
           ((r + over255(rest * ((target >> 16) & 0xffu))) << 16) |
           ((g + over255(rest * ((target >> 8) & 0xffu))) << 8) | (b + over255(rest * (target & 0xffu)));
}

} // namespace

WIDE_VECTORS void blendRow(Uint32* target, const Uint32* source, int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = over(source[i], target[i]);
    }
}

WIDE_VECTORS void blendTintedRow(Uint32* target, const Uint32* source, int count, Tint tint) {
    for (int i = 0; i < count; ++i) {
        target[i] = over(tinted(source[i], tint), target[i]);
    }
}

WIDE_VECTORS void blendModulatedRow(Uint32* target, const Uint32* source, int count, Tint tint) {
    for (int i = 0; i < count; ++i) {
        target[i] = modulatedOver(source[i], target[i], tint);
    }
}

WIDE_VECTORS void sampleRow(Uint32* out, const Uint32* row, int count, Uint32 from, Uint32 step) {
    for (int i = 0; i < count; ++i) {
        out[i] = row[(from + static_cast<Uint32>(i) * step) >> 16];
    }
}

} // namespace orchard
