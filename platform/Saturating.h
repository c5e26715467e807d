#pragma once

#include <cmath>
#include <limits>

namespace orchard {

// Counts and scores that only grow stop at the largest value rather than wrap round to negative.
template <class Int> Int saturatingAdd(Int a, Int b) {
    Int sum{};
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
    }
    return sum;
}

// A double truncated toward zero into the int range: a value beyond it stops at the nearest end
// (converting it directly is undefined), and NaN gives 0.
inline int truncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

} // namespace orchard
