/*
 * Turns fuzz input into JSON values, favouring those at the limits of what a reader can hold. Each
 * choice consumes bytes from the shared provider, so the same input gives the same JSON, and
 * adding or reordering a draw changes what every later byte means. The richer makers are built on
 * integer and number, and anything calls no maker that leads back to itself, so it always ends.
 */
#include "fuzz/EdgeValues.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace orchard::fuzzing {

namespace {

using json = nlohmann::json;

// Deeper than the scenario reader allows (64), so that refusal is reached too.
constexpr int deepestNesting = 80;

} // namespace

json EdgeValues::integer() {
    // The last two entries widen to 64 bits before stepping past the int range, as the sum in
    // plain int would overflow. With the input used up, chance fails and below gives 0, so the
    // result is the first entry, 0.
    static const json edges[] = {0,
                                 1,
                                 -1,
                                 2,
                                 3,
                                 5,
                                 7,
                                 9,
                                 10,
                                 20,
                                 21,
                                 63,
                                 100,
                                 999,
                                 1000,
                                 1001,
                                 3600,
                                 1000000,
                                 INT_MAX,
                                 INT_MIN,
                                 INT_MAX - 1,
                                 INT64_MAX,
                                 INT64_MIN,
                                 UINT64_MAX,
                                 int64_t{INT_MAX} + 1,
                                 int64_t{INT_MIN} - 1};
    if (chance(0.3f)) {
        return data.ConsumeIntegralInRange<int>(-3, 12);
    }
    return edges[below(std::size(edges))];
}

json EdgeValues::number() {
    static const json floats[] = {0.5,  -0.5, 1e-308, -1e-308, 1e308,  -1e308,   3.4e38,
                                  4e38, 2.5,  1e10,   -1e10,   9.99e2, 600.0001, 2147483648.0};
    return chance(0.5f) ? integer() : floats[below(std::size(floats))];
}

json EdgeValues::seconds() {
    if (chance(0.8f)) {
        return data.ConsumeFloatingPointInRange<double>(0.0, 3.0);
    }
    return number();
}

json EdgeValues::anything() {
    switch (data.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
        return integer();
    case 1:
        return number();
    case 2: {
        static const char* texts[] = {
            "",  "NaN", "nan",   "inf",   "-inf", "Infinity", "1e999",
            "0", "-1",  "apple", "ghost", "../x", "\xff\xfe", "12/23/2026 9:00:00 AM"};
        return texts[below(std::size(texts))];
    }
    case 3:
        return data.ConsumeBool();
    case 4:
        return nullptr;
    case 5:
        return json::array();
    case 6:
        return json::object();
    case 7:
        return data.ConsumeRandomLengthString(64);
    case 8:
        // Depths 65 to 80 go past the reader's limit, lower ones stay within it.
        return nested(data.ConsumeIntegralInRange<int>(1, deepestNesting));
    default:
        return listOf([this] { return integer(); });
    }
}

json EdgeValues::nameFrom(const std::vector<std::string>& known) {
    // The empty list is caught first: below(0) would wrap round to the largest size_t and the
    // index would run off the end.
    if (known.empty() || chance(0.1f)) {
        return anything();
    }
    return known[below(known.size())];
}

json EdgeValues::cell(int width, int height) {
    // Width and height must be at least 1, or the range would be upside down. About one call in
    // twenty gives something else, perhaps not even a pair, so callers must check the shape before
    // reading x and y.
    if (chance(0.95f)) {
        return {data.ConsumeIntegralInRange<int>(0, width - 1),
                data.ConsumeIntegralInRange<int>(0, height - 1)};
    }
    return chance(0.5f) ? json{integer(), integer()} : anything();
}

size_t EdgeValues::listLength() {
    switch (data.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
        return 0;
    case 1:
        // An upper bound only, since listOf stops as soon as the input is used up.
        return 5000;
    default:
        return data.ConsumeIntegralInRange<size_t>(1, 12);
    }
}

json EdgeValues::nested(int depth) {
    json value = integer();
    for (int i = 0; i < depth; ++i) {
        // Each turn wraps the value once more: 5 with a depth of 2 can become [5] and then {"a":
        // [5]}.
        value = chance(0.5f) ? json::array({value}) : json{{"a", value}};
    }
    return value;
}

std::string scenarioText(const json& scenario) {
    // Strings made here may hold bytes that are not UTF-8, on which a strict dump throws; replace
    // writes a substitute character instead.
    std::string text = scenario.dump(-1, ' ', false, json::error_handler_t::replace);
    if (std::getenv("ORCHARD_FUZZ_PRINT")) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    return text;
}

} // namespace orchard::fuzzing
