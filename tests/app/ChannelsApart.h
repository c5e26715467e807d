#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace orchard {

// How far apart the compositor's pixels may be from SDL's, per channel: it blends as SDL's
// blitters for x86 do, to the level; SDL's blitters for other processors round a level or two
// apart from those.
#if defined(__x86_64__) || defined(__i386__)
constexpr int sameLook = 0;
#else
constexpr int sameLook = 2;
#endif

// The largest difference between two pixels in any one of their channels.
inline int farthestChannel(Uint32 a, Uint32 b) {
    int farthest = 0;
    for (int shift : {0, 8, 16, 24}) {
        farthest = std::max(farthest, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                               static_cast<int>((b >> shift) & 0xff)));
    }
    return farthest;
}

} // namespace orchard
