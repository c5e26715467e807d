#!/usr/bin/env python3
"""Writes assets/Level/Level4.json ... Level60.json from the table of level designs below.

Levels 1-3 are drawn by hand and left alone. Each design names its goal, its limit (moves or
seconds), the goal's size, how many fruits it plays and its board. The goal sizes were tuned with
the greedy bot (orchard-sim play) so that its win rate falls slowly along the levels.
"""

import json
import pathlib

# Fruits that look alike in colour never play together: one fruit of a family at most.
FAMILIES = [
    ["apple", "strawberry", "plum"],
    ["banana", "lemon"],
    ["orange"],
    ["pear"],
    ["grape"],
    ["blueberry"],
]

# Boards are drawn top row first: . plain, # hole, L lock, R rock, I ice, S shaded,
# A portal entry, B portal exit. Every board is 7 x 9.
BOARDS = {
    "full": ["......."] * 9,
    "corners": ["##...##", "#.....#"] + ["......."] * 5 + ["#.....#", "##...##"],
    "diamond": ["##...##", "#.....#", ".......", ".......", ".......", ".......", ".......", "#.....#", "##...##"],
    "waist": ["......."] * 3 + ["#.....#", "##...##", "#.....#"] + ["......."] * 3,
    "towers": ["...#..."] * 3 + ["......."] * 6,
    "cup": ["#.....#"] * 6 + ["......."] * 3,
    "locks": ["......."] * 4 + [".L...L.", "..L.L..", "...L...", "......."] + ["......."],
    "lockrow": ["......."] * 5 + ["LLLLLLL", "......."] + ["......."] * 2,
    "rocks": ["......."] * 4 + ["R.....R", "..R.R..", "R.....R", "...R...", "......."],
    "rockwall": ["......."] * 5 + [".RRRRR.", "......."] + ["......."] * 2,
    "ice": ["......."] * 5 + ["II.I.II", "I.....I", "II.I.II", "......."],
    "icecorners": ["##...##", "#.....#"] + ["......."] * 3 + ["II...II", "I.....I", "#IIIII#", "##...##"],
    "shaded": ["......."] * 3 + ["SSSSSSS", "S.....S", "S.....S", "SSSSSSS"] + ["......."] * 2,
    "shadedwaist": ["......."] * 3 + ["#SSSSS#", "##SSS##", "#SSSSS#"] + ["......."] * 3,
    "portal": ["......."] * 3 + ["...A...", "##.#.##", "...B..."] + ["......."] * 3,
    "portalrocks": ["......."] * 3 + ["...A...", "##.#.##", "R..B..R"] + [".R...R.", "......."] + ["......."],
    "mixed": ["#.....#", "......."] + ["..L.L..", "......."] + ["R.....R", "IIIIIII", "S.....S"] + ["SSSSSSS", "#.....#"],
    "fortress": ["##...##", "#.....#", "...A...", "..#.#..", "R..B..R", "LIIIIIL", "I.SSS.I", "#SSSSS#", "##...##"],
}

CELL_KINDS = {".": 0, "#": 1, "L": 2, "R": 3, "I": 4, "S": 5, "A": 6, "B": 7}


def L(number, goal, board, fruits, amount, moves=0, seconds=0, bombs=0):
    return dict(number=number, goal=goal, board=board, fruits=fruits, amount=amount, moves=moves,
                seconds=seconds, bombs=bombs)


# goal: score (with moves), time (score against the clock), fruit (catch fruit), worms, bombs
# (score while fruit bombs tick). amount: the score to reach, or the fruit or worms to bring in.
# A worm comes home in only about 60 % of the greedy bot's games with five fruits, whatever the
# board, so worm levels begin where the curve comes down to that; fewer moves or a sixth fruit
# make later ones harder. Four fruits would make them easy, but some games of those keep the bot
# searching for minutes.
DESIGNS = [
    L(4, "score", "corners", 5, amount=2650, moves=22),
    L(5, "fruit", "full", 5, amount=41, moves=30),
    L(6, "time", "full", 5, amount=4900, seconds=90),
    L(7, "score", "locks", 5, amount=5000, moves=22),
    L(8, "bombs", "corners", 5, amount=2650, moves=25, bombs=2),
    L(9, "fruit", "diamond", 5, amount=39, moves=30),
    L(10, "score", "rocks", 5, amount=5400, moves=22),
    L(11, "bombs", "full", 5, amount=3750, moves=25, bombs=2),
    L(12, "time", "waist", 5, amount=3250, seconds=90),
    L(13, "fruit", "ice", 5, amount=49, moves=30),
    L(14, "score", "shaded", 5, amount=5800, moves=22),
    L(15, "score", "cup", 5, amount=2900, moves=24),
    L(16, "score", "portal", 5, amount=3350, moves=24),
    L(17, "fruit", "locks", 5, amount=54, moves=30),
    L(18, "bombs", "corners", 5, amount=3000, moves=25, bombs=2),
    L(19, "time", "towers", 5, amount=3900, seconds=90),
    L(20, "score", "icecorners", 5, amount=3650, moves=24),
    L(21, "time", "shaded", 5, amount=7600, seconds=90),
    L(22, "fruit", "waist", 5, amount=43, moves=30),
    L(23, "score", "cup", 5, amount=3250, moves=24),
    L(24, "bombs", "locks", 5, amount=3750, moves=25, bombs=3),
    L(25, "time", "shaded", 5, amount=8000, seconds=90),
    L(26, "fruit", "portal", 5, amount=42, moves=30),
    L(27, "score", "lockrow", 5, amount=7850, moves=24),
    L(28, "worms", "full", 5, amount=1, moves=30),
    L(29, "fruit", "rockwall", 5, amount=63, moves=30),
    L(30, "score", "shadedwaist", 5, amount=5000, moves=24),
    L(31, "bombs", "diamond", 5, amount=3500, moves=25, bombs=3),
    L(32, "time", "portalrocks", 5, amount=4100, seconds=90),
    L(33, "fruit", "icecorners", 5, amount=50, moves=30),
    L(34, "worms", "towers", 5, amount=1, moves=20),
    L(35, "score", "mixed", 5, amount=6300, moves=24),
    L(36, "fruit", "cup", 5, amount=47, moves=30),
    L(37, "bombs", "rocks", 5, amount=3800, moves=25, bombs=3),
    L(38, "time", "corners", 5, amount=5100, seconds=90),
    L(39, "score", "portalrocks", 5, amount=3950, moves=24),
    L(40, "worms", "lockrow", 5, amount=1, moves=20),
    L(41, "fruit", "shaded", 5, amount=73, moves=30),
    L(42, "score", "fortress", 5, amount=2350, moves=24),
    L(43, "bombs", "icecorners", 5, amount=2650, moves=25, bombs=4),
    L(44, "time", "mixed", 5, amount=7600, seconds=90),
    L(45, "fruit", "towers", 5, amount=49, moves=30),
    L(46, "worms", "waist", 5, amount=1, moves=17),
    L(47, "score", "rockwall", 6, amount=4300, moves=26),
    L(48, "fruit", "portalrocks", 6, amount=32, moves=32),
    L(49, "bombs", "shadedwaist", 6, amount=1850, moves=26, bombs=4),
    L(50, "time", "fortress", 6, amount=2330, seconds=100),
    L(51, "score", "diamond", 6, amount=3450, moves=26),
    L(52, "worms", "full", 6, amount=1, moves=30),
    L(53, "fruit", "lockrow", 6, amount=40, moves=32),
    L(54, "bombs", "fortress", 6, amount=1850, moves=26, bombs=4),
    L(55, "score", "ice", 6, amount=4900, moves=26),
    L(56, "time", "portal", 6, amount=3600, seconds=100),
    L(57, "fruit", "mixed", 6, amount=40, moves=32),
    L(58, "worms", "shadedwaist", 6, amount=1, moves=30),
    L(59, "bombs", "mixed", 6, amount=2050, moves=26, bombs=5),
    L(60, "score", "fortress", 6, amount=2350, moves=26),
]


def fruitsFor(number, count):
    """A different family mix and members from level to level."""
    start = number % len(FAMILIES)
    families = [FAMILIES[(start + i) % len(FAMILIES)] for i in range(count)]
    return [family[number % len(family)] for family in families]


def panelsOf(board):
    rows = BOARDS[board]
    assert len(rows) == 9 and all(len(row) == 7 for row in rows), board
    # The level file lists cells row by row from the bottom row.
    return [CELL_KINDS[cell] for row in reversed(rows) for cell in row]


def missionsFor(fruits, total):
    """Up to three fruits to catch, the total shared out among them."""
    asked = fruits[:3]
    share, extra = divmod(total, len(asked))
    return [{"name": name, "amount": share + (1 if i < extra else 0)} for i, name in enumerate(asked)]


def starScores(design):
    if design["goal"] in ("score", "time", "bombs"):
        first = design["amount"]
    elif design["goal"] == "worms":
        # Bringing a worm down takes moves that score little.
        first = 500 + 20 * design["number"]
    else:
        first = 1000 + 40 * design["number"]
    return first, first * 2, first * 3


def levelOf(design):
    goal = design["goal"]
    fruits = fruitsFor(design["number"], design["fruits"])
    score1, score2, score3 = starScores(design)
    worms = design["amount"] if goal == "worms" else 0
    return {
        "timeGiven": design["seconds"],
        "move": design["moves"],
        "score1": score1,
        "score2": score2,
        "score3": score3,
        "lstMissionFruitAmout": missionsFor(fruits, design["amount"]) if goal == "fruit" else [],
        "targetTime": goal == "time",
        "targetMove": goal != "time",
        "taregtScore": goal in ("score", "time", "bombs"),
        "targetFruit": goal == "fruit",
        "targetBug": goal == "worms",
        "targetBom": goal == "bombs",
        "loaiqua": fruits,
        "soluongSau": [(worms + 1) // 2, worms // 2],
        "soluongBom": design["bombs"],
        "num": panelsOf(design["board"]),
    }


def write(level, path):
    """The same layout as the hand-made levels: one board row a line."""
    lines = ["{"]
    for key, value in level.items():
        if key == "num":
            rows = [", ".join(str(v) for v in value[i:i + 7]) for i in range(0, len(value), 7)]
            lines.append('  "num": [\n    ' + ",\n    ".join(rows) + "\n  ]")
        else:
            lines.append("  " + json.dumps(key) + ": " + json.dumps(value) + ",")
    path.write_text("\n".join(lines) + "\n}\n")


def main():
    folder = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Level"
    for design in DESIGNS:
        write(levelOf(design), folder / f"Level{design['number']}.json")


if __name__ == "__main__":
    main()
