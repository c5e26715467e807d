#pragma once

#include "sim/Replay.h"

#include <nlohmann/json.hpp>

#include <string>

namespace orchard {

// A recorded level played again headless: the report a scenario gives, and where the game first
// stood otherwise than it did when recorded.
struct ReplayOutcome {
    enum class Status { same = 0, unreadable = 2, otherLevel = 3, differs = 4 };
    Status status = Status::same;
    nlohmann::ordered_json report;
    // Why it could not be played, or where it first differs.
    std::string problem;
};

ReplayOutcome replayLevel(const Replay& replay);
ReplayOutcome replayText(const std::string& text);

} // namespace orchard
