/*
 * Holds the subscriber lists and the calls that announce each event to them. Listeners add
 * themselves straight to the public lists, and there is no call to remove a single one: a list is
 * emptied as a whole by onPreGameStart.
 */
#pragma once

#include <functional>
#include <vector>

namespace orchard {

class Engine;

// Tells every piece kind and panel kind on the board about game-wide events, then any subscriber.
// One per running game.
class BrixRelay {
public:
    explicit BrixRelay(Engine& engine) : game(engine) {}
    static BrixRelay& of(Engine& engine);

    using onEventDelegate = std::function<void()>;
    using onEventDelegateScore = std::function<int(int num, int x, int y)>;
    using onEventDelegateClick = std::function<void(int x, int y)>;

    std::vector<onEventDelegate> dlgOnGameStart;
    std::vector<onEventDelegate> dlgOnPlayerMove;
    std::vector<onEventDelegate> dlgOnBoardStabilize;
    std::vector<onEventDelegate> dlgOnCombo;
    std::vector<onEventDelegate> dlgOnComboEnd;
    std::vector<onEventDelegate> dlgOnNoMoreMoves;
    std::vector<onEventDelegate> dlgOnBoardReset;
    // The only list whose subscribers return something: their answer replaces the score gain.
    std::vector<onEventDelegateScore> dlgOnScoreIssue;
    std::vector<onEventDelegateClick> dlgOnPieceClick;
    std::vector<onEventDelegateClick> dlgOnPanelClick;

    void onPreGameStart();
    void onGameStart();
    void onPlayerMove();
    void onBoardStabilize();
    void onCombo();
    void onComboEnd();
    void onNoMoreMoves();
    void onBoardReset();
    int onScoreIssue(int scoreGain, int x, int y);
    void onPieceClick(int x, int y);
    void onPanelClick(int x, int y);

private:
    // A reference, so the engine must outlive the relay. The current level is looked up through it
    // at each event rather than kept here.
    Engine& game;
};

} // namespace orchard
