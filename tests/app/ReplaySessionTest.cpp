/*
 * Records a short game and checks that it plays again to the same score, once through replayText
 * and once in a GameSession given the recording. RecordedLaunch does the playing in its
 * constructor: it closes the lesson, drags six cells and destroys the session, after which the
 * recording can be read. The tests compare against the `expected` score stored in the recording
 * itself.
 */
#include "../TextFile.h"
#include "app/GameSession.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "platform/JsonMapper.h"
#include "sim/ReplayRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace orchard;

namespace {

namespace fs = std::filesystem;

using orchard::testing::readText;

void stepFrames(GameSession& session, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        session.step();
    }
}

// A launch on a data folder of its own with level 1, its lesson closed and a few swaps made, then
// closed: the level's recording is in the folder's replays.
struct RecordedLaunch {
    fs::path dataDir;
    fs::path recording;

    // Plays with a fixed seed and a fixed number of frames between inputs.
    RecordedLaunch() {
        char folder[] = "/tmp/orchard-replay-session-XXXXXX";
        dataDir = mkdtemp(folder);
        AppOptions options;
        options.level = 1;
        options.seed = 9;
        options.args = {"orchard", "--data-dir", dataDir.string()};
        auto session = std::make_unique<GameSession>(options, false);
        stepFrames(*session, 60);
        Engine& engine = session->engine();
        // The lesson's close button is looked for after 60 frames; if there is none, play simply
        // goes on.
        if (GameObject* close = engine.find("tutorialClose")) {
            engine.input().click(*close);
        }
        // Drags along row 2, each time from x to its right-hand neighbour, the last one from 5 to
        // 6. The 100 frames before each drag give the board time to come to rest from the one
        // before.
        for (int x = 0; x < 6; ++x) {
            stepFrames(*session, 100);
            GameManager* gm = BrixUtils::gm(engine);
            engine.input().press(gm->iBoard(x, 2).position);
            // Two frames pass between press, move and release, so that the session sees them as
            // separate steps of a drag.
            stepFrames(*session, 2);
            engine.input().move(gm->iBoard(x + 1, 2).position);
            stepFrames(*session, 2);
            engine.input().release(gm->iBoard(x + 1, 2).position);
        }
        stepFrames(*session, 150);
        // Closing the session is what leaves the recording on disk, so this has to come before the
        // folder is searched.
        session.reset();
        // A missing folder makes the iterator throw; an empty one leaves `recording` empty, which
        // the tests check first.
        for (const fs::directory_entry& entry : fs::directory_iterator(dataDir / "replays")) {
            recording = entry.path();
        }
    }
    ~RecordedLaunch() { fs::remove_all(dataDir); }
};

TEST(ReplaySession, aLevelPlayedInTheWindowIsRecordedOnClosingAndPlaysAgainHeadless) {
    RecordedLaunch launch;
    ASSERT_FALSE(launch.recording.empty());
    EXPECT_NE(launch.recording.filename().string().find("-level1.json"), std::string::npos);
    const ReplayOutcome outcome = replayText(readText(launch.recording));
    // On a mismatch the outcome's own account of the problem is printed.
    ASSERT_EQ(outcome.status, ReplayOutcome::Status::same) << outcome.problem;
    const nlohmann::json recorded = nlohmann::json::parse(readText(launch.recording));
    EXPECT_EQ(outcome.report["score"], recorded["expected"]["score"]);
}

// What the window shows with --replay is the recorded game, whatever the player's own store holds.
TEST(ReplaySession, aReplayShownInTheWindowEndsAsRecorded) {
    RecordedLaunch launch;
    ASSERT_FALSE(launch.recording.empty());
    const nlohmann::json recorded = nlohmann::json::parse(readText(launch.recording));
    AppOptions options;
    options.replay = launch.recording.string();
    // The replay runs on the folder the game was recorded in, so the store there already holds
    // that game's progress.
    options.args = {"orchard", "--data-dir", launch.dataDir.string()};
    GameSession session(options, false);
    ASSERT_TRUE(session.isReplaying());
    // Steps exactly as many frames as were recorded: from frame 3 to frame 903 would be 900 steps.
    // The end must not come before the start, as the subtraction is unsigned.
    stepFrames(session, static_cast<int>(recorded["endFrame"].get<uint64_t>() -
                                         recorded["startFrame"].get<uint64_t>()));
    EXPECT_EQ(BrixUtils::gm(session.engine())->score, recorded["expected"]["score"].get<int64_t>());
    // Guards against a recording in which nothing was scored, where two zeros would agree without
    // proving anything.
    EXPECT_GT(recorded["expected"]["score"].get<int64_t>(), 0);
}

} // namespace
