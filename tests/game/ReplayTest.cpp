#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/JsonMapper.h"
#include "platform/native/FileResources.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneSettings.h"
#include "sim/ReplayRecorder.h"
#include "sim/ReplayRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orchard {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void drag(Engine& engine, ArrayRef from, ArrayRef to) {
    GameManager* gm = BrixUtils::gm(engine);
    engine.input().press(gm->iBoard(from).position);
    engine.runFrames(3);
    engine.input().move(gm->iBoard(to).position);
    engine.input().release(gm->iBoard(to).position);
}

// Level 1 as the window plays it: reached after the menu, its lesson closed, a few swaps, then
// left for the map, which writes the recording.
std::string recordLevelOne(const fs::path& folder) {
    Engine engine(EngineConfig{Clock::defaultStep, 11});
    engine.setPrefs(std::make_unique<MemoryPrefs>(MemoryPrefs::Values{{"level", 1}}));
    engine.setResourceSource(std::make_unique<FileResourceSource>(defaultAssetsFolder()));
    registerGame(engine, SceneSettings().teaching(true));
    ReplayRecorder recorder(engine, folder.string());
    engine.loadSceneNow("GameMenu");
    engine.runFrames(37);
    engine.loadSceneNow("GamePlay");
    engine.runFrames(60);
    if (GameObject* close = engine.find("tutorialClose")) {
        engine.input().click(*close);
    }
    for (int x = 0; x < 6; ++x) {
        engine.runFrames(90);
        drag(engine, {x, 3}, {x + 1, 3});
        engine.runFrames(40);
        drag(engine, {x, 5}, {x, 4});
    }
    engine.runFrames(120);
    engine.loadSceneNow("GameMap");
    return recorder.lastWritten();
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("orchard-replays-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        path = recordLevelOne(folder);
        ASSERT_FALSE(path.empty());
        recorded = nlohmann::json::parse(readText(path));
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::string path;
    nlohmann::json recorded;
};

TEST_F(ReplayTest, aRecordedLevelPlaysAgainToTheSameEnd) {
    const ReplayOutcome outcome = replayText(readText(path));
    ASSERT_EQ(outcome.status, ReplayOutcome::Status::same) << outcome.problem;
    EXPECT_GT(recorded["expected"]["score"].get<int>(), 0);
    EXPECT_EQ(outcome.report["score"], recorded["expected"]["score"]);
    EXPECT_EQ(outcome.report["board"], recorded["expected"]["board"]);
    EXPECT_EQ(outcome.report["gameState"], recorded["expected"]["gameState"]);
}

// A recording whose game stood otherwise half-way, as one made by a game with a fault would: the
// replay names the frame of that mark, not the end.
TEST_F(ReplayTest, aTamperedReplayNamesItsFirstDifference) {
    nlohmann::json& marks = recorded["marks"];
    ASSERT_GT(marks.size(), 4u);
    nlohmann::json& middle = marks[marks.size() / 2];
    middle[2] = "0 GameActive " + middle[2].get<std::string>();
    const ReplayOutcome outcome = replayText(recorded.dump());
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::differs);
    const std::string frame = std::to_string(middle[0].get<uint64_t>());
    EXPECT_NE(outcome.problem.find("first differs at frame " + frame + " "), std::string::npos)
        << outcome.problem;
}

TEST_F(ReplayTest, aReplayOfAnotherLevelFileIsRefused) {
    recorded["levelHash"] = "0123456789abcdef";
    const ReplayOutcome outcome = replayText(recorded.dump());
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::otherLevel);
    EXPECT_NE(outcome.problem.find("another level 1"), std::string::npos) << outcome.problem;
    EXPECT_TRUE(outcome.report.is_null());
}

// Recordings that once showed a fault are kept and must play again to their recorded end.
TEST(RecordedReplays, everyKeptReplayPlaysToItsRecordedEnd) {
    const fs::path kept = fs::path(ORCHARD_SOURCE_ASSETS).parent_path() / "tests" / "replays";
    int played = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kept)) {
        if (entry.path().extension() == ".json") {
            const ReplayOutcome outcome = replayText(readText(entry.path()));
            EXPECT_EQ(outcome.status, ReplayOutcome::Status::same) << entry.path() << ": " << outcome.problem;
            ++played;
        }
    }
    EXPECT_GT(played, 0);
}

} // namespace
} // namespace orchard
