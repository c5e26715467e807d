#pragma once

#include <functional>
#include <vector>

namespace orchard {

// Tells every piece kind and panel kind on the board about game-wide events, then any subscriber.
class BrixRelay {
public:
    using onEventDelegate = std::function<void()>;
    using onEventDelegateScore = std::function<int(int num, int x, int y)>;
    using onEventDelegateClick = std::function<void(int x, int y)>;

    static std::vector<onEventDelegate> dlgOnGameStart;
    static std::vector<onEventDelegate> dlgOnPlayerMove;
    static std::vector<onEventDelegate> dlgOnBoardStabilize;
    static std::vector<onEventDelegate> dlgOnCombo;
    static std::vector<onEventDelegate> dlgOnComboEnd;
    static std::vector<onEventDelegate> dlgOnNoMoreMoves;
    static std::vector<onEventDelegate> dlgOnBoardReset;
    static std::vector<onEventDelegateScore> dlgOnScoreIssue;
    static std::vector<onEventDelegateClick> dlgOnPieceClick;
    static std::vector<onEventDelegateClick> dlgOnPanelClick;

    static void onPreGameStart();
    static void onGameStart();
    static void onPlayerMove();
    static void onBoardStabilize();
    static void onCombo();
    static void onComboEnd();
    static void onNoMoreMoves();
    static void onBoardReset();
    static int onScoreIssue(int scoreGain, int x, int y);
    static void onPieceClick(int x, int y);
    static void onPanelClick(int x, int y);
};

} // namespace orchard
