#include "sim/BotGame.h"

#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PieceDefinition.h"
#include "level/BoardLayout.h"
#include "level/WinningConditions.h"
#include "sim/BoardTokens.h"
#include "sim/ScenarioReport.h"

#include <algorithm>

namespace orchard {

namespace {

// The tokens stay put this many frames before the board counts as settled: longer than a swap
// taken back takes to slide home (0.2 s), for the board takes no swap until then.
constexpr int steadyFramesNeeded = 15;
// A move that brought neither a settling nor a swap taken back (one the board did not take) is
// waited on this long before the board is looked at again.
constexpr int patienceFrames = 180;
constexpr int idleFrames = 30;
// Long enough after the level is over for its stars to land and its gameOver event to come; a bot
// game stops sooner, once the board has come to rest and the stars are settled.
constexpr double afterEnd = 5.0;

Plan planOf(const GameSetup& setup) {
    Plan plan;
    plan.levelNumber = setup.level;
    plan.seed = setup.seed;
    plan.until = longestRun;
    plan.stopAfterEnd = afterEnd;
    plan.keepsReport = false;
    return plan;
}

// The only events a bot game goes by: what ends a move, the moves themselves and the end.
bool isHeard(GameEventType type) {
    return type == GameEventType::stabilize || type == GameEventType::swapBack ||
           type == GameEventType::move || type == GameEventType::levelEnd;
}

bool hasStopped(const GameManager& gm) {
    return gm.gameState == GameState::GameFinalizing || gm.gameState == GameState::GameOver;
}

// The board's tokens and panels as the report writes them, made without the report's text.
void writeBoard(GameManager& gm, BotView& seen) {
    const BoardLayout* layout = gm.gameObject().getComponent<BoardLayout>();
    for (int y = gm.boardHeight - 1; y >= 0; --y) {
        std::string tokens;
        std::vector<int> panels;
        for (int x = 0; x < gm.boardWidth; ++x) {
            const Board& cell = gm.iBoard(x, y);
            if (x > 0) {
                tokens += ' ';
            }
            tokens += tokenOf(cell);
            panels.push_back(panelNumber(cell, layout));
        }
        seen.board.push_back(std::move(tokens));
        seen.panels.push_back(std::move(panels));
    }
}

} // namespace

// The board's tokens by their numbers, row after row: two boards give the same numbers exactly
// when their reports' rows are the same. They are written over `codes`, whose room is kept from
// one frame to the next, and the sort of token each kind of piece shows is looked up only once.
void BotGame::writeTokenCodes(GameManager& gm, std::vector<int64_t>& codes) {
    codes.clear();
    for (int y = gm.boardHeight - 1; y >= 0; --y) {
        for (int x = 0; x < gm.boardWidth; ++x) {
            const Board& cell = gm.iBoard(x, y);
            codes.push_back(tokenCode(cell, cell.isFilled() ? tokenSortFor(cell.piece()->pd) : 0));
        }
    }
}

int BotGame::tokenSortFor(const PieceDefinition* kind) {
    for (const auto& [known, sort] : tokenSorts) {
        if (known == kind) {
            return sort;
        }
    }
    tokenSorts.emplace_back(kind, tokenSortOf(kind->kindName()));
    return tokenSorts.back().second;
}

BotGame::BotGame(const GameSetup& game) : setup(game), brief(levelBrief(game.level)), run(planOf(game)) {
    listening = GameEvents::of(run.game()).subscribe([this](const GameEvent& event) { hear(event); });
}

BotGame::~BotGame() {
    GameEvents::of(run.game()).unsubscribe(listening);
}

void BotGame::hear(const GameEvent& event) {
    if (isHeard(event.type)) {
        heard.push_back({event.type, roundedTime(run.sincePlayStart()), event.won, event.reason});
    }
}

bool BotGame::begin() {
    running = run.begin();
    return running && run.level() && !run.level()->levelRefused;
}

bool BotGame::settle() {
    while (running) {
        const GameManager* gm = run.level();
        if (!gm || hasStopped(*gm)) {
            return false;
        }
        watchEvents();
        if ((calm || sinceMove > patienceFrames) && boardIsSteady() &&
            gm->gameState == GameState::GameActive) {
            return true;
        }
        step();
    }
    return false;
}

// Only a settling or a swap taken back ends what a move started; the tokens alone may stand still
// while a piece is on its way.
void BotGame::watchEvents() {
    for (; eventsSeen < heard.size(); ++eventsSeen) {
        const Heard& event = heard[eventsSeen];
        calm = calm || event.type == GameEventType::stabilize || event.type == GameEventType::swapBack;
        if (event.type == GameEventType::levelEnd) {
            wonAtEnd = event.won;
        }
    }
}

bool BotGame::boardIsSteady() {
    writeTokenCodes(*run.level(), boardNow);
    if (boardNow == lastBoard) {
        ++steadyFrames;
    } else {
        steadyFrames = 0;
        if (!lastBoard) {
            lastBoard.emplace();
        }
        lastBoard->swap(boardNow);
    }
    return steadyFrames >= steadyFramesNeeded;
}

bool BotGame::step() {
    running = running && run.advance();
    ++frames;
    ++sinceMove;
    return running;
}

BotView BotGame::view() {
    BotView seen;
    GameManager* gm = run.level();
    seen.frame = frames;
    seen.missionColours = brief.missionColours;
    seen.won = wonAtEnd;
    if (!gm) {
        return seen;
    }
    seen.gameState = gameStateName(gm->gameState);
    seen.score = gm->score;
    seen.moves = gm->moves;
    writeBoard(*gm, seen);
    seen.goal = goalReport(WinningConditions::of(run.game()));
    seen.tray = trayReport(run.game());
    return seen;
}

void BotGame::move(const BotMove& move) {
    run.drag(move.from, move.to);
    calm = false;
    steadyFrames = 0;
    sinceMove = 0;
}

void BotGame::idle() {
    for (int i = 0; i < idleFrames && step(); ++i) {
    }
}

void BotGame::replay(const std::vector<PlayedMove>& moves, int frame) {
    size_t next = 0;
    while (running && frames < frame) {
        for (; next < moves.size() && moves[next].frame == frames; ++next) {
            move(moves[next].move);
        }
        watchEvents();
        step();
    }
}

// Once the board is over, the score is final and only the stars are still to land one by one:
// the result is known without watching them.
bool BotGame::resultIsKnown() {
    const GameManager* gm = run.level();
    return gm && gm->gameState == GameState::GameOver;
}

GameResult BotGame::finish() {
    watchEvents();
    while (running && !resultIsKnown()) {
        step();
        watchEvents();
    }
    GameResult result;
    const WinningConditions* conditions = WinningConditions::of(run.game());
    if (resultIsKnown() && conditions) {
        result.won = conditions->wonAtEnd;
        result.stars = conditions->starsFor(run.level()->score);
    }
    // What the report would tell, read from the game itself: an unreadable run has no report.
    const ScenarioOutcome::Status status = run.statusSoFar();
    const bool reported = status != ScenarioOutcome::Status::unreadable;
    result.level = setup.level;
    result.seed = setup.seed;
    result.refused = status == ScenarioOutcome::Status::levelRefused;
    const GameManager* gm = run.level();
    result.score = reported && gm ? gm->score : 0;
    result.reason = "unfinished";
    const auto end = std::find_if(heard.rbegin(), heard.rend(),
                                  [](const Heard& event) { return event.type == GameEventType::levelEnd; });
    if (reported && end != heard.rend()) {
        result.reason = end->reason;
        if (brief.movesCounted) {
            result.movesLeft = brief.moves - movesBefore(end->t);
        }
    }
    return result;
}

int BotGame::movesBefore(double t) const {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [t](const Heard& event) {
        return event.type == GameEventType::move && event.t <= t;
    }));
}

GameResult playGame(const GameSetup& setup, const std::string& botName) {
    BotGame game(setup);
    const std::unique_ptr<Bot> bot = makeBot(botName, setup);
    if (game.begin()) {
        while (game.settle()) {
            if (const std::optional<BotMove> move = bot->choose(game.view())) {
                game.move(*move);
            } else {
                game.idle();
            }
        }
    }
    return game.finish();
}

} // namespace orchard
