/*
 * Scales a coin count and prints it with a unit letter.
 */
#include "worldmap/CoinText.h"

#include <cstdio>

namespace orchard {

namespace {

std::string generalNumber(float value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, "%.7g%s", static_cast<double>(value), unit);
    return text;
}

} // namespace

std::string compactCoinText(float coins) {
    // Exactly 1,000,000 is not above one million, so it reads 1000k.
    if (coins / 1000000.f > 1.f) {
        return generalNumber(coins / 1000000.f, "m");
    }
    return generalNumber(coins / 1000.f, "k");
}

} // namespace orchard
