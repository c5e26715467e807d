#include "sim/ReplayRecorder.h"

#include "engine/BrixUtils.h"
#include "platform/Engine.h"
#include "platform/JsonMapper.h"
#include "sim/ScenarioReport.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace orchard {

namespace fs = std::filesystem;

ReplayRecorder::ReplayRecorder(Engine& engine, std::string folder, bool lessons)
    : engine(engine), folder(std::move(folder)), lessons(lessons) {
    engine.setSceneWatcher([this](std::string_view next) { sceneLoading(next); });
    engine.input().setRecorder([this](const InputRecord& input) { note(input); });
}

ReplayRecorder::~ReplayRecorder() {
    finish();
    engine.setSceneWatcher(nullptr);
    engine.input().setRecorder(nullptr);
}

void ReplayRecorder::sceneLoading(std::string_view next) {
    finish();
    if (next == "GamePlay") {
        start();
    }
}

// The level's chance is drawn from the game's, so a seeded launch records the same levels.
void ReplayRecorder::start() {
    Replay replay;
    constexpr int half = 1 << 30;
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
    noteView();
    const uint64_t frame = engine.clock().frame();
    if (input.kind != InputRecord::Kind::move && input.kind != InputRecord::Kind::scroll) {
        recording->marks.push_back({frame, recording->inputs.size(), stateMark(engine)});
    }
    recording->inputs.push_back({frame, input});
}

void ReplayRecorder::finish() {
    if (!recording) {
        return;
    }
    Replay replay = std::move(*recording);
    recording.reset();
    replay.endFrame = engine.clock().frame();
    replay.expected = finalState(levelReport(engine, BrixUtils::gm(engine), ReportTail{}));
    write(replay);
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

// Written once, when the level is left; a folder that takes nothing costs one log line.
void ReplayRecorder::write(const Replay& replay) {
    std::error_code error;
    fs::create_directories(folder, error);
    fs::path path = fs::path(folder) / (fileStem(replay.level) + ".json");
    if (fs::exists(path, error)) {
        path =
            fs::path(folder) / (fileStem(replay.level) + "-" + std::to_string(replay.startFrame) + ".json");
    }
    std::ofstream file(path, std::ios::binary);
    file << detail::dumpJson(replayJson(replay)) << '\n';
    file.close();
    if (!file) {
        engine.log().write("replay: could not write " + path.string());
        return;
    }
    written = path.string();
    keepLast();
}

// The names start with the time, so the oldest sort first.
void ReplayRecorder::keepLast() {
    std::error_code error;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + kept < files.size(); ++i) {
        fs::remove(files[i], error);
    }
}

} // namespace orchard
