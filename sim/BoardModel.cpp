#include "sim/BoardModel.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace orchard {

namespace {

constexpr int lockedPanel = 2;
// A rock or ice holds its cell fast: what stands there neither moves, matches nor lets anything
// fall through, so to the model it is a wall until it breaks.
constexpr int rockPanel = 3;
constexpr int icePanel = 4;
constexpr char emptied = 'e';
// One mark a cell for each way its lines run: a cell in both is where a special is made.
constexpr unsigned char across = 1;
constexpr unsigned char down = 2;

bool coloured(char kind) {
    return kind == 'n' || kind == 'H' || kind == 'V' || kind == 'B';
}

bool isFive(char kind) {
    return kind == 'F' || kind == 'S';
}

bool isSpecial(char kind) {
    return kind == 'H' || kind == 'V' || kind == 'B' || isFive(kind);
}

// Two specials swapped, or a five with anything, go off whatever lines the board holds.
bool firesOnItsOwn(char kindA, char kindB) {
    return (isSpecial(kindA) && isSpecial(kindB)) || isFive(kindA) || isFive(kindB);
}

size_t index(int cell) {
    return static_cast<size_t>(cell);
}

} // namespace

BoardModel::Piece::Piece(char pieceKind, int pieceColour)
    : kind(pieceKind), colour(pieceColour), run(coloured(pieceKind) ? pieceColour : noRun) {}

BoardModel::BoardModel(const std::vector<std::string>& rows, const std::vector<std::vector<int>>& panels)
    : height(static_cast<int>(rows.size())) {
    for (size_t row = 0; row < rows.size(); ++row) {
        const std::string_view text = rows[row];
        size_t begin = 0;
        int x = 0;
        while (begin <= text.size()) {
            size_t end = text.find(' ', begin);
            end = end == std::string_view::npos ? text.size() : end;
            const std::string_view token = text.substr(begin, end - begin);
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
            locked.push_back(panel == lockedPanel ? 1 : 0);
            ++x;
            begin = end + 1;
        }
        width = x;
    }
    scratch.cells = start;
    scratch.gone.assign(start.size(), 0);
    scratch.runs.assign(start.size(), 0);
    scratch.fired.assign(start.size(), 0);
    scratch.lowestChange.assign(static_cast<size_t>(width), -1);
    Cascade ignored;
    startHasLines = lines(ignored);
    scratch.kept.clear();
}

bool BoardModel::movable(int cell) const {
    return start[index(cell)].kind != ' ' && locked[index(cell)] == 0;
}

BotMove BoardModel::moveOf(int a, int b) const {
    return {{a % width, height - 1 - a / width}, {b % width, height - 1 - b / width}};
}

std::vector<BotMove> BoardModel::swaps() const {
    std::vector<BotMove> found;
    found.reserve(2 * start.size());
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            if (!movable(at(x, row))) {
                continue;
            }
            if (x + 1 < width && movable(at(x + 1, row))) {
                found.push_back(moveOf(at(x, row), at(x + 1, row)));
            }
            if (row > 0 && movable(at(x, row - 1))) {
                found.push_back(moveOf(at(x, row), at(x, row - 1)));
            }
        }
    }
    return found;
}

// The swap is played out on the scratch board, which is put back to the start afterwards.
std::optional<Cascade> BoardModel::play(const BotMove& move) const {
    Cells& cells = scratch.cells;
    const int a = at(move.from[0], height - 1 - move.from[1]);
    const int b = at(move.to[0], height - 1 - move.to[1]);
    std::swap(cells[index(a)], cells[index(b)]);
    scratch.kept.clear();
    Cascade cascade;
    if (!firstWave(a, b, cascade)) {
        std::swap(cells[index(a)], cells[index(b)]);
        return std::nullopt;
    }
    // Once a wave took every run the board had, what the next one finds must hold a piece that
    // fell or came in; a swap of specials leaves the runs it did not touch standing.
    bool everyRunTaken = !firesOnItsOwn(cells[index(a)].kind, cells[index(b)].kind);
    // Every wave leaves fewer pieces than the one before, so no cascade outlasts a wave a cell. A
    // block of one colour three by three is the exception: all nine cross, become specials and line
    // up again, wave after wave; it stops here.
    bool found = true;
    while (found && cascade.waves < width * height) {
        fire(cascade);
        remove(cascade);
        fall(cascade);
        ++cascade.waves;
        scratch.kept.clear();
        found = everyRunTaken ? linesWhereFallen(cascade) : lines(cascade);
        everyRunTaken = true;
    }
    cells = start;
    return cascade;
}

// Marks what the swap itself sets off; false when it sets off nothing.
bool BoardModel::firstWave(int a, int b, Cascade& cascade) const {
    const Cells& cells = scratch.cells;
    Marks& gone = scratch.gone;
    const char kindA = cells[index(a)].kind;
    const char kindB = cells[index(b)].kind;
    if (isSpecial(kindA) && isSpecial(kindB)) {
        std::fill(gone.begin(), gone.end(), 0);
        gone[index(a)] = gone[index(b)] = 1;
        return true;
    }
    if (isFive(kindA) || isFive(kindB)) {
        std::fill(gone.begin(), gone.end(), 0);
        const Piece& other = cells[index(isFive(kindA) ? b : a)];
        markColour(coloured(other.kind) ? other.colour : commonestColour());
        gone[index(a)] = gone[index(b)] = 1;
        return true;
    }
    if (startHasLines) {
        return lines(cascade);
    }
    return (standsInLine(a) || standsInLine(b)) && linesThrough(a, b, cascade);
}

// Whether the cell is one of three or more of one colour in its row or its column, as lines()
// finds them.
bool BoardModel::standsInLine(int cell) const {
    const Cells& cells = scratch.cells;
    const Piece& piece = cells[index(cell)];
    if (!coloured(piece.kind)) {
        return false;
    }
    const int x = cell % width;
    const int row = cell / width;
    auto matches = [&](int cx, int crow) {
        const Piece& other = cells[index(at(cx, crow))];
        return other.run == piece.run;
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

// Runs of three or more over the whole board, marked in `gone`; false when there are none.
bool BoardModel::lines(Cascade& cascade) const {
    clearMarks();
    bool found = false;
    for (int row = 0; row < height; ++row) {
        found = scanRow(row, cascade) || found;
    }
    for (int x = 0; x < width; ++x) {
        found = scanColumn(x, cascade) || found;
    }
    return found;
}

// On a board with no line of its own every run a swap makes goes through one of its two cells,
// so only their rows and columns need looking at.
bool BoardModel::linesThrough(int a, int b, Cascade& cascade) const {
    clearMarks();
    bool found = scanRow(a / width, cascade);
    if (b / width != a / width) {
        found = scanRow(b / width, cascade) || found;
    }
    found = scanColumn(a % width, cascade) || found;
    if (b % width != a % width) {
        found = scanColumn(b % width, cascade) || found;
    }
    return found;
}

// After a wave that took every run, a new run holds a piece that moved or came in: one in a
// column that lost pieces, no lower than the lowest of them.
bool BoardModel::linesWhereFallen(Cascade& cascade) const {
    clearMarks();
    bool found = false;
    int lowest = -1;
    for (int x = 0; x < width; ++x) {
        if (scratch.lowestChange[index(x)] >= 0) {
            found = scanColumn(x, cascade) || found;
            lowest = std::max(lowest, scratch.lowestChange[index(x)]);
        }
    }
    for (int row = 0; row <= lowest; ++row) {
        found = scanRow(row, cascade) || found;
    }
    return found;
}

void BoardModel::clearMarks() const {
    std::fill(scratch.runs.begin(), scratch.runs.end(), 0);
    std::fill(scratch.gone.begin(), scratch.gone.end(), 0);
}

bool BoardModel::scanRow(int row, Cascade& cascade) const {
    return scan(at(0, row), 1, width, across, cascade);
}

bool BoardModel::scanColumn(int x, Cascade& cascade) const {
    return scan(at(x, 0), width, height, down, cascade);
}

// One row or column, `length` cells `step` apart, each scanned once a wave: a run of four or more
// leaves a special in its middle, and so does a cell where a row run crosses a column run.
bool BoardModel::scan(int first, int step, int length, unsigned char way, Cascade& cascade) const {
    const Cells& cells = scratch.cells;
    auto cellAt = [&](int i) { return first + i * step; };
    // Only coloured pieces run on, so a run of three is always one of them.
    auto runsOn = [&](int i, int runStart) {
        const int head = cells[index(cellAt(runStart))].run;
        return head != Piece::noRun && cells[index(cellAt(i))].run == head;
    };
    bool found = false;
    int runStart = 0;
    for (int i = 1; i <= length; ++i) {
        if (i < length && runsOn(i, runStart)) {
            continue;
        }
        if (i - runStart >= 3) {
            found = true;
            for (int j = runStart; j < i; ++j) {
                const int cell = cellAt(j);
                unsigned char& marks = scratch.runs[index(cell)];
                marks |= way;
                scratch.gone[index(cell)] = 1;
                if (marks == (across | down)) {
                    ++cascade.specialsMade;
                    scratch.kept.push_back(cell);
                }
            }
            if (i - runStart >= 4) {
                ++cascade.specialsMade;
                scratch.kept.push_back(cellAt((runStart + i) / 2));
            }
        }
        runStart = i;
    }
    return found;
}

// Specials caught in what goes fire in turn, and what they clear may hold more of them.
void BoardModel::fire(Cascade& cascade) const {
    const Cells& cells = scratch.cells;
    Marks& fired = scratch.fired;
    std::fill(fired.begin(), fired.end(), 0);
    bool firing = true;
    while (firing) {
        firing = false;
        for (size_t i = 0; i < cells.size(); ++i) {
            const char kind = cells[i].kind;
            if (scratch.gone[i] == 0 || fired[i] != 0 || !isSpecial(kind)) {
                continue;
            }
            fired[i] = 1;
            firing = true;
            ++cascade.specialsFired;
            fireOne(static_cast<int>(i), kind);
        }
    }
}

void BoardModel::fireOne(int cell, char kind) const {
    Marks& gone = scratch.gone;
    const int x = cell % width;
    const int row = cell / width;
    if (kind == 'H') {
        std::fill_n(gone.begin() + at(0, row), width, 1);
    } else if (kind == 'V') {
        for (int crow = 0; crow < height; ++crow) {
            gone[index(at(x, crow))] = 1;
        }
    } else if (kind == 'B') {
        for (int crow = std::max(row - 1, 0); crow <= std::min(row + 1, height - 1); ++crow) {
            for (int cx = std::max(x - 1, 0); cx <= std::min(x + 1, width - 1); ++cx) {
                gone[index(at(cx, crow))] = 1;
            }
        }
    } else {
        markColour(commonestColour());
    }
}

void BoardModel::markColour(int colour) const {
    const Cells& cells = scratch.cells;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (coloured(cells[i].kind) && cells[i].colour == colour) {
            scratch.gone[i] = 1;
        }
    }
}

int BoardModel::commonestColour() const {
    std::array<int, 9> counts{};
    for (const Piece& piece : scratch.cells) {
        if (piece.kind == 'n') {
            ++counts[static_cast<size_t>(piece.colour)];
        }
    }
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Worms are not cleared: they only come down.
void BoardModel::remove(Cascade& cascade) const {
    Cells& cells = scratch.cells;
    std::fill(scratch.lowestChange.begin(), scratch.lowestChange.end(), -1);
    for (size_t i = 0; i < cells.size(); ++i) {
        Piece& piece = cells[i];
        if (scratch.gone[i] == 0 || piece.kind == ' ' || piece.kind == 'W') {
            continue;
        }
        int& lowest = scratch.lowestChange[i % static_cast<size_t>(width)];
        lowest = std::max(lowest, static_cast<int>(i) / width);
        ++cascade.cleared;
        if (coloured(piece.kind)) {
            ++cascade.clearedByColour[static_cast<size_t>(piece.colour)];
        }
        piece = {emptied, piece.colour};
    }
    for (const int cell : scratch.kept) {
        Piece& piece = cells[index(cell)];
        if (piece.kind == emptied) {
            piece = {'H', piece.colour};
        }
    }
}

// Each column closes up between the cells that hold nothing; what comes in from above is unknown,
// and a worm on the bottom row leaves the board.
void BoardModel::fall(Cascade& cascade) const {
    Cells& cells = scratch.cells;
    for (int x = 0; x < width; ++x) {
        // Below the lowest piece the column lost nothing moves.
        int bottom = scratch.lowestChange[index(x)];
        while (bottom >= 0) {
            int top = bottom;
            while (top >= 0 && cells[index(at(x, top))].kind != ' ') {
                --top;
            }
            int landing = bottom;
            for (int row = bottom; row > top; --row) {
                const Piece piece = cells[index(at(x, row))];
                if (piece.kind == emptied) {
                    continue;
                }
                if (piece.kind == 'W') {
                    cascade.wormDrop += landing - row;
                }
                cells[index(at(x, landing--))] = piece;
            }
            for (; landing > top; --landing) {
                cells[index(at(x, landing))] = {'?', -1};
            }
            bottom = top - 1;
        }
        Piece& lowest = cells[index(at(x, height - 1))];
        if (lowest.kind == 'W') {
            ++cascade.wormsOut;
            lowest = {'?', -1};
            scratch.lowestChange[index(x)] = height - 1;
        }
    }
}

} // namespace orchard
