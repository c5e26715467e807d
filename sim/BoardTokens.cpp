/*
 * Translates between the text tokens of a scenario board and the pieces in the live cells.
 * placeBoard() splits each row, has every token parsed and puts the resulting piece in its cell,
 * while tokenOf() goes the other way and names what a cell holds. tokenSortOf() and tokenCode()
 * give that same answer as a number, so they have to draw the same distinctions as tokenOf().
 * Parsing, naming and numbering share one table of letters, whose order also fixes the sort
 * numbers.
 */
#include "sim/BoardTokens.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"

#include <iterator>
#include <sstream>
#include <string_view>

namespace orchard {

namespace {

struct Prefix {
    char letter;
    const char* kind;
    // Whether a digit follows the letter; for a worm that digit is its look.
    bool coloured;
};

constexpr Prefix prefixes[] = {
    {'H', "HorizontalPiece", true}, {'V', "VerticalPiece", true}, {'B', "BombPiece", true},
    {'F', "SpecialFive", false},    {'S', "SpecialSix", false},   {'W', "TreasurePiece", true},
};

bool isDigit(char c) {
    return c >= '0' && c <= '8';
}

PieceDefinition* kindNamed(GameManager& gm, const std::string& name) {
    for (PieceDefinition* kind : gm.pieceTypes) {
        if (name == kind->kindName()) {
            return kind;
        }
    }
    return nullptr;
}

// Two spaces in a row, or one at the start, give an empty token, which parseBoardToken() refuses:
// "1  2" becomes "1", "", "2". A single space at the end adds nothing.
std::vector<std::string> splitTokens(const std::string& row) {
    std::vector<std::string> tokens;
    std::string token;
    std::istringstream stream(row);
    while (std::getline(stream, token, ' ')) {
        tokens.push_back(token);
    }
    return tokens;
}

// A fruit colour indexes the level's fruit list; a worm's number is its look, not a colour.
bool hasFruitFor(const GameManager& gm, const BoardToken& token) {
    // F and S are parsed with colour 0, so they pass on any level that has a fruit at all.
    return token.kind.empty() || token.kind == "TreasurePiece" || token.colour < gm.NumOfActiveType;
}

} // namespace

std::optional<BoardToken> parseBoardToken(const std::string& token) {
    if (token == ".") {
        return BoardToken{};
    }
    if (token.size() == 1 && isDigit(token[0])) {
        return BoardToken{"NormalPiece", token[0] - '0'};
    }
    for (const Prefix& prefix : prefixes) {
        if (token.empty() || token[0] != prefix.letter) {
            continue;
        }
        if (!prefix.coloured && token.size() == 1) {
            return BoardToken{prefix.kind, 0};
        }
        const bool worm = prefix.letter == 'W';
        // "W1" passes, but "W2" matches no other prefix either and ends as nullopt.
        if (prefix.coloured && token.size() == 2 && isDigit(token[1]) && (!worm || token[1] <= '1')) {
            return BoardToken{prefix.kind, token[1] - '0'};
        }
    }
    return std::nullopt;
}

std::string tokenOf(const Board& cell) {
    if (!cell.isFilled()) {
        return ".";
    }
    const GamePiece& piece = *cell.piece();
    const std::string kind = piece.pd->kindName();
    if (kind == "NormalPiece") {
        return std::to_string(piece.slotNum);
    }
    if (kind == "TreasurePiece") {
        return piece.look == 1 ? "W1" : "W0";
    }
    for (const Prefix& prefix : prefixes) {
        if (kind == prefix.kind) {
            return prefix.coloured ? std::string(1, prefix.letter) + std::to_string(piece.slotNum)
                                   : std::string(1, prefix.letter);
        }
    }
    // This marks a kind outside the table; parseBoardToken() does not accept it back.
    return "?";
}

namespace {

constexpr int fruitSort = 0;
constexpr int wormSort = 1;
constexpr int firstPrefixSort = 2;
// One past the last table entry: with six prefixes the lettered sorts are 2 to 7 and this is 8.
constexpr int unknownSort = firstPrefixSort + static_cast<int>(std::size(prefixes));

} // namespace

// In the order tokenOf() asks, so that a kind it names two ways has the sort of the first.
int tokenSortOf(const char* kindName) {
    const std::string_view kind = kindName;
    if (kind == "NormalPiece") {
        return fruitSort;
    }
    if (kind == "TreasurePiece") {
        return wormSort;
    }
    for (size_t i = 0; i < std::size(prefixes); ++i) {
        if (kind == prefixes[i].kind) {
            return firstPrefixSort + static_cast<int>(i);
        }
    }
    return unknownSort;
}

// The sort and the number the token shows after it, if any: "." is the only token of an empty
// cell, and the sorts' texts never meet ("3", "W1", "H3", "F", "?").
int64_t tokenCode(const Board& cell, int sort) {
    if (!cell.isFilled()) {
        return -1;
    }
    const GamePiece& piece = *cell.piece();
    int number = 0;
    if (sort == fruitSort) {
        number = piece.slotNum;
    } else if (sort == wormSort) {
        number = piece.look == 1 ? 1 : 0;
    } else if (sort < unknownSort && prefixes[sort - firstPrefixSort].coloured) {
        // The bound on the sort keeps the index inside the table. For F, S and unknown kinds the
        // number stays 0, because their tokens show none.
        number = piece.slotNum;
    }
    // The sort fills the upper half and the number the lower: H3 is sort 2, so 2 * 2^32 + 3. Going
    // through uint32_t stops a negative number from spreading its sign over the sort.
    return static_cast<int64_t>(sort) << 32 | static_cast<uint32_t>(number);
}

// Returns an empty string on success. Pieces are placed as the tokens are read, so after an error
// the cells before the wrong one have already been changed.
std::string placeBoard(GameManager& gm, const std::vector<std::string>& rows) {
    if (static_cast<int>(rows.size()) != gm.boardHeight) {
        return "board needs " + std::to_string(gm.boardHeight) + " rows, has " + std::to_string(rows.size());
    }
    for (int row = 0; row < gm.boardHeight; ++row) {
        // The first row of text is the top of the board, while y counts up from the bottom: with 9
        // rows, row 0 is y 8.
        const int y = gm.boardHeight - 1 - row;
        const std::vector<std::string> tokens = splitTokens(rows[static_cast<size_t>(row)]);
        if (static_cast<int>(tokens.size()) != gm.boardWidth) {
            return "board row " + std::to_string(row) + " needs " + std::to_string(gm.boardWidth) + " tokens";
        }
        for (int x = 0; x < gm.boardWidth; ++x) {
            std::optional<BoardToken> token = parseBoardToken(tokens[static_cast<size_t>(x)]);
            if (!token) {
                return "board row " + std::to_string(row) + ": unknown token \"" +
                       tokens[static_cast<size_t>(x)] + "\"";
            }
            if (!hasFruitFor(gm, *token)) {
                return "board row " + std::to_string(row) + ": \"" + tokens[static_cast<size_t>(x)] +
                       "\" has colour " + std::to_string(token->colour) + ", but the level has " +
                       std::to_string(gm.NumOfActiveType) + " fruits (colours 0 to " +
                       std::to_string(gm.NumOfActiveType - 1) + ")";
            }
            Board& cell = gm.iBoard(x, y);
            // The token has been checked by now, so a wrong one is reported even over a cell that
            // takes no starting piece and is left as it is.
            if (!cell.panel || !cell.panel->pnd->hasStartingPiece) {
                continue;
            }
            if (token->kind.empty()) {
                cell.setPiece(nullptr);
                continue;
            }
            PieceDefinition* kind = kindNamed(gm, token->kind);
            if (!kind) {
                return "the level scene has no piece kind " + token->kind;
            }
            cell.createObject(kind, token->colour);
        }
    }
    return {};
}

} // namespace orchard
