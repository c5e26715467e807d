/*
 * Turns the text or arguments of a command into a run and the run's outcome into exit status,
 * standard output and standard error. Nothing is printed here: the caller gets a CommandOutput to
 * write out. Reports go to the output as JSON, problems to the error text, and input that cannot
 * be read ends with status 2 before anything is reported.
 */
#include "sim/Commands.h"

#include "platform/JsonMapper.h"
#include "sim/ReplayRun.h"
#include "sim/Scenario.h"
#include "sim/Soak.h"

namespace orchard {

CommandOutput scenarioCommand(const std::string& text) {
    const ScenarioOutcome outcome = runScenarioText(text);
    if (outcome.status == ScenarioOutcome::Status::unreadable) {
        return {2, {}, "orchard-sim: " + outcome.error + "\n"};
    }
    // The enum's numeric values become the exit status, so renumbering them changes what a calling
    // script sees.
    CommandOutput output{static_cast<int>(outcome.status), detail::dumpJson(outcome.report) + "\n", {}};
    if (outcome.status == ScenarioOutcome::Status::levelRefused) {
        output.err = "orchard-sim: the game refused the level; the report's log says why\n";
    }
    return output;
}

CommandOutput replayCommand(const std::string& text) {
    const ReplayOutcome outcome = replayText(text);
    CommandOutput output{static_cast<int>(outcome.status), {}, {}};
    if (!outcome.report.is_null()) {
        output.out = detail::dumpJson(outcome.report) + "\n";
    }
    // Independent of the report: a run can give both, either or neither.
    if (!outcome.problem.empty()) {
        output.err = "orchard-sim: " + outcome.problem + "\n";
    }
    return output;
}

CommandOutput soakCommand(const std::vector<std::string>& args) {
    SoakOptions options;
    if (std::string error = readSoakOptions(args, options); !error.empty()) {
        return {2, {}, "orchard-sim: " + error + " (try --help)\n"};
    }
    const SoakRun run = soak(options);
    CommandOutput output{run.status, {}, {}};
    if (!run.summary.is_null()) {
        output.out = detail::dumpJson(run.summary) + "\n";
    }
    if (!run.problem.empty()) {
        output.err = "orchard-sim: level " + std::to_string(options.level) + " seed " +
                     std::to_string(options.seed) + ": " + run.problem + "\n";
    }
    return output;
}

} // namespace orchard
