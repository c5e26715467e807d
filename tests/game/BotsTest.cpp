/*
 * Tests the bots, the summaries of their games and the command line that runs them. Whole games
 * are played from a level and a seed, which fix the outcome, so bots can be compared on equal
 * boards and a game can be rebuilt from its moves. Move ranking, share intervals and summaries are
 * checked on small hand-made inputs with answers worked out beforehand. The command tests compare
 * complete output, once for different numbers of processes and once for refused options.
 */
#include "sim/BotGame.h"
#include "sim/Commands.h"
#include "sim/GreedyBot.h"
#include "sim/PlayStats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace orchard;

namespace {

// Reads the bytes unchanged, so two files can be compared exactly. A file that cannot be opened
// gives an empty text, which is why the caller also checks that the text is not empty.
std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A lost game counts as -1, so that it ranks below a game won with no moves to spare.
int movesLeftOrNone(const GameResult& game) {
    return game.won ? game.movesLeft.value_or(0) : -1;
}

// On the first level a player who looks for lines wins at least as often, and with more moves to
// spare, than one who swaps at random.
TEST(Bots, GreedyBeatsRandomOnTheFirstLevel) {
    int greedyWins = 0;
    int randomWins = 0;
    int greedySpare = 0;
    int randomSpare = 0;
    // Both bots get the same seeds, so a difference in the sums comes from their choices. Three
    // lost games would add up to -3.
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const GameResult greedy = playGame({1, seed}, "greedy");
        const GameResult random = playGame({1, seed}, "random");
        greedyWins += greedy.won ? 1 : 0;
        randomWins += random.won ? 1 : 0;
        greedySpare += movesLeftOrNone(greedy);
        randomSpare += movesLeftOrNone(random);
    }
    EXPECT_EQ(greedyWins, 3);
    EXPECT_GE(greedyWins, randomWins);
    EXPECT_GT(greedySpare, randomSpare);
}

// A rehearsal is a new game of the same level and seed with the moves so far made again on their
// frames: it must stand exactly where the game itself stands, or looking ahead looks at another game.
TEST(Bots, ARehearsalStandsWhereTheGameStands) {
    const GameSetup setup{3, 5};
    BotGame game(setup);
    ASSERT_TRUE(game.begin());
    GreedyBot bot;
    std::vector<PlayedMove> played;
    for (int i = 0; i < 3 && game.settle(); ++i) {
        // The view is taken on a settled board just before the move, and its frame is stored with
        // the move. The replay needs that frame to make the move at the same moment.
        const BotView view = game.view();
        const std::optional<BotMove> move = bot.choose(view);
        ASSERT_TRUE(move);
        played.push_back({view.frame, *move});
        game.move(*move);
    }
    ASSERT_TRUE(game.settle());
    const BotView now = game.view();
    BotGame rehearsal(setup);
    ASSERT_TRUE(rehearsal.begin());
    // Plays the recorded moves and then runs on to the game's present frame, so both views are
    // taken at the same point.
    rehearsal.replay(played, now.frame);
    const BotView again = rehearsal.view();
    EXPECT_EQ(again.frame, now.frame);
    EXPECT_EQ(again.board, now.board);
    EXPECT_EQ(again.goal, now.goal);
    EXPECT_EQ(again.score, now.score);
    // Without this, two games in which no swap was accepted would agree and prove nothing.
    EXPECT_GT(now.moves, 0) << "the rehearsal made moves the board took";
}

// Two swaps each make a line of three and nothing more; the goal asks only for one of them.
TEST(Bots, GreedyServesTheGoal) {
    // A hand-made view, with rows from the top. Swapping (2, 1) and (2, 2) brings the 1 down into
    // the middle row, giving 1 1 1. Swapping (3, 0) and (4, 0) puts a 0 under the two already in
    // the last column.
    BotView view;
    view.board = {"2 3 1 3 0", "1 1 2 4 0", "3 2 4 0 3"};
    view.panels = std::vector<std::vector<int>>(3, std::vector<int>(5, 0));
    const std::vector<RankedMove> plain = rankedMoves(view);
    ASSERT_EQ(plain.size(), 2u);
    view.goal = {{"missions", {{{"left", 5}, {"total", 5}}}}};
    // Ties the single mission, with 5 left of 5, to colour 1, so that the line of ones gains value
    // over the line of noughts.
    view.missionColours = {1};
    const std::vector<RankedMove> ranked = rankedMoves(view);
    ASSERT_EQ(ranked.size(), 2u);
    const BotMove catchesOnes{{2, 1}, {2, 2}};
    const BotMove catchesNoughts{{3, 0}, {4, 0}};
    EXPECT_EQ(ranked.front().move, catchesOnes);
    EXPECT_EQ(ranked.back().move, catchesNoughts);
    EXPECT_EQ(plain.front().value, plain.back().value) << "without the goal the two lines are worth the same";
    // Locks the 2 at (2, 1), which the swap for the ones has to move, so that only the swap for
    // the noughts remains.
    view.panels[1][2] = 2;
    const std::vector<RankedMove> locked = rankedMoves(view);
    ASSERT_EQ(locked.size(), 1u) << "a locked fruit does not move";
    EXPECT_EQ(locked.front().move, catchesNoughts);
}

TEST(Bots, WilsonIntervalsOfKnownCounts) {
    struct Case {
        int count, of;
        double low, high;
    };
    // The edges matter most: 0 of 5 starts at exactly 0 and 5 of 5 ends at exactly 1, yet neither
    // interval shrinks to a point. The tolerance is half a unit in the fourth decimal, the
    // precision of these figures.
    const Case cases[] = {
        {8, 10, 0.4902, 0.9433}, {0, 5, 0.0, 0.4345}, {5, 5, 0.5655, 1.0}, {50, 100, 0.4038, 0.5962}};
    for (const Case& each : cases) {
        const Share share = wilson(each.count, each.of);
        EXPECT_NEAR(share.low, each.low, 5e-5) << each.count << " of " << each.of;
        EXPECT_NEAR(share.high, each.high, 5e-5) << each.count << " of " << each.of;
    }
}

// Games 1, 3 and 4 are won with 2, 1 and 2 stars; games 0 and 2 are lost, for different reasons.
// The stars list counts games by their number of stars from none to three: two, one, two and zero.
TEST(Bots, ALevelsGamesAreSummedUp) {
    std::vector<GameResult> games;
    const long long scores[] = {900, 4000, 2500, 1200, 3100};
    for (int i = 0; i < 5; ++i) {
        GameResult game;
        game.level = 2;
        game.seed = 30 + static_cast<uint64_t>(i);
        game.won = i % 2 == 1 || i == 4;
        game.stars = game.won ? 1 + i % 3 : 0;
        game.score = scores[i];
        game.movesLeft = game.won ? 10 - i : 0;
        game.reason = game.won ? "goal" : (i == 0 ? "moves" : "baskets");
        games.push_back(game);
    }
    const std::vector<LevelSummary> levels = summarise(games);
    ASSERT_EQ(levels.size(), 1u);
    const nlohmann::ordered_json summary = summaryJson(levels[0]);
    EXPECT_EQ(summary["won"], 3);
    EXPECT_EQ(summary["stars"], nlohmann::ordered_json::parse("[2, 1, 2, 0]"));
    EXPECT_EQ(summary["lostBy"], nlohmann::ordered_json::parse(R"({"baskets": 1, "moves": 1})"));
    // The percentiles are scores that were really made, not values between them: sorted, the five
    // are 900, 1200, 2500, 3100 and 4000, and p10 is the lowest of them.
    EXPECT_EQ(summary["score"], nlohmann::ordered_json::parse(
                                    R"({"min": 900, "p10": 900, "p25": 1200, "p50": 2500, "p75": 3100,
                                        "p90": 4000, "max": 4000})"));
    EXPECT_EQ(summary["lostSeeds"], nlohmann::ordered_json::parse("[30, 32]"));
    EXPECT_EQ(summary["movesLeftWhenWon"]["p50"], 7) << "moves left 9, 7 and 6 on the games won";
}

// Each game has its own engine and seed: how many processes play them changes nothing.
TEST(Bots, PlayGivesTheSameResultsForAnyNumberOfJobs) {
    const std::string one = ::testing::TempDir() + "orchard-play-one.json";
    const std::string three = ::testing::TempDir() + "orchard-play-three.json";
    // Five games over three processes, one of them lost: a result taken for another game's shows.
    const std::vector<std::string> args{"--level", "1", "--games", "5", "--seed", "36", "--bot", "greedy"};
    // Both runs share every option but the number of jobs and the output path, so any difference
    // in the results would come from spreading the games.
    std::vector<std::string> alone = args;
    alone.insert(alone.end(), {"--jobs", "1", "--json", one});
    std::vector<std::string> spread = args;
    spread.insert(spread.end(), {"--jobs", "3", "--json", three});
    const CommandOutput first = playCommand(alone);
    const CommandOutput second = playCommand(spread);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_FALSE(contentsOf(one).empty());
    EXPECT_EQ(contentsOf(one), contentsOf(three));
    // An opening bracket followed by a line break means the list has entries, so the seed range
    // really includes a lost game.
    EXPECT_NE(contentsOf(one).find("\"lostSeeds\": [\n"), std::string::npos) << "some games were lost";
    // The chart's path is the JSON path with its ending changed to .svg.
    const std::string chart = contentsOf(::testing::TempDir() + "orchard-play-three.svg");
    EXPECT_NE(chart.find("<svg"), std::string::npos) << "the chart is written beside the JSON";
}

TEST(Bots, BadOptionsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{}, "play needs --level N or --all"},
        {{"--level", "1", "--all"}, "play takes --level N or --all, not both"},
        {{"--level", "0"}, "--level needs a number, 1 or more"},
        {{"--level", "1", "--bot", "clever"}, "--bot needs one of random, greedy, lookahead"},
        {{"--level", "1", "--jobs", "0"}, "--jobs needs a number from 1 to 64"},
        {{"--level", "1", "--games"}, "play option --games needs a value"},
        {{"--level", "1", "--games", "2x"}, "--games needs a number from 1 to 100000"},
        {{"--level", "1", "--fast", "1"}, "unknown play option --fast"},
    };
    // The whole error text is compared, prefix and hint included, and standard output must stay
    // empty. The value "2x" shows that a number with anything after it is refused, not cut short.
    for (const Case& each : cases) {
        const CommandOutput output = playCommand(each.args);
        EXPECT_EQ(output.status, 2) << each.says;
        EXPECT_EQ(output.err, "orchard-sim: " + each.says + " (try --help)\n");
        EXPECT_EQ(output.out, "");
    }
    // The levels command applies the same limits to --games, with the same wording.
    const CommandOutput levels = levelsCommand({"--games", "0"});
    EXPECT_EQ(levels.status, 2);
    EXPECT_EQ(levels.err, "orchard-sim: --games needs a number from 1 to 100000 (try --help)\n");
}

} // namespace
