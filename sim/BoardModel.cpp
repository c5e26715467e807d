#include "sim/BoardModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>

namespace orchard {

namespace {

constexpr int lockedPanel = 2;
// A rock or ice holds its cell fast: what stands there neither moves, matches nor lets anything
// fall through, so to the model it is a wall until it breaks.
constexpr int rockPanel = 3;
constexpr int icePanel = 4;
constexpr char emptied = 'e';

bool coloured(char kind) {
    return kind == 'n' || kind == 'H' || kind == 'V' || kind == 'B';
}

bool isFive(char kind) {
    return kind == 'F' || kind == 'S';
}

bool isSpecial(char kind) {
    return kind == 'H' || kind == 'V' || kind == 'B' || isFive(kind);
}

// What a cell counts as in a run: its colour when it holds a coloured piece, otherwise a number
// of its own that no other cell has.
template <class Cells> std::vector<int> runKeys(const Cells& cells) {
    std::vector<int> keys(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        keys[i] =
            coloured(cells[i].kind) ? cells[i].colour : std::numeric_limits<int>::min() + static_cast<int>(i);
    }
    return keys;
}

bool any(const std::vector<bool>& marks) {
    return std::find(marks.begin(), marks.end(), true) != marks.end();
}

} // namespace

BoardModel::BoardModel(const std::vector<std::string>& rows, const std::vector<std::vector<int>>& panels)
    : height(static_cast<int>(rows.size())) {
    for (size_t row = 0; row < rows.size(); ++row) {
        size_t begin = 0;
        int x = 0;
        while (begin <= rows[row].size()) {
            size_t end = rows[row].find(' ', begin);
            end = end == std::string::npos ? rows[row].size() : end;
            const std::string token = rows[row].substr(begin, end - begin);
            Piece piece;
            if (token.size() == 1 && token[0] >= '0' && token[0] <= '8') {
                piece = {'n', token[0] - '0'};
            } else if (!token.empty() && token != ".") {
                const bool hasColour = token.size() == 2 && token[0] != 'W';
                piece = {token[0], hasColour ? token[1] - '0' : -1};
            }
            const int panel = row < panels.size() && static_cast<size_t>(x) < panels[row].size()
                                  ? panels[row][static_cast<size_t>(x)]
                                  : 0;
            if (panel == rockPanel || panel == icePanel) {
                piece = {' ', -1};
            }
            start.push_back(piece);
            locked.push_back(panel == lockedPanel);
            ++x;
            begin = end + 1;
        }
        width = x;
    }
    Cascade ignored;
    std::vector<int> noSpecials;
    startHasLines = any(lines(start, ignored, noSpecials));
}

bool BoardModel::movable(int x, int row) const {
    return start[static_cast<size_t>(at(x, row))].kind != ' ' && !locked[static_cast<size_t>(at(x, row))];
}

BotMove BoardModel::moveOf(int a, int b) const {
    return {{a % width, height - 1 - a / width}, {b % width, height - 1 - b / width}};
}

std::vector<BotMove> BoardModel::swaps() const {
    std::vector<BotMove> found;
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            if (!movable(x, row)) {
                continue;
            }
            if (x + 1 < width && movable(x + 1, row)) {
                found.push_back(moveOf(at(x, row), at(x + 1, row)));
            }
            if (row > 0 && movable(x, row - 1)) {
                found.push_back(moveOf(at(x, row), at(x, row - 1)));
            }
        }
    }
    return found;
}

std::optional<Cascade> BoardModel::play(const BotMove& move) const {
    Cells cells = start;
    const int a = at(move.from[0], height - 1 - move.from[1]);
    const int b = at(move.to[0], height - 1 - move.to[1]);
    std::swap(cells[static_cast<size_t>(a)], cells[static_cast<size_t>(b)]);
    Cascade cascade;
    std::vector<int> kept;
    std::vector<bool> gone(cells.size(), false);
    const char kindA = cells[static_cast<size_t>(a)].kind;
    const char kindB = cells[static_cast<size_t>(b)].kind;
    if (isSpecial(kindA) && isSpecial(kindB)) {
        gone[static_cast<size_t>(a)] = gone[static_cast<size_t>(b)] = true;
    } else if (isFive(kindA) || isFive(kindB)) {
        const Piece& other = cells[static_cast<size_t>(isFive(kindA) ? b : a)];
        markColour(cells, coloured(other.kind) ? other.colour : commonestColour(cells), gone);
        gone[static_cast<size_t>(a)] = gone[static_cast<size_t>(b)] = true;
    } else if (startHasLines || swapSetsOff(cells, a, b)) {
        gone = lines(cells, cascade, kept);
    }
    if (!any(gone)) {
        return std::nullopt;
    }
    while (any(gone)) {
        fire(cells, gone, cascade);
        remove(cells, gone, kept, cascade);
        fall(cells, cascade);
        ++cascade.waves;
        kept.clear();
        gone = lines(cells, cascade, kept);
    }
    return cascade;
}

bool BoardModel::swapSetsOff(const Cells& cells, int a, int b) const {
    return standsInLine(cells, a) || standsInLine(cells, b);
}

// Whether the cell is one of three or more of one colour in its row or its column, as lines()
// finds them.
bool BoardModel::standsInLine(const Cells& cells, int cell) const {
    const Piece& piece = cells[static_cast<size_t>(cell)];
    if (!coloured(piece.kind)) {
        return false;
    }
    const int x = cell % width;
    const int row = cell / width;
    auto matches = [&](int cx, int crow) {
        const Piece& other = cells[static_cast<size_t>(at(cx, crow))];
        return coloured(other.kind) && other.colour == piece.colour;
    };
    int across = 1;
    for (int cx = x - 1; cx >= 0 && matches(cx, row); --cx) {
        ++across;
    }
    for (int cx = x + 1; cx < width && matches(cx, row); ++cx) {
        ++across;
    }
    int down = 1;
    for (int crow = row - 1; crow >= 0 && matches(x, crow); --crow) {
        ++down;
    }
    for (int crow = row + 1; crow < height && matches(x, crow); ++crow) {
        ++down;
    }
    return across >= 3 || down >= 3;
}

// Runs of three or more; a run of four or more leaves a special in its middle, and a cell where a
// row run crosses a column run leaves a bomb.
std::vector<bool> BoardModel::lines(const Cells& cells, Cascade& cascade,
                                    std::vector<int>& newSpecials) const {
    // One mark a cell for each way its lines run: a cell in both is where a special is made.
    constexpr unsigned char across = 1;
    constexpr unsigned char down = 2;
    std::vector<unsigned char> marks(cells.size(), 0);
    const std::vector<int> keys = runKeys(cells);
    auto keyAt = [&](int cell) { return keys[static_cast<size_t>(cell)]; };
    auto scan = [&](int count, int length, auto cellAt, unsigned char way) {
        for (int line = 0; line < count; ++line) {
            int runStart = 0;
            for (int i = 1; i <= length; ++i) {
                if (i < length && keyAt(cellAt(line, i)) == keyAt(cellAt(line, runStart))) {
                    continue;
                }
                // Only coloured pieces share a key, so a run of three is always one of them.
                if (i - runStart >= 3) {
                    for (int j = runStart; j < i; ++j) {
                        marks[static_cast<size_t>(cellAt(line, j))] |= way;
                    }
                    if (i - runStart >= 4) {
                        ++cascade.specialsMade;
                        newSpecials.push_back(cellAt(line, (runStart + i) / 2));
                    }
                }
                runStart = i;
            }
        }
    };
    scan(
        height, width, [this](int row, int x) { return at(x, row); }, across);
    scan(
        width, height, [this](int x, int row) { return at(x, row); }, down);
    std::vector<bool> gone(cells.size(), false);
    for (size_t i = 0; i < cells.size(); ++i) {
        gone[i] = marks[i] != 0;
        if (marks[i] == (across | down)) {
            ++cascade.specialsMade;
            newSpecials.push_back(static_cast<int>(i));
        }
    }
    return gone;
}

// Specials caught in what goes fire in turn, and what they clear may hold more of them.
void BoardModel::fire(const Cells& cells, std::vector<bool>& gone, Cascade& cascade) const {
    std::vector<bool> fired(cells.size(), false);
    bool firing = true;
    while (firing) {
        firing = false;
        for (size_t i = 0; i < cells.size(); ++i) {
            const char kind = cells[i].kind;
            if (!gone[i] || fired[i] || !isSpecial(kind)) {
                continue;
            }
            fired[i] = firing = true;
            ++cascade.specialsFired;
            const int x = static_cast<int>(i) % width;
            const int row = static_cast<int>(i) / width;
            for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
                const int dx = j % width - x;
                const int dy = j / width - row;
                const bool hit = (kind == 'H' && dy == 0) || (kind == 'V' && dx == 0) ||
                                 (kind == 'B' && std::abs(dx) <= 1 && std::abs(dy) <= 1);
                gone[static_cast<size_t>(j)] = gone[static_cast<size_t>(j)] || hit;
            }
            if (isFive(kind)) {
                markColour(cells, commonestColour(cells), gone);
            }
        }
    }
}

void BoardModel::markColour(const Cells& cells, int colour, std::vector<bool>& gone) const {
    for (size_t i = 0; i < cells.size(); ++i) {
        gone[i] = gone[i] || (coloured(cells[i].kind) && cells[i].colour == colour);
    }
}

int BoardModel::commonestColour(const Cells& cells) const {
    std::array<int, 9> counts{};
    for (const Piece& piece : cells) {
        if (piece.kind == 'n') {
            ++counts[static_cast<size_t>(piece.colour)];
        }
    }
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Worms are not cleared: they only come down.
void BoardModel::remove(Cells& cells, const std::vector<bool>& gone, const std::vector<int>& kept,
                        Cascade& cascade) const {
    for (size_t i = 0; i < cells.size(); ++i) {
        Piece& piece = cells[i];
        if (!gone[i] || piece.kind == ' ' || piece.kind == 'W') {
            continue;
        }
        ++cascade.cleared;
        if (coloured(piece.kind)) {
            ++cascade.clearedByColour[static_cast<size_t>(piece.colour)];
        }
        piece.kind = emptied;
    }
    for (const int cell : kept) {
        Piece& piece = cells[static_cast<size_t>(cell)];
        if (piece.kind == emptied) {
            piece.kind = 'H';
        }
    }
}

// Each column closes up between the cells that hold nothing; what comes in from above is unknown,
// and a worm on the bottom row leaves the board.
void BoardModel::fall(Cells& cells, Cascade& cascade) const {
    for (int x = 0; x < width; ++x) {
        int bottom = height - 1;
        while (bottom >= 0) {
            int top = bottom;
            while (top >= 0 && cells[static_cast<size_t>(at(x, top))].kind != ' ') {
                --top;
            }
            int landing = bottom;
            for (int row = bottom; row > top; --row) {
                Piece piece = cells[static_cast<size_t>(at(x, row))];
                if (piece.kind == emptied) {
                    continue;
                }
                if (piece.kind == 'W') {
                    cascade.wormDrop += landing - row;
                }
                cells[static_cast<size_t>(at(x, landing--))] = piece;
            }
            for (; landing > top; --landing) {
                cells[static_cast<size_t>(at(x, landing))] = {'?', -1};
            }
            bottom = top - 1;
        }
        Piece& lowest = cells[static_cast<size_t>(at(x, height - 1))];
        if (lowest.kind == 'W') {
            ++cascade.wormsOut;
            lowest = {'?', -1};
        }
    }
}

} // namespace orchard
