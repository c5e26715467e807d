/*
 * Feeds the simulator and the soak command input they must refuse, and checks the exit status and
 * the words of the message. A bad scenario is written as text, run through `scenarioCommand`, and
 * matched against a fragment of its output. The soak tests do the same for command-line options,
 * then check that one seed repeats its run exactly and that the events ending a level agree with
 * each other.
 */
#include "ScenarioFixture.h"

#include "sim/Commands.h"
#include "sim/Soak.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;

namespace {

// Level 1 with one more member, as scenario text.
std::string levelOneWith(const std::string& key, const json& value) {
    // Level 1 is the base so that the added member is the one thing wrong with the scenario. A key
    // of "levelNumber" would replace the base value.
    json scenario = {{"levelNumber", 1}};
    scenario[key] = value;
    return scenario.dump();
}

// Repeats `open` and `close` around `inner`: "[" and "]" with an empty inner text and a depth of 3
// give "[[[]]]". The result is plain text, so the test never holds a JSON value nested that deep.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// Puts the token at x 0, y 8. Rows are listed from the top, so the messages call this row 0.
std::string boardWith(const std::string& token) {
    return levelOneWith("board", TestBoard().set(0, 8, token).rows());
}

// A folder of assets holding only this text as the file of level 1, chosen for the simulator
// while it lives.
class LevelOneFile {
public:
    // The order counts: the folder must exist before its Level subfolder, and the file must be
    // written before the variable points the simulator there. The temporary stream closes at the
    // end of its statement, so the text is complete by then.
    explicit LevelOneFile(const std::string& text) {
        std::string pattern = ::testing::TempDir() + "orchard-sim-assets-XXXXXX";
        // `mkdtemp` replaces the six X's in place and so needs a writable buffer.
        folder = mkdtemp(pattern.data());
        mkdir((folder + "/Level").c_str(), 0700);
        std::ofstream(folder + "/Level/Level1.json", std::ios::binary) << text;
        setenv("ORCHARD_ASSETS_DIR", folder.c_str(), 1);
    }
    // Later scenarios no longer look in this folder. The variable belongs to the whole process, so
    // only one of these objects can be in effect at a time.
    ~LevelOneFile() { unsetenv("ORCHARD_ASSETS_DIR"); }

private:
    std::string folder;
};

// Status 2 stands for a scenario that could not be read and 3 for a level that was refused.
// `message` is a fragment to be found in the output, not the whole of it.
struct BadScenario {
    const char* what;
    std::string scenario;
    int status;
    std::string message;
    // When set, the text of level 1's file.
    std::string levelFile = {};
};

} // namespace

// Each of these once crashed the simulator, hung it or quietly played another scenario.
TEST(SimulatorInput, BadScenariosExitWithAStatusAndSayWhatIsWrongWhere) {
    // Several numbers would look valid if cut to 32 bits: 4294967299 would become 3, -4294967292
    // would become 4, 4294967297 would become 1 and 4294967396 would become 100. They must be
    // refused, not wrapped. With 5 fruits the colours run from 0 to 4, so "H5" is the first line
    // piece out of range. The drag row puts a good action first to check that the message counts
    // to actions[1].
    const std::vector<BadScenario> rows = {
        {"a deeply nested inline level", "{\"level\": " + nested("{\"a\": ", "1", "}", 100000) + "}", 2,
         "more than 64 deep, at /level/a/a/a"},
        {"deeply nested actions", "{\"levelNumber\": 1, \"actions\": " + nested("[", "", "]", 100000) + "}",
         2, "more than 64 deep, at /actions/0/0/0"},
        {"an action at 1e9 s", levelOneWith("actions", {{{"at", 1e9}, {"tap", {3, 3}}}}), 2,
         "actions[0]: every action needs \"at\": a number of seconds from 0 to 600"},
        {"a negative board width", levelOneWith("settings", {{"GameManager", {{"boardWidth", -3}}}}), 2,
         "settings GameManager.boardWidth is -3"},
        {"an empty board", levelOneWith("settings", {{"GameManager", {{"boardHeight", 0}}}}), 2,
         "settings GameManager.boardHeight is 0"},
        {"a huge board",
         levelOneWith("settings", {{"GameManager", {{"boardWidth", 100000}, {"boardHeight", 100000}}}}), 2,
         "settings GameManager.boardWidth is 100000"},
        {"a tap beyond 32 bits", levelOneWith("actions", {{{"at", 1}, {"tap", {4294967299u, 3}}}}), 2,
         "actions[0]: \"tap\" needs a cell [x, y] of 32-bit integers"},
        {"a drag beyond 32 bits",
         levelOneWith("actions",
                      {drag(0.5, 3, 3, 3, 3), {{"at", 1}, {"drag", {{3, 3}, {3, -4294967292ll}}}}}),
         2, "actions[1]: \"drag\" needs two cells"},
        {"a level number beyond 32 bits", json{{"levelNumber", 4294967297u}}.dump(), 2,
         "\"levelNumber\" (a 32-bit integer"},
        {"a pref beyond 32 bits", levelOneWith("prefs", {{"totalcoin", 4294967396u}}), 2,
         "pref \"totalcoin\" must be a 32-bit integer or a string"},
        {"a negative seed", levelOneWith("seed", -1), 2, "\"seed\" must be a whole number from 0"},
        {"a scene the game does not have", levelOneWith("scene", "Credits"), 2,
         "\"scene\" must be \"GameMenu\", \"GameMap\" or \"GamePlay\""},
        {"a time that is no time", levelOneWith("now", "13/45/2026 9:00:00 AM"), 2,
         "\"now\" must be a local date and time"},
        {"the clock moved back", levelOneWith("actions", {{{"at", 1}, {"clockForward", -60}}}), 2,
         "actions[0]: \"clockForward\" needs a whole number of seconds, 0 or more"},
        {"a board on the map", json{{"scene", "GameMap"}, {"board", TestBoard().rows()}}.dump(), 2,
         "\"board\" needs a scenario that starts in \"GamePlay\""},
        {"a fruit colour the level has no fruit for", boardWith("8"), 2,
         "board row 0: \"8\" has colour 8, but the level has 5 fruits"},
        {"a line piece of a colour the level has no fruit for", boardWith("H5"), 2,
         "board row 0: \"H5\" has colour 5"},
        {"a refusal that quotes invalid UTF-8", R"({"levelNumber": 1})", 3, "Level 1 refused: not valid JSON",
         "{\"num\": [], \"loaiqua\": [\"ap\xff\"]}"},
    };
    for (const BadScenario& row : rows) {
        SCOPED_TRACE(row.what);
        // Lives for one turn of the loop, so the folder set for one row is never seen by the next.
        std::optional<LevelOneFile> levelFile;
        if (!row.levelFile.empty()) {
            levelFile.emplace(row.levelFile);
        }
        const CommandOutput output = scenarioCommand(row.scenario);
        EXPECT_EQ(output.status, row.status);
        // Searches both streams, so a row need not say which one carries its message.
        EXPECT_NE((output.out + output.err).find(row.message), std::string::npos) << output.err << output.out;
        if (row.status == 2) {
            EXPECT_TRUE(output.out.empty()) << "no report for a scenario that cannot be read";
        } else {
            // With exceptions turned off, a failed parse gives a discarded value. This matters for
            // the row with the byte 0xff, which must not end up raw in the report.
            EXPECT_FALSE(json::parse(output.out, nullptr, false).is_discarded()) << "the report is JSON";
        }
    }
}

TEST(Soak, OptionsThatCannotBeReadExitWithTwo) {
    // Each row pairs the arguments with a fragment of the message. 4294967297 would pass as 1 if
    // it were cut to 32 bits, and the lone "--until" checks an option that ends the line without
    // its value.
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"--level", "1"}, "soak needs --level N and --seed S"},
        {{"--level", "0", "--seed", "1"}, "--level needs a number, 1 or more"},
        {{"--level", "1", "--seed", "-1"}, "--seed needs a whole number"},
        {{"--level", "1", "--seed", "1", "--drags", "4294967297"}, "--drags needs a number from 0 to"},
        {{"--level", "1", "--seed", "1", "--until", "1e9"},
         "--until needs a number of seconds from 0 to 600"},
        {{"--level", "1", "--seed", "1", "--until"}, "soak option --until needs a value"},
        {{"--level", "1", "--seed", "1", "--speed", "2"}, "unknown soak option --speed"},
    };
    for (const auto& [args, message] : rows) {
        const CommandOutput output = soakCommand(args);
        EXPECT_EQ(output.status, 2) << message;
        EXPECT_NE(output.err.find(message), std::string::npos) << output.err;
    }
}

// The random drags come from the seed alone, so a failing soak run can be rerun as it was.
TEST(Soak, OneSeedGivesOneSummaryLineOfALevelThatEnded) {
    const std::vector<std::string> args = {"--level", "1", "--seed", "8"};
    const CommandOutput first = soakCommand(args);
    EXPECT_EQ(first.status, 0) << first.err;
    // Runs the same arguments again and compares the output as text, so any difference between the
    // two runs fails.
    EXPECT_EQ(soakCommand(args).out, first.out);
    ASSERT_EQ(first.out.find('\n'), first.out.size() - 1) << "one line";
    const json summary = json::parse(first.out, nullptr, false);
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["seed"], 8);
    EXPECT_GT(summary["moves"].get<int>(), 0) << "the drags were played";
    // Fatal, because the next line reads a member of this object.
    ASSERT_TRUE(summary["gameOver"].is_object()) << first.out;
    EXPECT_EQ(summary["won"], summary["gameOver"]["won"]);
}

// A level that never ends, ends twice or ends with two different results is what a soak hunts for.
TEST(Soak, EndOfLevelEventsMustAgree) {
    // Builds the smallest report the check needs, one that holds nothing but events.
    auto reportOf = [](const json& events) { return nlohmann::ordered_json{{"events", events}}; };
    const json won = {{"type", "gameOver"}, {"won", true}, {"stars", 2}};
    const json endWon = {{"type", "levelEnd"}, {"won", true}, {"reason", "goal"}};
    const json endLost = {{"type", "levelEnd"}, {"won", false}, {"reason", "moves"}};
    const json wonOnMoves = {{"type", "levelEnd"}, {"won", true}, {"reason", "moves"}};
    const json lostOnGoal = {{"type", "levelEnd"}, {"won", false}, {"reason", "goal"}};
    const json lost = {{"type", "gameOver"}, {"won", false}, {"stars", 0}};
    // An empty text means the events agree. The rows fix these rules: exactly one gameOver, at
    // most one levelEnd, the same `won` in both, and the reason "goal" for a win and "moves" for a
    // loss. A missing levelEnd is accepted. A levelEnd without a gameOver gets a different message
    // from no events at all.
    const std::vector<std::pair<json, std::string>> rows = {
        {json::array({won}), ""},
        {json::array({endWon, won}), ""},
        {json::array(), "the level never ended by 300.0 s"},
        {json::array({won, won}), "the level ended with 2 gameOver events"},
        {json::array({endWon}), "the level ended with 0 gameOver events"},
        {json::array({endWon, endWon, won}), "the level ended with 2 levelEnd events"},
        {json::array({endLost, won}), "levelEnd says won false but gameOver says won true"},
        {json::array({endLost, lost}), ""},
        {json::array({wonOnMoves, won}), "levelEnd says won true with reason \"moves\""},
        {json::array({lostOnGoal, lost}), "levelEnd says won false with reason \"goal\""},
    };
    for (const auto& [events, problem] : rows) {
        EXPECT_EQ(endOfLevelProblem(reportOf(events), 300.0), problem) << events.dump();
    }
}
