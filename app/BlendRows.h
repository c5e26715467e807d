#pragma once

#include <SDL.h>

namespace orchard {

// A colour and opacity multiplied into every source pixel as it is blended, 0xff each for none.
struct Tint {
    Uint8 r = 0xff;
    Uint8 g = 0xff;
    Uint8 b = 0xff;
    Uint8 a = 0xff;
    bool none() const { return (r & g & b & a) == 0xff; }
};

// `count` ARGB8888 pixels of `source` laid over `target` by their own opacity, to the level as
// SDL's blend mode does on the x86 processors the game is mostly played on (within a level or two
// elsewhere). Written as plain loops the compiler turns into vector code on any processor.
void blendRow(Uint32* target, const Uint32* source, int count);
// As a copy of the source with the tint made in is blended.
void blendTintedRow(Uint32* target, const Uint32* source, int count, Tint tint);
// As SDL blends while it tints, and whenever it stretches: each channel rounded down at every step.
void blendModulatedRow(Uint32* target, const Uint32* source, int count, Tint tint);
// `count` pixels of `row` picked as SDL's nearest stretch picks them: the one under
// (from + i * step) / 65536.
void sampleRow(Uint32* out, const Uint32* row, int count, Uint32 from, Uint32 step);

} // namespace orchard
