#include "sim/Soak.h"

#include "platform/JsonMapper.h"
#include "sim/BoardInvariants.h"
#include "sim/NumberOption.h"
#include "sim/Scenario.h"
#include "sim/ScenarioPlan.h"
#include "sim/ScenarioRun.h"
#include "sim/StrayVisuals.h"

namespace orchard {

namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

// Long enough after the level is over for the stars, the result and the end layer to play out.
constexpr double afterEnd = 5.0;
// Longer than anything drawn may stay wholly off the screen: confetti, the longest-lived, waits
// above the view and falls past it for up to 4.4 s (scraps at the sides of a narrow view are never
// on it), before it is removed.
constexpr double longestOffScreen = 5.0;

std::string readOption(const std::string& name, const std::string& value, SoakOptions& options) {
    if (name == "--level") {
        return readNumber(value, options.level) && options.level >= 1 ? ""
                                                                      : "--level needs a number, 1 or more";
    }
    if (name == "--seed") {
        return readNumber(value, options.seed) ? "" : "--seed needs a whole number, 0 or more";
    }
    if (name == "--drags") {
        return readNumber(value, options.drags) && options.drags >= 0 && options.drags <= mostRandomDrags
                   ? ""
                   : "--drags needs a number from 0 to " + std::to_string(mostRandomDrags);
    }
    if (name == "--until") {
        return readNumber(value, options.until) && options.until >= 0 && options.until <= longestRun
                   ? ""
                   : "--until needs a number of seconds from 0 to 600";
    }
    return "unknown soak option " + name;
}

std::vector<ordered> eventsOfType(const ordered& report, const std::string& type) {
    std::vector<ordered> found;
    const auto events = report.find("events");
    if (events == report.end()) {
        return found;
    }
    for (const ordered& event : *events) {
        if (event["type"] == type) {
            found.push_back(event);
        }
    }
    return found;
}

// An end-of-level event without its type, or null when there was none.
ordered firstResult(const std::vector<ordered>& events) {
    if (events.empty()) {
        return nullptr;
    }
    ordered result = events.front();
    result.erase("type");
    return result;
}

ordered summaryOf(const SoakOptions& options, const ordered& report) {
    const ordered gameOver = firstResult(eventsOfType(report, "gameOver"));
    const std::vector<ordered> levelEnds = eventsOfType(report, "levelEnd");
    ordered summary = ordered::object();
    summary["level"] = options.level;
    summary["seed"] = options.seed;
    summary["drags"] = options.drags;
    summary["won"] = gameOver.is_null() ? ordered(nullptr) : gameOver["won"];
    summary["score"] = report["score"];
    summary["moves"] = report["moves"];
    if (!levelEnds.empty()) {
        summary["levelEnd"] = firstResult(levelEnds);
    }
    summary["gameOver"] = gameOver;
    return summary;
}

} // namespace

std::string readSoakOptions(const std::vector<std::string>& args, SoakOptions& options) {
    bool hasLevel = false;
    bool hasSeed = false;
    for (size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return "soak option " + args[i] + " needs a value";
        }
        if (std::string error = readOption(args[i], args[i + 1], options); !error.empty()) {
            return error;
        }
        hasLevel = hasLevel || args[i] == "--level";
        hasSeed = hasSeed || args[i] == "--seed";
    }
    return hasLevel && hasSeed ? "" : "soak needs --level N and --seed S";
}

std::string endOfLevelProblem(const ordered& report, double until) {
    const std::vector<ordered> gameOvers = eventsOfType(report, "gameOver");
    const std::vector<ordered> levelEnds = eventsOfType(report, "levelEnd");
    if (gameOvers.empty() && levelEnds.empty()) {
        return "the level never ended by " + ordered(until).dump() + " s";
    }
    if (gameOvers.size() != 1) {
        return "the level ended with " + std::to_string(gameOvers.size()) + " gameOver events";
    }
    if (levelEnds.empty()) {
        return {};
    }
    if (levelEnds.size() != 1) {
        return "the level ended with " + std::to_string(levelEnds.size()) + " levelEnd events";
    }
    if (levelEnds.front()["won"] != gameOvers.front()["won"]) {
        return "levelEnd says won " + detail::dumpJson(levelEnds.front()["won"]) + " but gameOver says won " +
               detail::dumpJson(gameOvers.front()["won"]);
    }
    // A won level ended because its goal was met; a lost one because something ran out.
    const bool won = levelEnds.front()["won"] == true;
    if (won != (levelEnds.front()["reason"] == "goal")) {
        return "levelEnd says won " + detail::dumpJson(levelEnds.front()["won"]) + " with reason " +
               detail::dumpJson(levelEnds.front()["reason"]);
    }
    return {};
}

namespace {

struct CheckedPlay {
    ScenarioOutcome outcome;
    // The first board rule broken and the frame it was seen at, empty when none was.
    std::string brokenRule;
};

std::string frameProblem(ScenarioRun& run, StrayVisuals& strays) {
    if (GameManager* gm = run.level()) {
        if (std::string problem = boardProblem(*gm); !problem.empty()) {
            return problem;
        }
    }
    return strays.check(run.game());
}

// Plays the scenario a frame at a time, with its effects shown, checking the board rules and what
// is drawn after every frame; the first rule broken ends the play.
CheckedPlay playChecked(Plan plan) {
    ScenarioRun run(std::move(plan));
    if (!run.begin()) {
        return {run.finish(), {}};
    }
    StrayVisuals strays(longestOffScreen);
    while (run.advance()) {
        if (std::string problem = frameProblem(run, strays); !problem.empty()) {
            return {run.finish(), "at frame " + std::to_string(run.game().clock().frame()) + ", " + problem};
        }
    }
    return {run.finish(), {}};
}

} // namespace

SoakRun soak(const SoakOptions& options) {
    const json scenario = {{"levelNumber", options.level}, {"seed", options.seed},
                           {"randomDrags", options.drags}, {"until", options.until},
                           {"presentation", true},         {"stopAfterEnd", afterEnd}};
    Plan plan;
    if (std::string error = readPlan(scenario, plan); !error.empty()) {
        return {2, nullptr, error};
    }
    const CheckedPlay play = playChecked(std::move(plan));
    const ScenarioOutcome& outcome = play.outcome;
    if (outcome.status == ScenarioOutcome::Status::unreadable) {
        return {2, nullptr, outcome.error};
    }
    SoakRun run{0, summaryOf(options, outcome.report), {}};
    if (outcome.status == ScenarioOutcome::Status::levelRefused) {
        run.status = 3;
        run.problem = "the game refused level " + std::to_string(options.level);
    } else if (!play.brokenRule.empty()) {
        run.status = 4;
        run.problem = play.brokenRule;
    } else if (run.problem = endOfLevelProblem(outcome.report, options.until); !run.problem.empty()) {
        run.status = 4;
    }
    return run;
}

} // namespace orchard
