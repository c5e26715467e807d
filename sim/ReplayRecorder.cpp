/*
 * Turns live play into Replay records by listening to the engine's scene changes and inputs. A
 * scene change closes the open recording and, for "GamePlay", opens a new one; inputs and changed
 * views are added in between. The optional recording is the switch: while it is empty, noteView(),
 * note() and finish() do nothing.
 */
#include "sim/ReplayRecorder.h"

#include "engine/BrixUtils.h"
#include "platform/Engine.h"
#include "sim/ScenarioReport.h"

#include <algorithm>
#include <ctime>

namespace orchard {

ReplayRecorder::ReplayRecorder(Engine& engine, std::string folder, bool lessons)
    : engine(engine), lessons(lessons), shelf(std::move(folder), engine.log(), kept) {
    engine.setSceneWatcher([this](std::string_view next) { sceneLoading(next); });
    engine.input().setRecorder([this](const InputRecord& input) { note(input); });
}

// Finishes first, so a level still being played is saved, then unhooks the two callbacks, which
// hold this object's address.
ReplayRecorder::~ReplayRecorder() {
    finish();
    engine.setSceneWatcher(nullptr);
    engine.input().setRecorder(nullptr);
}

// The old level is closed before start() replaces the recording, so loading "GamePlay" again from
// within a level gives two recordings.
void ReplayRecorder::sceneLoading(std::string_view next) {
    shelf.report();
    finish();
    if (next == "GamePlay") {
        start();
    }
}

// The level's chance is drawn from the game's, so a seeded launch records the same levels.
void ReplayRecorder::start() {
    Replay replay;
    constexpr int half = 1 << 30;
    // Widened to 64 bits before the shift, which would overflow an int. A high draw of 3 and a low
    // draw of 5 give 3 * 2^30 + 5 = 3221225477.
    replay.seed = static_cast<uint64_t>(engine.random().range(0, half)) << 30 |
                  static_cast<uint64_t>(engine.random().range(0, half));
    engine.reseed(replay.seed);
    replay.level = std::max(engine.prefs().getInt("level"), 1);
    replay.levelHash = levelHash(engine, replay.level);
    replay.startFrame = engine.clock().frame();
    replay.screenWidth = engine.screen().width;
    replay.screenHeight = engine.screen().height;
    replay.prefs = prefsValues(engine.prefs());
    replay.lessons = lessons;
    recording = std::move(replay);
}

void ReplayRecorder::noteView() {
    if (!recording) {
        return;
    }
    const Camera* camera = engine.mainCamera();
    ReplayView view{engine.clock().frame(), engine.screen().width, engine.screen().height,
                    camera ? camera->orthographicSize : 0.f};
    const bool changed = recording->views.empty() || recording->views.back().width != view.width ||
                         recording->views.back().height != view.height ||
                         recording->views.back().cameraSize != view.cameraSize;
    if (changed && camera) {
        recording->views.push_back(view);
    }
}

// A mark before each press, release, click and key, where a player's hand could change the game.
void ReplayRecorder::note(const InputRecord& input) {
    if (!recording) {
        return;
    }
    // The view goes in ahead of the input that was made in it.
    noteView();
    const uint64_t frame = engine.clock().frame();
    if (input.kind != InputRecord::Kind::move && input.kind != InputRecord::Kind::scroll) {
        // The mark takes the index its input is about to get: with three inputs stored it says 3.
        recording->marks.push_back({frame, recording->inputs.size(), stateMark(engine)});
    }
    recording->inputs.push_back({frame, input});
}

namespace {

std::string fileStem(int level) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(stamp) + "-level" + std::to_string(level);
}

} // namespace

void ReplayRecorder::finish() {
    if (!recording) {
        return;
    }
    Replay replay = std::move(*recording);
    // An optional that was moved from still holds a value, so without the reset later inputs would
    // go on being recorded.
    recording.reset();
    replay.endFrame = engine.clock().frame();
    replay.expected = finalState(levelReport(engine, BrixUtils::gm(engine), ReportTail{}));
    const std::string stem = fileStem(replay.level);
    shelf.put(std::move(replay), stem);
}

} // namespace orchard
