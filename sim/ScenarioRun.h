#pragma once

#include "platform/Engine.h"
#include "sim/Scenario.h"
#include "sim/ScenarioPlan.h"
#include "sim/ScenarioReport.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace orchard {

class GameManager;

// One scenario played in its own game, a frame at a time, so several can run side by side in one
// process. play() runs it through; begin() then advance() until it says no, then finish().
class ScenarioRun {
public:
    explicit ScenarioRun(Plan plan);
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // Loads the level and places the board; false when that already ends the run.
    bool begin();
    // Performs the actions that are due, then plays one frame; false once the run is over.
    bool advance();
    ScenarioOutcome finish();
    // The status finish() would give, with level() following any scene loaded since, for whoever
    // needs only the score and the events: the report is most of what finishing costs.
    ScenarioOutcome::Status statusSoFar();
    ScenarioOutcome play();

    // A drag from one cell onto another now, pressed, moved and released at the cells' positions
    // as a scenario's drags are; the error names a cell outside the board.
    std::string drag(const ArrayRef& from, const ArrayRef& to);
    // The game as it stands, for whoever watches it as a player would.
    Engine& game() { return engine; }
    GameManager* level() const { return gm; }
    // The report's events so far.
    const nlohmann::ordered_json& eventsSoFar() const { return tail.events; }
    // The time the report gives what happens now.
    double sincePlayStart() const { return engine.time() - playStart; }

private:
    void addRandomDrags(const GameManager& gm);
    void setUpClock();
    void followReloads();
    static bool isOver(const GameManager& gm);
    bool hasReached(double sincePlayStart);
    bool overLongEnough(const GameManager* gm);
    std::string perform(GameManager* gm, const Action& action);
    std::string performOnBoard(GameManager& gm, const Action& action);
    GameObject* findButton(const std::string& path);
    void end(ScenarioOutcome::Status status, std::string error = {});

    Plan plan;
    std::vector<Action> actions;
    size_t nextAction = 0;
    Engine engine;
    GameManager* gm = nullptr;
    Weak<GameManager> followed;
    // Random drags are drawn once a level scene is there to size them.
    bool dragsAdded = false;
    // The local clock the scenario sets and moves; owned by the engine.
    FixedDateTime* localClock = nullptr;
    ReportTail tail;
    double playStart = 0.0;
    std::optional<double> overSince;
    std::optional<ScenarioOutcome> ended;
};

} // namespace orchard
