/*
 * Gives each game state its name as text; a value outside the four enumerators reads as
 * GameActive.
 */
#include "engine/Enums.h"

namespace orchard {

const char* gameStateName(GameState state) {
    switch (state) {
    case GameState::GamePending:
        return "GamePending";
    case GameState::GameActive:
        return "GameActive";
    case GameState::GameFinalizing:
        return "GameFinalizing";
    case GameState::GameOver:
        return "GameOver";
    }
    return "GameActive";
}

} // namespace orchard
