"""The tutorial: a panel, and one picture per lesson showing the move on a small board, with the
glove making it and the piece it makes beside the board."""

from generate import TILE, TILE2, Svg, bomb_piece, el, five_svg, fruit_svg, line_piece, num
from generate import soft_spot, sparkle
from boosters import hand_svg
from shop import close_svg
from ui_kit import WARM, BLUE, frame_panel, glyph, header_band, place, well

CELL = 72
# The board stands in the left part of each picture, centred on this x; the made piece sits on the right.
BOARD_MIDDLE = 210
BOARD_TOP = 12
RESULT = (535, 120)
# Where the upright glove's fingertip is in its own 100-unit picture, and how big it is drawn.
HAND_TIP = (41, 8)
HAND_SIZE = 100


def panel_svg():
    """The tutorial's panel, 700 x 600: the title on the band, centred at (350, 58); the lesson's
    picture (600 x 300) in the well from (50, 124) to (650, 424); two lines of advice centred at
    (350, 470) and (350, 520); the close button drawn over the top right corner, centred at (660, 56)."""
    s = Svg(700, 600)
    frame_panel(s, 6, 30, 688, 566, WARM, 56)
    header_band(s, 170, 14, 360, 86, BLUE)
    well(s, 50, 124, 600, 300, 30, "#b86a10", 0.16)
    s.add(el("line", x1=110, y1=495, x2=590, y2=495, stroke="#c88a2a", stroke_width=2, stroke_opacity=0.3,
             stroke_linecap="round"))
    place(s, close_svg(), 617, 15, 86)
    return s


def cell_centre(col, row, cols):
    x0 = BOARD_MIDDLE - cols * CELL / 2
    return x0 + (col + 0.5) * CELL, BOARD_TOP + (row + 0.5) * CELL


def board(s, rows, line):
    """A small board of the game's tiles holding the fruits named in rows, top row first, the cells of
    the line to be made marked."""
    cols = len(rows[0])
    x0 = BOARD_MIDDLE - cols * CELL / 2
    width, height = cols * CELL, len(rows) * CELL
    s.add(el("rect", x=x0 - 10, y=BOARD_TOP - 6, width=width + 20, height=height + 20, rx=22, fill="#0c0820",
             fill_opacity=0.35))
    s.add(el("rect", x=x0 - 10, y=BOARD_TOP - 10, width=width + 20, height=height + 20, rx=22, fill=s.linear(
        [(0, "#2e3762"), (1, "#232a4e")], 0, BOARD_TOP, 0, BOARD_TOP + height), stroke="#8a94d0",
        stroke_width=3, stroke_opacity=0.5))
    for row, names in enumerate(rows):
        for col in range(cols):
            s.add(el("rect", x=x0 + col * CELL + 2, y=BOARD_TOP + row * CELL + 2, width=CELL - 4, height=CELL - 4,
                     rx=8, fill=TILE if (row + col) % 2 == 0 else TILE2))
    mark_cells(s, line, cols)
    for row, names in enumerate(rows):
        for col, name in enumerate(names):
            place(s, fruit_svg(name), x0 + col * CELL + 5, BOARD_TOP + row * CELL + 5, CELL - 10)


def mark_cells(s, cells, cols):
    """A gold edge round the cells where the line will stand, over their tiles and under the fruits."""
    x0 = BOARD_MIDDLE - cols * CELL / 2
    for col, row in cells:
        s.add(el("rect", x=x0 + col * CELL + 2, y=BOARD_TOP + row * CELL + 2, width=CELL - 4, height=CELL - 4,
                 rx=8, fill="#8a94d0", fill_opacity=0.35, stroke="#ffd84a", stroke_width=3))


def drag(s, start, end, cols):
    """A yellow arrow from the fruit that moves to where it goes, and the glove under it making the move."""
    (x0, y0), (x1, y1) = cell_centre(*start, cols), cell_centre(*end, cols)
    dx, dy = x1 - x0, y1 - y0
    length = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / length, dy / length
    a = (x0 + ux * 12, y0 + uy * 12)
    b = (x1 - ux * 8, y1 - uy * 8)
    nx, ny = -uy, ux
    d = (f"M{num(a[0])},{num(a[1])} L{num(b[0])},{num(b[1])} M{num(b[0] - ux * 14 + nx * 14)},"
         f"{num(b[1] - uy * 14 + ny * 14)} L{num(b[0])},{num(b[1])} L{num(b[0] - ux * 14 - nx * 14)},"
         f"{num(b[1] - uy * 14 - ny * 14)}")
    glyph(s, d, 7, "#6b3a00", "#ffd84a")
    k = HAND_SIZE / 100
    place(s, hand_svg(), x0 - HAND_TIP[0] * k, y0 + 20 - HAND_TIP[1] * k, HAND_SIZE)


def outcome(s, sprite, size=124):
    """The arrow pointing away from the board, and what the move makes, shining."""
    glyph(s, "M414,120 L452,120 M440,104 L456,120 L440,136", 9, "#6b3a00", "#ffffff")
    x, y = RESULT
    soft_spot(s, x, y, 74, 74, 0, 0.6, "#fff2a0")
    place(s, sprite, x - size / 2, y - size / 2, size)


def lesson(rows, line, start, end, made):
    s = Svg(600, 300)
    cols = len(rows[0])
    board(s, rows, line)
    drag(s, start, end, cols)
    outcome(s, made)
    return s


def three_in_line():
    """Match three: lift the apple into the gap, and the row of three apples pops."""
    made = Svg()
    for i in range(3):
        place(made, fruit_svg("apple"), 1 + i * 32.5, 32, 33)
    for x, y, size in [(18, 22, 7), (50, 18, 9), (82, 22, 7), (34, 78, 5), (68, 80, 5)]:
        sparkle(made, x, y, size)
    return lesson([["grape", "pear", "lemon"], ["apple", "banana", "apple"], ["pear", "apple", "grape"]],
                  [(0, 1), (1, 1), (2, 1)], (1, 2), (1, 1), made)


def four_in_line():
    """Four in a row makes a striped line piece."""
    return lesson([["grape", "lemon", "pear", "blueberry"], ["orange", "orange", "plum", "orange"],
                   ["apple", "pear", "orange", "grape"]],
                  [(0, 1), (1, 1), (2, 1), (3, 1)], (2, 2), (2, 1), line_piece("orange", False))


def five_in_corner():
    """Five in an L or a T makes the bomb."""
    return lesson([["grape", "pear", "lemon", "apple"], ["grape", "orange", "apple", "blueberry"],
                   ["grape", "grape", "banana", "grape"]],
                  [(0, 0), (0, 1), (0, 2), (1, 2), (2, 2)], (3, 2), (2, 2), bomb_piece("grape"))


def five_in_line():
    """Five in a row makes the multicoloured orb."""
    return lesson([["lemon", "plum", "apple", "pear", "grape"],
                   ["blueberry", "blueberry", "orange", "blueberry", "blueberry"],
                   ["pear", "apple", "blueberry", "lemon", "apple"]],
                  [(i, 1) for i in range(5)], (2, 2), (2, 1), five_svg())


def tutorial_sprites():
    return {"ui/tutorial/panel": panel_svg(), "ui/tutorial/lesson1Match": three_in_line(),
            "ui/tutorial/lesson2Line": four_in_line(), "ui/tutorial/lesson3Bomb": five_in_corner(),
            "ui/tutorial/lesson4Orb": five_in_line()}
