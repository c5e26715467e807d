#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

class Board;
class GameManager;

// One cell of a scenario board: "." nothing, "0".."8" a fruit, "H3"/"V3"/"B3" a line piece or
// bomb of colour 3, "F" a five piece, "S" a six piece, "W0"/"W1" a worm with that look.
struct BoardToken {
    std::string kind; // class name of the piece kind, empty for no piece
    int colour = 0;
};

std::optional<BoardToken> parseBoardToken(const std::string& token);
std::string tokenOf(const Board& cell);

// Which sort of token a kind of piece (by its kindName) shows: a fruit, a worm, one of the
// lettered specials, or none the board knows.
int tokenSortOf(const char* kindName);
// A number for the cell's token, given the sort its piece's kind shows: two cells have the same
// number exactly when they have the same token, and no text is made for it.
int64_t tokenCode(const Board& cell, int sort);

// Puts the scenario's pieces on the board; the error says which row or token is wrong.
std::string placeBoard(GameManager& gm, const std::vector<std::string>& rows);

} // namespace orchard
