#pragma once

#include "platform/MemoryPrefs.h"
#include "platform/PointerInput.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

class Engine;

// One input of a recorded level, on the frame it was fed before.
struct ReplayInput {
    uint64_t frame = 0;
    InputRecord input;
};

// The view a recorded game was shown in: buttons anchored to the screen's edges stand where the
// window put them, so presses in the world land on them again.
struct ReplayView {
    uint64_t frame = 0;
    float width = 0.f;
    float height = 0.f;
    float cameraSize = 0.f;
};

// The game's state where a replay may first part from its recording: score, board and state,
// taken just before the input of that index was fed.
struct ReplayMark {
    uint64_t frame = 0;
    size_t input = 0;
    std::string state;
};

// A level as it was played in the window: where it started, what it started from and every
// input on its frame, then how it stood when the scene was left.
struct Replay {
    int level = 1;
    std::string levelHash;
    uint64_t seed = 1;
    uint64_t startFrame = 0;
    uint64_t endFrame = 0;
    float screenWidth = 0.f;
    float screenHeight = 0.f;
    MemoryPrefs::Values prefs;
    // The lessons of the first levels show as in the window; a recording of the simulator's
    // play has them off.
    bool lessons = true;
    std::vector<ReplayInput> inputs;
    std::vector<ReplayView> views;
    std::vector<ReplayMark> marks;
    // Score, board, game state and goal at the end; null when the recording has none.
    nlohmann::ordered_json expected;
};

nlohmann::ordered_json replayJson(const Replay& replay);
// The error says what is missing or wrong.
std::string readReplay(const std::string& text, Replay& replay);

// FNV-1a, 64 bits, as hex: tells whether a level file is the one a game was played on.
std::string textHash(const std::string& text);
// The hash of the shipped text of level N, empty when there is none.
std::string levelHash(Engine& engine, int level);
// Score, board and game state as one line, for marks along a replay.
std::string stateMark(Engine& engine);
// What a replay compares at its end.
nlohmann::ordered_json finalState(const nlohmann::ordered_json& report);
// The prefs as they stand, to start a replay from.
MemoryPrefs::Values prefsValues(PrefsStore& prefs);

} // namespace orchard
