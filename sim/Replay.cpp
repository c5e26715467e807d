/*
 * Turns a recorded game into JSON and back, and boils levels and boards down to short texts that
 * can be compared. replayJson and readReplay mirror each other and share key names and the order
 * of values inside lists, so a change to one needs the same change in the other. readReplay
 * parses, has checkShape go over the document, and only then copies the fields out, so a new field
 * needs its check there too. The remaining functions take a level hash, a state mark and the
 * stored preferences from a running engine, and an end state from a report.
 */
#include "sim/Replay.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "level/ShippedLevels.h"
#include "platform/Engine.h"
#include "platform/JsonMapper.h"
#include "sim/JsonNumbers.h"
#include "sim/ScenarioReport.h"

#include <algorithm>
#include <cstdio>

namespace orchard {

namespace {

using ordered = nlohmann::ordered_json;

// These names are also the JSON keys that inputJson writes and readInput looks for, and holdsInput
// spells them out again. Renaming one makes recordings already saved unreadable.
const char* kindName(InputRecord::Kind kind) {
    switch (kind) {
    case InputRecord::Kind::press:
        return "press";
    case InputRecord::Kind::move:
        return "move";
    case InputRecord::Kind::release:
        return "release";
    case InputRecord::Kind::click:
        return "click";
    case InputRecord::Kind::key:
        return "key";
    case InputRecord::Kind::scroll:
        return "scroll";
    }
    // Reached only by a value outside the enum.
    return "press";
}

// The kind itself is the key, so a press at 10, 20 on frame 12 becomes {"frame": 12, "press":
// [10.0, 20.0]}. A key also carries whether it was held.
ordered inputJson(const ReplayInput& recorded) {
    const InputRecord& input = recorded.input;
    ordered out = ordered::object();
    out["frame"] = recorded.frame;
    const char* kind = kindName(input.kind);
    if (input.kind == InputRecord::Kind::click) {
        out[kind] = input.object;
    } else if (input.kind == InputRecord::Kind::key) {
        out[kind] = input.key;
        out["held"] = input.held;
    } else if (input.kind == InputRecord::Kind::scroll) {
        out[kind] = input.notches;
    } else {
        // Only x and y are kept; readInput puts z back as 0.
        out[kind] = ordered::array({input.at.x, input.at.y});
    }
    return out;
}

std::string readInput(const nlohmann::json& value, ReplayInput& recorded) {
    InputRecord& input = recorded.input;
    recorded.frame = value.value("frame", uint64_t{0});
    // The first kind found decides how the input is read, and any other kinds in the same object
    // are ignored.
    for (InputRecord::Kind kind :
         {InputRecord::Kind::press, InputRecord::Kind::move, InputRecord::Kind::release,
          InputRecord::Kind::click, InputRecord::Kind::key, InputRecord::Kind::scroll}) {
        if (!value.contains(kindName(kind))) {
            continue;
        }
        input.kind = kind;
        const nlohmann::json& what = value[kindName(kind)];
        if (kind == InputRecord::Kind::click) {
            input.object = what.get<std::string>();
        } else if (kind == InputRecord::Kind::key) {
            input.key = what.get<int>();
            input.held = value.value("held", false);
        } else if (kind == InputRecord::Kind::scroll) {
            input.notches = what.get<float>();
        } else {
            input.at = Vec3{what.at(0).get<float>(), what.at(1).get<float>(), 0.f};
        }
        return {};
    }
    return "an input of frame " + std::to_string(recorded.frame) + " says neither press, move, release, " +
           "click, key nor scroll";
}

// A day of play at 60 frames a second: no recording is longer, and a frame number beyond it
// would keep the replay running for ever.
constexpr uint64_t mostReplayFrames = uint64_t{60} * 60 * 60 * 24;
// Wider than any screen a window opens on.
constexpr double widestScreen = 32768.0;

// The size is the caller's: 2 for a point or a screen, 4 for a view. Each entry must fit a float,
// since most are read back as one.
bool isNumberPair(const nlohmann::json& value, size_t size) {
    return value.is_array() && value.size() == size && std::all_of(value.begin(), value.end(), fitsFloat);
}

// Frame numbers from the first frame played up to the last.
bool isFrameOf(const nlohmann::json& frame, uint64_t endFrame) {
    // Negative and fractional numbers do not count as unsigned, so they are refused before the
    // conversion could change them.
    return frame.is_number_unsigned() && frame.get<uint64_t>() <= endFrame;
}

bool holdsInput(const nlohmann::json& input, uint64_t endFrame) {
    // A missing frame comes back as null, which isFrameOf refuses. The object test must come
    // first, because value() works only on objects.
    if (!input.is_object() || !isFrameOf(input.value("frame", nlohmann::json()), endFrame)) {
        return false;
    }
    for (const char* kind : {"press", "move", "release"}) {
        if (input.contains(kind)) {
            // The first pointer kind present settles the answer, so a misshapen press is refused
            // even if a good click stands beside it.
            return isNumberPair(input[kind], 2);
        }
    }
    return (input.contains("click") && input["click"].is_string()) ||
           (input.contains("key") && fitsInt(input["key"])) ||
           (input.contains("scroll") && fitsFloat(input["scroll"]));
}

bool holdsMark(const nlohmann::json& mark, uint64_t endFrame) {
    // A mark is [frame, input, state], for example [120, 3, "..."]. The second entry must be
    // unsigned because it is read back as a size_t.
    return mark.is_array() && mark.size() == 3 && isFrameOf(mark[0], endFrame) &&
           mark[1].is_number_unsigned() && mark[2].is_string();
}

bool isScreen(const nlohmann::json& screen) {
    // The pair test comes first, so the sides are known to be numbers when their range is
    // compared.
    return isNumberPair(screen, 2) &&
           std::all_of(screen.begin(), screen.end(), [](const nlohmann::json& side) {
               return side.get<double>() >= 1.0 && side.get<double>() <= widestScreen;
           });
}

bool isLevelNumber(const nlohmann::json& level) {
    // fitsInt must pass before the value is read as an int to test its range.
    return fitsInt(level) && level.get<int>() >= 1 && level.get<int>() <= mostLevels;
}

// The frames of the recording, counted from its start, within a day of play.
std::string checkFrames(const nlohmann::json& in) {
    // checkShape has already found both keys to hold unsigned numbers; operator[] on a const
    // object must not be given a missing key.
    const uint64_t start = in["startFrame"].get<uint64_t>();
    const uint64_t end = in["endFrame"].get<uint64_t>();
    // The order of the tests matters: with end below start the unsigned subtraction would wrap to
    // a huge number. The limit is 5,184,000 frames, and a recording that ends on its first frame
    // passes with length 0.
    if (end < start || end - start > mostReplayFrames) {
        return "the replay's frames " + std::to_string(start) + " to " + std::to_string(end) +
               " are not a recording of up to " + std::to_string(mostReplayFrames) + " frames";
    }
    return {};
}

// The game is built without exceptions, so a replay's shape is checked before it is read.
std::string checkShape(const nlohmann::json& in) {
    if (!in.is_object()) {
        return "the replay is not a JSON object";
    }
    // The null default lets a missing key and a wrong type fail the same test.
    for (const char* key : {"seed", "startFrame", "endFrame"}) {
        if (!in.value(key, nlohmann::json()).is_number_unsigned()) {
            return std::string("the replay has no \"") + key + "\"";
        }
    }
    if (std::string error = checkFrames(in); !error.empty()) {
        return error;
    }
    // A level that is present but out of range gets a message showing its value; a missing one is
    // caught by the next test.
    if (in.contains("level") && !isLevelNumber(in["level"])) {
        return "the replay's level " + in["level"].dump() + " is not a level number from 1 to " +
               std::to_string(mostLevels);
    }
    if (!in.value("level", nlohmann::json()).is_number_integer() ||
        !in.value("levelHash", nlohmann::json()).is_string() ||
        !isScreen(in.value("screen", nlohmann::json())) || !in.value("prefs", nlohmann::json()).is_object() ||
        !in.value("lessons", nlohmann::json(true)).is_boolean()) {
        return "the replay lacks its level, level hash, screen, prefs or lessons";
    }
    // Preferences come in two types, text and int, and readReplay tells them apart by the JSON
    // type alone.
    for (const auto& [key, value] : in["prefs"].items()) {
        if (!value.is_string() && !fitsInt(value)) {
            return "pref \"" + key + "\" is neither text nor a 32-bit whole number";
        }
    }
    // Inputs default to null and so are required, while views and marks default to an empty list
    // and may be left out.
    const nlohmann::json inputs = in.value("inputs", nlohmann::json());
    const nlohmann::json views = in.value("views", nlohmann::json::array());
    const nlohmann::json marks = in.value("marks", nlohmann::json::array());
    const uint64_t endFrame = in["endFrame"].get<uint64_t>();
    if (!inputs.is_array() || !std::all_of(inputs.begin(), inputs.end(), [endFrame](const auto& input) {
            return holdsInput(input, endFrame);
        })) {
        return "the replay's inputs are not a list of frames with a press, move, release, click, key or "
               "scroll";
    }
    if (!views.is_array() ||
        !std::all_of(views.begin(), views.end(), [](const auto& v) { return isNumberPair(v, 4); })) {
        return "the replay's views are not lists of four numbers";
    }
    if (!marks.is_array() || !std::all_of(marks.begin(), marks.end(), [endFrame](const auto& mark) {
            return holdsMark(mark, endFrame);
        })) {
        return "the replay's marks are not lists of frame, input and state";
    }
    return {};
}

} // namespace

ordered replayJson(const Replay& replay) {
    ordered out = ordered::object();
    out["level"] = replay.level;
    out["levelHash"] = replay.levelHash;
    out["seed"] = replay.seed;
    out["startFrame"] = replay.startFrame;
    out["endFrame"] = replay.endFrame;
    out["screen"] = ordered::array({replay.screenWidth, replay.screenHeight});
    ordered prefs = ordered::object();
    for (const auto& stored : replay.prefs) {
        const std::string& key = stored.first;
        // Stores the held value under its own JSON type, which is how the reader knows text from a
        // number: "5" stays text and 5 stays an int.
        std::visit([&prefs, &key](const auto& held) { prefs[key] = held; }, stored.second);
    }
    out["prefs"] = prefs;
    out["lessons"] = replay.lessons;
    out["views"] = ordered::array();
    for (const ReplayView& view : replay.views) {
        // readReplay takes these by position, so their order is part of the format.
        out["views"].push_back(ordered::array({view.frame, view.width, view.height, view.cameraSize}));
    }
    out["inputs"] = ordered::array();
    for (const ReplayInput& input : replay.inputs) {
        out["inputs"].push_back(inputJson(input));
    }
    out["marks"] = ordered::array();
    for (const ReplayMark& mark : replay.marks) {
        out["marks"].push_back(ordered::array({mark.frame, mark.input, mark.state}));
    }
    out["expected"] = replay.expected;
    return out;
}

// Returns an empty text on success. Text that is not JSON or has the wrong shape leaves the replay
// untouched. Views, inputs and marks are appended and preferences added without clearing, so pass
// in a fresh Replay.
std::string readReplay(const std::string& text, Replay& replay) {
    Result<nlohmann::json> parsed = detail::parseJson(text);
    if (!parsed) {
        return "the replay is not JSON: " + parsed.error();
    }
    const nlohmann::json& in = *parsed;
    if (std::string error = checkShape(in); !error.empty()) {
        return error;
    }
    {
        replay.level = in.at("level").get<int>();
        replay.levelHash = in.at("levelHash").get<std::string>();
        replay.seed = in.at("seed").get<uint64_t>();
        replay.startFrame = in.at("startFrame").get<uint64_t>();
        replay.endFrame = in.at("endFrame").get<uint64_t>();
        replay.screenWidth = in.at("screen").at(0).get<float>();
        replay.screenHeight = in.at("screen").at(1).get<float>();
        for (const auto& [key, value] : in.at("prefs").items()) {
            if (value.is_string()) {
                replay.prefs[key] = value.get<std::string>();
            } else {
                replay.prefs[key] = value.get<int>();
            }
        }
        replay.lessons = in.value("lessons", true);
        for (const nlohmann::json& view : in.value("views", nlohmann::json::array())) {
            replay.views.push_back({view.at(0).get<uint64_t>(), view.at(1).get<float>(),
                                    view.at(2).get<float>(), view.at(3).get<float>()});
        }
        for (const nlohmann::json& value : in.at("inputs")) {
            ReplayInput input;
            if (std::string error = readInput(value, input); !error.empty()) {
                return error;
            }
            replay.inputs.push_back(input);
        }
        for (const nlohmann::json& mark : in.value("marks", nlohmann::json::array())) {
            replay.marks.push_back(
                {mark.at(0).get<uint64_t>(), mark.at(1).get<size_t>(), mark.at(2).get<std::string>()});
        }
        // Taken as it stands, with no check of its shape, and null when absent.
        replay.expected = in.value("expected", nlohmann::json());
    }
    return {};
}

// The 64-bit FNV-1a hash: each byte is mixed in by XOR, then the hash is multiplied, wrapping at
// 64 bits. It tells whether a text changed and is no protection against a deliberate match.
std::string textHash(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : text) {
        // Plain char may be signed, and then a byte such as 0xE9 would spread ones over the upper
        // bits and give another hash than on platforms where it is unsigned.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    // Sixteen digits and the closing zero; padding with zeros keeps the length the same for small
    // hashes.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string levelHash(Engine& engine, int level) {
    const std::string path = "Level/Level" + std::to_string(level);
    // The .json form goes first and .txt is read only when it is absent, so level 7 tries
    // Level/Level7.json, then Level/Level7.txt. With neither, the result is empty, which no real
    // hash can be.
    std::optional<std::string> text = engine.resources().loadText(path + ".json");
    if (!text) {
        text = engine.resources().loadText(path + ".txt");
    }
    return text ? textHash(*text) : std::string();
}

// One line with the score, the game state's number and the board's rows, parted by spaces, so two
// moments of play can be compared as plain text. The manager is tested for null before its
// levelRefused is read.
std::string stateMark(Engine& engine) {
    GameManager* gm = BrixUtils::gm(engine);
    if (!gm || gm->levelRefused) {
        return "no level";
    }
    std::string mark = std::to_string(gm->score) + " " + std::to_string(static_cast<int>(gm->gameState));
    for (const auto& row : boardReport(*gm, false)) {
        mark += " " + row.get<std::string>();
    }
    return mark;
}

ordered finalState(const ordered& report) {
    ordered out = ordered::object();
    for (const char* key : {"score", "gameState", "board", "goal"}) {
        // A key the report lacks is written as null, so the result has the same four keys in the
        // same order whatever the report holds.
        out[key] = report.contains(key) ? report[key] : ordered();
    }
    return out;
}

MemoryPrefs::Values prefsValues(PrefsStore& prefs) {
    MemoryPrefs::Values values;
    for (const std::string& key : prefs.keys()) {
        // The stored type is asked for first, so that an int does not come back as text. Both
        // branches build a MemoryPrefs::Value because the conditional needs one common type.
        values.emplace(key, prefs.holdsInt(key) ? MemoryPrefs::Value(prefs.getInt(key))
                                                : MemoryPrefs::Value(prefs.getString(key)));
    }
    return values;
}

} // namespace orchard
