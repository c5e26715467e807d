#pragma once

#include "meta/Data.h"

#include <array>
#include <string_view>

namespace orchard {

struct SpinPrize {
    const char* name;
    const char* key;
    int amount;
    const char* picture;
    const char* caption;
};

// The wheel's eight prizes, by the names of their objects. Prize i sits i eighths of a turn
// anticlockwise from the top of the wheel.
inline constexpr std::array<SpinPrize, 8> spinPrizes{{
    {"Item1", Data::keyBinhXit, 1, "art/ui/booster/spray", "1"},
    {"Item2", Data::keyBinhThuoc, 1, "art/ui/booster/potion", "1"},
    {"Item3", Data::keyGio, 1, "art/ui/basket", "1"},
    {"Item4", Data::keyCoin, 500, "art/ui/shop/coinsSmall", "500"},
    {"Item5", Data::keyBanTay, 1, "art/ui/booster/hand", "1"},
    {"Item6", Data::keyCoin, 2000, "art/ui/shop/coinsMedium", "2000"},
    {"Item7", Data::keyBua, 1, "art/ui/booster/hammer", "1"},
    {"Item8", Data::keyCoin, 3000, "art/ui/shop/coinsLarge", "3000"},
}};

inline constexpr float spinPrizeDegrees = 45.f;

// -1 for a name that is no prize.
inline int spinPrizeIndex(std::string_view name) {
    for (size_t i = 0; i < spinPrizes.size(); ++i) {
        if (name == spinPrizes[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The prize under the pointer at the top when the wheel rests at this many degrees (a multiple of
// an eighth of a turn, either sign): the one turned up to the top.
inline int restingPrizeIndex(int restingDegrees) {
    return ((-restingDegrees / 45) % 8 + 8) % 8;
}

} // namespace orchard
