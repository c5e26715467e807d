#pragma once

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace orchard {

// Integers the game stores in 32 bits; anything larger would wrap to another number.
inline bool fitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
    }
    return value.is_number_integer() && value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX;
}

// Numbers the game keeps as floats; narrowing one beyond the float range is undefined.
inline bool fitsFloat(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<double>()) &&
           std::fabs(value.get<double>()) <= FLT_MAX;
}

} // namespace orchard
