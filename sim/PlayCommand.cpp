/*
 * Runs two commands and hands back their exit status, output and error text. playCommand reads its
 * options, lists the games, plays them as a batch, summarises them by level, writes the files
 * asked for and returns the table; bad options or a failed batch end it early. levelsCommand plays
 * the greedy bot's games one after another and judges whether a level can be won. Status 2 stands
 * for bad options and 1 for a failed batch or file, while 3 and 4 come from levelsCommand.
 */
#include "sim/Commands.h"

#include "sim/GameBatch.h"
#include "sim/LevelBrief.h"
#include "sim/PlayChart.h"
#include "sim/PlayOptions.h"
#include "sim/PlayProgress.h"
#include "sim/PlayStats.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace orchard {

namespace {

using ordered = nlohmann::ordered_json;

// Each level is played on the same run of seeds, so levels can be compared: levels 1 and 2 with 3
// games from seed 5 give seeds 5, 6, 7 for level 1, then 5, 6, 7 for level 2.
std::vector<GameSetup> gamesOf(const PlayOptions& options) {
    std::vector<GameSetup> games;
    for (const int level : options.levels) {
        for (int i = 0; i < options.games; ++i) {
            games.push_back({level, options.seed + static_cast<uint64_t>(i)});
        }
    }
    return games;
}

// The values go through C varargs, so their types must match the pattern and strings must be
// passed as c_str(). A result longer than 255 characters is cut.
std::string format(const char* pattern, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string lostByText(const LevelSummary& level) {
    std::string text;
    // The map is sorted by key, so the reasons come in the same order whatever order the games
    // ended in.
    for (const auto& [reason, count] : level.lostBy) {
        text += (text.empty() ? "" : ", ") + reason + " " + std::to_string(count);
    }
    return text.empty() ? "-" : text;
}

std::string tableRow(const LevelSummary& level) {
    const Share& wins = level.wins;
    const std::string stars =
        format("%d/%d/%d/%d", level.stars[0], level.stars[1], level.stars[2], level.stars[3]);
    // percentile gives 0 for an empty list, which would read as wins on the very last move, so a
    // level without such counts shows a dash.
    const std::string movesLeft =
        level.movesLeft.empty() ? "-" : std::to_string(percentile(level.movesLeft, 50));
    const std::string scores = format("%lld / %lld / %lld", percentile(level.scores, 10),
                                      percentile(level.scores, 50), percentile(level.scores, 90));
    // The temporary string behind the first c_str() lives until the whole expression ends, so it
    // outlasts the call. The reasons are joined on afterwards because their length has no bound
    // and format cuts long text.
    return format("%5d  %9s  %7.1f %%  %5.1f - %5.1f %%  %-15s  %10s  %-22s  ", level.level,
                  format("%d/%d", wins.count, wins.of).c_str(), 100 * wins.rate(), 100 * wins.low,
                  100 * wins.high, stars.c_str(), movesLeft.c_str(), scores.c_str()) +
           lostByText(level) + "\n";
}

std::string table(const PlayOptions& options, const std::vector<LevelSummary>& levels) {
    std::string text = "orchard-sim play: the " + options.bot + " bot, " + std::to_string(options.games) +
                       " games a level from seed " + std::to_string(options.seed) + "\n";
    text +=
        "level        won  win rate   95 % interval  stars 0/1/2/3    moves left  score p10 / p50 / p90   "
        "lost by\n";
    for (const LevelSummary& level : levels) {
        text += tableRow(level);
    }
    return text;
}

ordered playJson(const PlayOptions& options, const std::vector<LevelSummary>& levels) {
    ordered out = ordered::object();
    out["bot"] = options.bot;
    out["gamesPerLevel"] = options.games;
    out["seed"] = options.seed;
    ordered each = ordered::array();
    for (const LevelSummary& level : levels) {
        each.push_back(summaryJson(level));
    }
    out["levels"] = each;
    return out;
}

bool writeFile(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as written on every platform. A failed open leaves the stream
    // failed, so the returned state reports that too.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

std::string writeOutputs(const PlayOptions& options, const std::vector<LevelSummary>& levels) {
    if (options.jsonPath.empty()) {
        return {};
    }
    // An empty result means success. The chart is tried only once the JSON has been written, so
    // the error names the first file that failed.
    const std::string chart = chartPathFor(options.jsonPath);
    if (!writeFile(options.jsonPath, playJson(options, levels).dump(2) + "\n")) {
        return "orchard-sim: cannot write " + options.jsonPath + "\n";
    }
    const std::string title =
        "Orchard, the " + options.bot + " bot, " + std::to_string(options.games) + " games a level";
    return writeFile(chart, playChart(levels, title)) ? "" : "orchard-sim: cannot write " + chart + "\n";
}

BatchResults playAll(const std::vector<GameSetup>& games, const std::string& bot, int jobs) {
    // The progress display must outlive the batch, whose callback refers to it. It is destroyed on
    // return, which wipes the bar before the caller has a table to show.
    PlayProgress progress(games.size());
    return playGames(games, bot, jobs,
                     [&progress](size_t done, const GameResult& game) { progress.gameOver(done, game); });
}

} // namespace

CommandOutput playCommand(const std::vector<std::string>& args) {
    PlayOptions options;
    if (std::string error = readPlayOptions(args, options); !error.empty()) {
        return {2, {}, "orchard-sim: " + error + " (try --help)\n"};
    }
    const BatchResults batch = playAll(gamesOf(options), options.bot, options.jobs);
    if (!batch.error.empty()) {
        return {1, {}, "orchard-sim: " + batch.error + "\n"};
    }
    const std::vector<LevelSummary> levels = summarise(batch.games);
    const std::string error = writeOutputs(options, levels);
    // The table is returned even when a file could not be written, so the games played are not
    // lost.
    return {error.empty() ? 0 : 1, table(options, levels), error};
}

// Each level may stop at its first win, so a winnable level costs only a few games.
CommandOutput levelsCommand(const std::vector<std::string>& args) {
    int games = 50;
    if (std::string error = readLevelsOptions(args, games); !error.empty()) {
        return {2, {}, "orchard-sim: " + error + " (try --help)\n"};
    }
    const int shipped = shippedLevels();
    if (shipped == 0) {
        return {3, {}, "orchard-sim: no levels found in the assets folder\n"};
    }
    CommandOutput output;
    for (int level = 1; level <= shipped; ++level) {
        std::string verdict = "not won by the greedy bot in " + std::to_string(games) + " seeds";
        // Stands unless some seed below wins or is refused.
        int status = 4;
        for (int seed = 1; seed <= games; ++seed) {
            const GameResult game = playGame({level, static_cast<uint64_t>(seed)}, "greedy");
            // A refusal settles the level as a win does, so no more seeds are spent on it.
            if (game.refused || game.won) {
                verdict = game.refused ? "refused by the game"
                                       : format("won on seed %d with %lld points", seed, game.score);
                status = game.refused ? 3 : 0;
                break;
            }
        }
        output.out += "level " + std::to_string(level) + ": " + verdict + "\n";
        // The highest status wins: levels ending in 0, 3 and 4 give 4, so a level never won
        // outranks a refused one.
        output.status = std::max(output.status, status);
    }
    if (output.status != 0) {
        output.err = "orchard-sim: a shipped level is refused or was never won\n";
    }
    return output;
}

} // namespace orchard
