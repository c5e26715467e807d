#pragma once

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Values that sit on the edges of what the game reads: zero and one either side of it, the ends of
// 32 and 64 bits, floats too large for any integer, numbers written as text, empty and very long
// lists, names the game does not know, deep nesting. Byte mutation alone seldom makes JSON that is
// both valid and this hostile, so the fuzz targets build their JSON from these.
namespace orchard::fuzzing {

class EdgeValues {
public:
    explicit EdgeValues(FuzzedDataProvider& data) : data(data) {}

    // An integer, mostly small, sometimes at the ends of its type.
    nlohmann::json integer();
    // A number of any kind, integer or floating.
    nlohmann::json number();
    // A time in seconds: mostly within a few seconds, sometimes out of range.
    nlohmann::json seconds();
    // Any JSON value at all, of any type, nesting included.
    nlohmann::json anything();
    // One of `known`, or now and then a name the game has never heard of.
    nlohmann::json nameFrom(const std::vector<std::string>& known);
    // A list of `make()` values: empty, short, or very long.
    template <class Make> nlohmann::json listOf(Make make) {
        nlohmann::json list = nlohmann::json::array();
        const size_t length = listLength();
        for (size_t i = 0; i < length && data.remaining_bytes() > 0; ++i) {
            list.push_back(make());
        }
        return list;
    }
    // A board cell [x, y], mostly inside a board of `width` x `height`.
    nlohmann::json cell(int width, int height);
    // Mostly `usual`, now and then anything at all.
    template <class Make> nlohmann::json mostly(Make usual) { return chance(0.9f) ? usual() : anything(); }
    // Once the input is used up every chance fails, so what is left is built of the usual values.
    bool chance(float probability) { return data.ConsumeProbability<float>() > 1.f - probability; }
    // One byte of the input, for choices made many times over.
    uint8_t byte() { return data.ConsumeIntegral<uint8_t>(); }
    size_t below(size_t count) { return data.ConsumeIntegralInRange<size_t>(0, count - 1); }

private:
    size_t listLength();
    nlohmann::json nested(int depth);

    FuzzedDataProvider& data;
};

// The scenario as the game reads it. With ORCHARD_FUZZ_PRINT set it is also written to standard
// error, so an input that failed can be kept as the JSON it made.
std::string scenarioText(const nlohmann::json& scenario);

} // namespace orchard::fuzzing
