#pragma once

#include <array>
#include <memory>

namespace orchard {

enum class BoardDirection {
    Top = 0,
    Bottom = 1,
    Left = 2,
    Right = 3,
    BottomRight = 4,
    BottomLeft = 5,
    TopLeft = 6,
    TopRight = 7
};
enum class Check {
    UP = 0,
    DOWN = 1,
    LEFT = 2,
    RIGHT = 3,
    TopRight = 4,
    TopLeft = 5,
    BottomLeft = 6,
    BottomRight = 7
};
enum class Gravity { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
enum class GameState { GamePending = 0, GameActive = 1, GameFinalizing = 2, GameOver = 3 };
enum class BoardType { Square = 0 };
enum class SquareMode { CrossType = 0, Box9x9Type = 1 };
enum class NewPieceMethod { FallByGravity = 0 };
enum class PowerType { NONE = 0, POWH = 1, POWV = 2, POWT = 3, POW5 = 4, POW6 = 5 };

const char* gameStateName(GameState state);

// A board position {x, y}. Each cell owns one for its whole life; trackers share that very object,
// so "the same position" can be asked by identity.
using ArrayRef = std::array<int, 2>;
using ArrayRefPtr = std::shared_ptr<const ArrayRef>;

} // namespace orchard
