#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace orchard {

// One headless play of a level from a scenario (level, seed, starting board, settings, prefs,
// timed pointer actions) to a report of what happened. Same scenario, same report, anywhere.
struct ScenarioOutcome {
    enum class Status { reported = 0, unreadable = 2, levelRefused = 3 };
    Status status = Status::reported;
    nlohmann::ordered_json report;
    // Why the scenario could not be read, for standard error.
    std::string error;
};

ScenarioOutcome runScenario(const nlohmann::json& scenario);
ScenarioOutcome runScenarioText(const std::string& text);

} // namespace orchard
