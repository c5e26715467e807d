/*
 * Records games of level 1, replays the recordings and checks that they reach the same end, or
 * that a changed one is reported at the right place. One recording comes from scripted drags
 * through the real scenes, the other from the greedy bot in the simulator; the fixture makes a
 * fresh one for each test and parses it so that a test can alter the JSON before replaying it. The
 * remaining tests cover a tampered swap, a folder that cannot be written and the recordings kept
 * with the sources.
 */
#include "../TextFile.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/JsonMapper.h"
#include "platform/native/FileResources.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneSettings.h"
#include "sim/BotGame.h"
#include "sim/ReplayRecorder.h"
#include "sim/ReplayRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace orchard {
namespace {

namespace fs = std::filesystem;

using orchard::testing::readText;

// The press is held for three frames before the pointer moves. The move and release are queued
// with no frame run after them, so the caller must run frames for them to take effect. Both cells
// must exist on the board.
void drag(Engine& engine, ArrayRef from, ArrayRef to) {
    GameManager* gm = BrixUtils::gm(engine);
    engine.input().press(gm->iBoard(from).position);
    engine.runFrames(3);
    engine.input().move(gm->iBoard(to).position);
    engine.input().release(gm->iBoard(to).position);
}

// Returns whichever entry comes first, so the folder must hold nothing but the recording; callers
// empty it beforehand. An empty folder gives an empty string, while a missing one makes
// directory_iterator throw.
std::string onlyFileIn(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        return entry.path().string();
    }
    return {};
}

// Level 1 played to its end by the greedy bot through the simulator, the recorder listening.
std::string recordGreedyGame(const fs::path& folder) {
    const GameSetup setup{1, 4};
    {
        // The block ends the recorder and the game before the folder is searched. The recorder is
        // declared after the game it listens to, so it is destroyed first.
        BotGame game(setup);
        ReplayRecorder recorder(game.game(), folder.string(), false);
        const std::unique_ptr<Bot> bot = makeBot("greedy", setup);
        if (game.begin()) {
            while (game.settle()) {
                // When the bot finds no move the game idles for a turn, and settle() alone decides
                // when the loop ends.
                if (const std::optional<BotMove> move = bot->choose(game.view())) {
                    game.move(*move);
                } else {
                    game.idle();
                }
            }
        }
    }
    return onlyFileIn(folder);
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
    // The frames spent in the menu put the level's start well after the engine's first frame, so
    // the recording cannot rely on starting at zero.
    engine.runFrames(37);
    engine.loadSceneNow("GamePlay");
    engine.runFrames(60);
    if (GameObject* close = engine.find("tutorialClose")) {
        engine.input().click(*close);
    }
    // Each round tries a swap along row 3 and one down column x, with frames between them for the
    // board to move. The swaps are not picked to match, but at least one must score, because a
    // test below requires a score above zero.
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

using Recording = std::string (*)(const fs::path& folder);

// The parameter is the function that makes the recording. It runs anew in SetUp for every test, so
// a test may change its parsed copy freely.
class ReplayTest : public ::testing::TestWithParam<Recording> {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterized test names contain slashes, which would turn into nested folders. A folder
        // named after the test also keeps tests running side by side apart.
        std::replace(name.begin(), name.end(), '/', '-');
        folder = fs::temp_directory_path() / ("orchard-replays-" + name);
        fs::remove_all(folder);
        path = GetParam()(folder);
        // A fatal failure here skips the test body, so no test runs on a recording that was never
        // written.
        ASSERT_FALSE(path.empty());
        recorded = nlohmann::json::parse(readText(path));
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::string path;
    nlohmann::json recorded;
};

INSTANTIATE_TEST_SUITE_P(FromTheMenuAndByTheBot, ReplayTest,
                         ::testing::Values(&recordLevelOne, &recordGreedyGame));

TEST_P(ReplayTest, aRecordedLevelPlaysAgainToTheSameEnd) {
    const ReplayOutcome outcome = replayText(readText(path));
    ASSERT_EQ(outcome.status, ReplayOutcome::Status::same) << outcome.problem;
    // Without a score above zero, two games in which nothing happened would also agree.
    EXPECT_GT(recorded["expected"]["score"].get<int>(), 0);
    EXPECT_EQ(outcome.report["score"], recorded["expected"]["score"]);
    EXPECT_EQ(outcome.report["board"], recorded["expected"]["board"]);
    EXPECT_EQ(outcome.report["gameState"], recorded["expected"]["gameState"]);
}

// A recording whose game stood otherwise half-way, as one made by a game with a fault would: the
// replay names the frame of that mark, not the end.
TEST_P(ReplayTest, aReplayThatStoodOtherwiseNamesThatMark) {
    nlohmann::json& marks = recorded["marks"];
    ASSERT_GT(marks.size(), 2u);
    // With at least three marks this is neither the first nor the last: of 3 marks it takes index
    // 1. Just the recorded state text is altered, so the replayed game is the same and the marks
    // before it still agree.
    nlohmann::json& middle = marks[marks.size() / 2];
    middle[2] = "0 GameActive " + middle[2].get<std::string>();
    const ReplayOutcome outcome = replayText(recorded.dump());
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::differs);
    const std::string frame = std::to_string(middle[0].get<uint64_t>());
    // The space after the number keeps frame 12 from being found in "frame 120".
    EXPECT_NE(outcome.problem.find("first differs at frame " + frame + " "), std::string::npos)
        << outcome.problem;
}

// One of the bot's swaps made off the board: the game parts at the first mark after the press, as
// the drag onto the neighbour swaps at once.
TEST(ReplayTampered, aSwapMadeElsewhereShowsAtTheNextMark) {
    const fs::path folder = fs::temp_directory_path() / "orchard-replays-tampered";
    fs::remove_all(folder);
    nlohmann::json recorded = nlohmann::json::parse(readText(recordGreedyGame(folder)));
    fs::remove_all(folder);
    nlohmann::json& inputs = recorded["inputs"];
    size_t press = 0;
    // Counts entries that hold a press and stops on the third. With fewer than three, the index
    // runs to the end of the list and the assertion below fails.
    for (int seen = 0; press < inputs.size() && !(inputs[press].contains("press") && ++seen == 3);) {
        ++press;
    }
    ASSERT_LT(press + 2, inputs.size());
    // The drag lies in the three entries starting at the press. Each kind is looked for in all
    // three, and every position found is moved off the board, so no part of the swap remains.
    for (const char* kind : {"press", "move", "release"}) {
        for (size_t i = press; i < press + 3; ++i) {
            if (inputs[i].contains(kind)) {
                inputs[i][kind] = nlohmann::json::array({-50.0, -50.0});
            }
        }
    }
    const nlohmann::json& marks = recorded["marks"];
    size_t next = 0;
    // A mark's second value is the number of inputs given before it. If the press has index 6, a
    // mark with 6 has seen inputs 0 to 5 and still agrees; the first with 7 or more is where the
    // games part.
    while (next < marks.size() && marks[next][1].get<size_t>() <= press) {
        ++next;
    }
    ASSERT_LT(next, marks.size());
    const ReplayOutcome outcome = replayText(recorded.dump());
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::differs);
    const std::string frame = std::to_string(marks[next][0].get<uint64_t>());
    EXPECT_NE(outcome.problem.find("first differs at frame " + frame + " "), std::string::npos)
        << outcome.problem;
}

TEST_P(ReplayTest, aReplayOfAnotherLevelFileIsRefused) {
    recorded["levelHash"] = "0123456789abcdef";
    const ReplayOutcome outcome = replayText(recorded.dump());
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::otherLevel);
    EXPECT_NE(outcome.problem.find("another version of level 1's file"), std::string::npos)
        << outcome.problem;
    // The refusal comes before any play, so there is no report.
    EXPECT_TRUE(outcome.report.is_null());
}

// A data folder that takes nothing costs the player one line in the log, not the level.
TEST(ReplayRecorderTest, aFolderThatTakesNothingIsOneLogLine) {
    Engine engine(EngineConfig{Clock::defaultStep, 3});
    std::vector<std::string> lines;
    engine.log().setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    engine.setPrefs(std::make_unique<MemoryPrefs>(MemoryPrefs::Values{{"level", 1}}));
    engine.setResourceSource(std::make_unique<FileResourceSource>(defaultAssetsFolder()));
    registerGame(engine);
    ReplayRecorder recorder(engine, "/proc/orchard-replays");
    engine.loadSceneNow("GamePlay");
    engine.runFrames(30);
    // Drops what was logged while loading and playing, so that the count below covers just the
    // lines written on leaving the level.
    lines.clear();
    engine.loadSceneNow("GameMap");
    EXPECT_TRUE(recorder.lastWritten().empty());
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.rfind("replay: could not write", 0) == 0; }),
        1);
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
    // A folder with no recordings in it would otherwise pass without replaying anything.
    EXPECT_GT(played, 0);
}

} // namespace
} // namespace orchard
