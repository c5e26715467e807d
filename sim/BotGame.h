#pragma once

#include "engine/GameEvents.h"
#include "sim/Bot.h"
#include "sim/LevelBrief.h"
#include "sim/ScenarioRun.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orchard {

class GameManager;
class PieceDefinition;

// A move and the frame since play started it was made on.
struct PlayedMove {
    int frame = 0;
    BotMove move;
};

// How one game ended, as its report tells it.
struct GameResult {
    int level = 0;
    uint64_t seed = 0;
    bool refused = false;
    bool won = false;
    int stars = 0;
    long long score = 0;
    // Moves left when play stopped, on a level that counts moves.
    std::optional<int> movesLeft;
    // The levelEnd reason ("goal", "moves", "time", "baskets", "fruitBomb"), or "unfinished" when
    // the level never ended.
    std::string reason;
};

// One level played by moves instead of a scenario's timed actions, in its own game. It waits for
// the board to settle the way a careful player does, by watching the report: a settling (or a
// swap taken back) since the last move, then the board's tokens unchanged for a few frames.
class BotGame {
public:
    explicit BotGame(const GameSetup& setup);
    ~BotGame();
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    // False when the game refuses the level.
    bool begin();
    // Plays frames until the board is settled for a move; false once play has stopped.
    bool settle();
    BotView view();
    void move(const BotMove& move);
    // Plays on for a while without a move, for a player who saw none.
    void idle();
    // Plays the moves again on their frames up to `frame`, for a rehearsal of this game.
    void replay(const std::vector<PlayedMove>& moves, int frame);
    GameResult finish();
    // The game being played, for a recording of it.
    Engine& game() { return run.game(); }

private:
    // What the game told that a bot game goes by, at the time its report would give.
    struct Heard {
        GameEventType type;
        double t;
        bool won;
        std::string reason;
    };

    void hear(const GameEvent& event);
    bool step();
    void watchEvents();
    bool boardIsSteady();
    void writeTokenCodes(GameManager& gm, std::vector<int64_t>& codes);
    int tokenSortFor(const PieceDefinition* kind);
    bool resultIsKnown();
    int movesBefore(double t) const;

    GameSetup setup;
    LevelBrief brief;
    ScenarioRun run;
    GameEvents::SubscriptionId listening = 0;
    std::vector<Heard> heard;
    bool running = true;
    int frames = 0;
    int sinceMove = 0;
    size_t eventsSeen = 0;
    bool calm = false;
    int steadyFrames = 0;
    // Empty until the board is first looked at.
    std::optional<std::vector<int64_t>> lastBoard;
    std::vector<int64_t> boardNow;
    std::vector<std::pair<const PieceDefinition*, int>> tokenSorts;
    std::optional<bool> wonAtEnd;
};

// One whole game of the bot named `bot` (a name botNames() lists).
GameResult playGame(const GameSetup& setup, const std::string& bot);

} // namespace orchard
