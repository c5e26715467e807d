/*
 * Takes a scenario from text or JSON to an outcome: the text is parsed, readPlan() checks it into
 * a Plan, and ScenarioRun plays that. A failure in either reading step returns as unreadable,
 * before any run is made.
 */
#include "sim/Scenario.h"

#include "platform/JsonMapper.h"
#include "sim/ScenarioPlan.h"
#include "sim/ScenarioRun.h"

namespace orchard {

ScenarioOutcome runScenario(const nlohmann::json& scenario) {
    Plan plan;
    if (std::string error = readPlan(scenario, plan); !error.empty()) {
        return {ScenarioOutcome::Status::unreadable, {}, error};
    }
    ScenarioRun run(std::move(plan));
    return run.play();
}

ScenarioOutcome runScenarioText(const std::string& text) {
    Result<nlohmann::json> parsed = detail::parseJson(text);
    if (!parsed) {
        return {ScenarioOutcome::Status::unreadable, {}, "the scenario is not JSON: " + parsed.error()};
    }
    return runScenario(*parsed);
}

} // namespace orchard
