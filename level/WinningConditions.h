#pragma once

#include "engine/LevelGoal.h"
#include "level/MissionCount.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace orchard {

class Board;
class GameManager;
class GamePiece;

// The level's goal: its limit, its score thresholds and its item goals. It starts the game.
class WinningConditions : public LevelGoal {
public:
    // The running game's goal, or null when its level has none.
    static WinningConditions* of(Engine& engine);

    bool startGameImmediately = true;
    float checkSpeed = 1.f;
    bool specialTheLeftovers = true;
    float secondsPerSpecial = 5.f;
    int movesPerSpecial = 5;
    bool popSpecialsBeforeEnd = true;
    bool isTimerGame = false;
    Weak<TextMesh> timeLabel;
    Weak<TextMesh> timeText;
    float TimeGiven = 120.f;
    bool isMaxMovesGame = false;
    Weak<TextMesh> movesLabel;
    Weak<TextMesh> movesText;
    int allowedMoves = 40;
    bool isScoreGame = true;
    bool scoreRequiredWin = true;
    bool scoreEndsGame = false;
    int scoreToReach = 10000;
    int scoreMilestone2 = 20000;
    int scoreMilestone3 = 30000;
    bool isClearShadedGame = false;
    bool shadesRequiredWin = true;
    bool shadesEndsGame = true;
    int shadesLeft = 1;
    bool isGetTypesGame = false;
    bool typesRequiredWin = true;
    bool typeEndsGame = true;
    bool collectedAll = false;
    bool isTreasureGame = false;
    bool treasureRequiredWin = true;
    bool treasureEndsGame = true;
    Weak<TextMesh> treasureLabel;
    Weak<TextMesh> treasureText;
    int numOfTreasures1 = 3;
    int numOfTreasures2 = 3;
    int countSpwanTreasure1 = 3;
    int countSpwanTreasure2 = 3;
    int maxOnScreen = 2;
    int chanceToSpawn = 10;
    std::vector<std::array<float, 2>> treasureGoal;
    std::vector<std::shared_ptr<GamePiece>> treasureList;
    int treasuresCollected = 0;
    int treasuresSpawned = 0;
    Weak<GameObject> GameOverMessage;
    Weak<Animator> LayerWinAnim;
    Weak<Animator> LayerGameOverAnim;
    std::vector<Weak<GameObject>> ListQuaMission;
    std::vector<Weak<TextMesh>> ListTextMesh;
    // The counts of the mission items, item by item as in ListTextMesh.
    std::vector<MissionCount> missions;
    GameManager* gm = nullptr;
    float timeKeeper = 0.f;
    bool isGameOver = false;
    std::vector<Weak<GameObject>> Starts;
    std::string particleStar;
    bool isFruitBom = false;
    int MaxBom = 0;
    int countBom = 0;
    bool checkGameoverbom = false;
    bool checkgio = false;
    Weak<TextMesh> txtWinScore;
    Weak<TextMesh> txtWinLevel;
    Weak<TextMesh> txtFailScore;
    Weak<TextMesh> txtFailLevel;
    // The lose layer's line that says why the level was lost.
    Weak<TextMesh> txtFailReason;
    // The win layer's line that says what was achieved, and its mark of a new best.
    Weak<TextMesh> txtWinGoal;
    Weak<GameObject> NewBest;
    // The result card is up and its buttons lead on; until then a tap may hurry the end.
    bool resultReady = false;
    std::string SauBom;
    Weak<GameObject> halo;
    Weak<GameObject> LayerShare;
    // Settled the moment play stops: why the level ended ("goal", "moves", "time", "baskets",
    // "fruitBomb") and whether it was won. Nothing in the end phase changes either.
    std::string endReason;
    bool wonAtEnd = false;

    template <class V> void visitFields(V& v) {
        v("startGameImmediately", startGameImmediately);
        v("checkSpeed", checkSpeed);
        v("specialTheLeftovers", specialTheLeftovers);
        v("secondsPerSpecial", secondsPerSpecial);
        v("movesPerSpecial", movesPerSpecial);
        v("popSpecialsBeforeEnd", popSpecialsBeforeEnd);
        v("isTimerGame", isTimerGame);
        v("TimeGiven", TimeGiven);
        v("isMaxMovesGame", isMaxMovesGame);
        v("allowedMoves", allowedMoves);
        v("scoreToReach", scoreToReach);
        v("scoreMilestone2", scoreMilestone2);
        v("scoreMilestone3", scoreMilestone3);
        v("isGetTypesGame", isGetTypesGame);
        v("isTreasureGame", isTreasureGame);
        v("numOfTreasures1", numOfTreasures1);
        v("numOfTreasures2", numOfTreasures2);
        v("countSpwanTreasure1", countSpwanTreasure1);
        v("countSpwanTreasure2", countSpwanTreasure2);
        v("maxOnScreen", maxOnScreen);
        v("chanceToSpawn", chanceToSpawn);
        v("isFruitBom", isFruitBom);
        v("MaxBom", MaxBom);
    }

    void start() override;
    void startThisGame();

    bool allowsMove(int movesTaken) const override;
    int& wormsToMake(int look) override;
    bool canSpawnTreasure() override;
    int countTreasureSpawned() override;
    void listTreasure(const std::shared_ptr<GamePiece>& worm) override;

    // The three routines of a level in play: on-screen counters, goal checks, seconds.
    Routine updateStatus();
    Routine routineCheck();
    Routine timer();

    // Each check ends the level when its condition holds, and says whether it held.
    bool checkTime();
    bool checkMoves();
    bool checkScore();
    bool checkNumsOfType();
    bool checkTreasures();
    bool CheckBom();
    bool CheckGio();

    // A basket caught a fruit of this kind: its mission item counts down.
    void RemoveFruit(const std::string& name);

    // The end of the level: leftovers into specials, the specials fired, then the result.
    Routine gameOver();
    Routine validateWinLose();
    // The card comes up before its stars, so they land on it one by one.
    void revealResult(bool playerWon, int star);
    void ShowLayerGameover(bool playerWon, int star);
    std::string goalSummary() const;
    void SaveLevel(int star);
    int starsFor(long long finalScore) const;
    bool isWon(long long scoreNow) const;

    bool convertTime();
    bool convertMoves();
    // False when no cell can take a special.
    bool randomSpecialABoard();
    Board* getRandomBoard();
    bool hasRemainingSpecials();
    void popASpecialPiece();

private:
    bool endIf(bool holds, const char* reason);
    std::string reasonFor(const char* check) const;
    Routine spendLeftovers();
    Routine convertLeftovers();
    Routine popSpecials();
    // Play has stopped for good once the board is settled, no special power is under way and it
    // stays so for a moment: only then is the score final.
    bool boardIsQuiet() const;
    Routine waitForQuietBoard();
    void runChecks();
    void showTime();
    void showMoves();
    void countShades();
    void checkMissions();
    void collectTreasures();
    void collectTreasureAt(const std::array<float, 2>& goal);
    void showWormsLeft(size_t item);
    void showFruitsLeft(size_t item);
    void showStar(size_t index);
};

} // namespace orchard
