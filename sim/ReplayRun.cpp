/*
 * Replays a recorded level in an engine of its own, without a window, and reports whether it came
 * out the same. The level file's hash is checked first; then the feeder supplies inputs between
 * steps until the recording is over or the game loads another scene. Both ways out lead to one
 * report, which is compared with the recorded end.
 */
#include "sim/ReplayRun.h"

#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "platform/Engine.h"
#include "platform/native/FileResources.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneSettings.h"
#include "sim/ReplayFeeder.h"
#include "sim/ScenarioReport.h"

#include <algorithm>

namespace orchard {

namespace {

std::string otherLevel(const Replay& replay, const std::string& hash) {
    return "the replay was recorded on another version of level " + std::to_string(replay.level) +
           "'s file (hash " + replay.levelHash + ", the file here " +
           (hash.empty() ? "is missing" : "has " + hash) + "); it cannot be played again";
}

} // namespace

ReplayOutcome replayLevel(const Replay& replay) {
    Engine engine(EngineConfig{Clock::defaultStep, replay.seed});
    ReportTail tail;
    engine.log().setSink([&tail](std::string_view line) { tail.logLines.emplace_back(line); });
    engine.setResourceSource(std::make_unique<FileResourceSource>(defaultAssetsFolder()));
    if (const std::string hash = levelHash(engine, replay.level); hash != replay.levelHash) {
        return {ReplayOutcome::Status::otherLevel, {}, otherLevel(replay, hash)};
    }
    // Event times and playing time count from one step after the start frame. With start frame 99
    // and a step of 0.02, play starts at 2.0 and an event at 3.5 is reported at 1.5.
    const double playStart = static_cast<double>(replay.startFrame + 1) * engine.clock().step();
    GameEvents::of(engine).subscribe([&](const GameEvent& event) {
        if (isReported(event.type)) {
            tail.events.push_back(eventJson(event, engine.time() - playStart));
        }
    });
    // The looks are on, as in the window; the rules play the same without them.
    registerGame(engine, SceneSettings().teaching(replay.lessons));
    startReplay(engine, replay);
    // The recording ends as the level is left, so the report is of the level, not what comes next.
    nlohmann::ordered_json report;
    auto takeReport = [&] {
        tail.playedFor = std::max(0.0, engine.time() - playStart);
        report = levelReport(engine, BrixUtils::gm(engine), tail);
    };
    // Set after startReplay(), so the loading of the level itself is not taken for its end. The
    // null check keeps the first report if more scenes follow.
    engine.setSceneWatcher([&](std::string_view) {
        if (report.is_null()) {
            takeReport();
        }
    });
    ReplayFeeder feeder(replay);
    while (report.is_null() && !feeder.isOver(engine)) {
        feeder.feedDue(engine);
        // Asked again because an input just fed may have left the level, or been the last one due
        // on the end frame; a further step would carry the game past the recorded end.
        if (report.is_null() && !feeder.isOver(engine)) {
            engine.step();
        }
    }
    engine.setSceneWatcher(nullptr);
    if (report.is_null()) {
        takeReport();
    }
    ReplayOutcome outcome{ReplayOutcome::Status::same, report, {}};
    // Adds a difference only if no mark has failed before, so the problem names the earliest one.
    feeder.compareEnd(finalState(outcome.report));
    if (feeder.firstDifference()) {
        outcome.status = ReplayOutcome::Status::differs;
        outcome.problem = *feeder.firstDifference();
    }
    return outcome;
}

ReplayOutcome replayText(const std::string& text) {
    Replay replay;
    if (std::string error = readReplay(text, replay); !error.empty()) {
        return {ReplayOutcome::Status::unreadable, {}, error};
    }
    return replayLevel(replay);
}

} // namespace orchard
