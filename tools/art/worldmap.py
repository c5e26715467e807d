#!/usr/bin/env python3
"""The world map: the meadow it scrolls over, the stepping stones of the path, the level buttons with
their stars, the farmer's pin, the level popup, the bar across the top and the map's round buttons.

Usage: tools/art/worldmap.py [OUTPUT_DIR]   (default: assets/art next to this tool)
"""

import sys

from generate import GOLD, Palette, Svg, el, faceted_star, gloss, num, pts, soft_spot, star_points
from mainmenu import farmer_head
from spin import wheel_svg
from ui_kit import (BLUE, GREEN, GREY, LEAVES, ORANGE, PURPLE, RED, WARM, WOOD, bush, flower, frame_panel, fruit_tree,
                    glyph, grass_tuft, header_band, nail, padlock, pill, place, round_button, twinkles, well,
                    wood_board, write_sprites)

W, H = 540, 960
GRASS = "#74c24c"
DEEP_LEAVES = Palette("#9ede5a", "#48a232", "#2a7020", "#16440e")
BLUE_FLOWER, PINK_FLOWER, WHITE_FLOWER = "#8ab8ff", "#ff9ac4", "#ffffff"

# ---------------------------------------------------------------- the meadow


def grass(s, patches):
    """The meadow's ground. Its shading runs across, never down, and every patch keeps clear of the top
    and bottom edges, so the tiles stack without a seam."""
    s.add(el("rect", x=0, y=0, width=W, height=H, fill=s.linear(
        [(0, "#4f9e36"), (0.2, GRASS), (0.5, "#80cc56"), (0.8, GRASS), (1, "#4f9e36")], 0, 0, W, 0)))
    for x, y, rx, ry, light in patches:
        s.add(el("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill="#ffffff" if light else "#2a6a1a",
                 fill_opacity=0.08 if light else 0.1))


def pond(s, x, y, rx, ry):
    s.add(el("ellipse", cx=x, cy=y + 4, rx=rx + 8, ry=ry + 7, fill="#3a7a2a", fill_opacity=0.5))
    s.add(el("ellipse", cx=x, cy=y, rx=rx + 6, ry=ry + 5, fill="#c8b07a", stroke="#7a6036", stroke_width=2.5))
    s.add(el("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=s.radial([(0, "#bff0ff"), (0.5, "#5cc4f0"), (1, "#2a82c8")],
                                                                 x - rx * 0.4, y - ry * 0.5, rx * 1.4),
             stroke="#1a5a94", stroke_width=2.5))
    for k in (0.45, 0.7):
        s.add(el("ellipse", cx=x + rx * 0.1, cy=y + ry * 0.1, rx=rx * k, ry=ry * k * 0.8, fill="none",
                 stroke="#ffffff", stroke_width=2, stroke_opacity=0.35))
    soft_spot(s, x - rx * 0.35, y - ry * 0.45, rx * 0.3, ry * 0.18, -10, 0.7)
    for lx, ly in [(x + rx * 0.45, y + ry * 0.25), (x - rx * 0.5, y + ry * 0.35)]:
        s.add(el("path", d=f"M{num(lx)},{num(ly)} m-9,0 a9,6 0 1 1 18,0 l-9,0Z", fill="#5cb83a", stroke="#1f5e12",
                 stroke_width=1.6))


def rock(s, x, y, size):
    u = size / 20
    s.add(el("ellipse", cx=x + u, cy=y + 2 * u, rx=10 * u, ry=5 * u, fill="#1a3010", fill_opacity=0.3))
    s.add(el("ellipse", cx=x, cy=y, rx=10 * u, ry=7 * u, fill=s.radial([(0, "#eceef4"), (1, "#8a90a2")],
                                                                      x - 4 * u, y - 4 * u, 14 * u),
             stroke="#4a5060", stroke_width=1.6))


def scenery(s, items):
    """Things along the map's sides, drawn from the back (top) down so nearer ones overlap."""
    for item in sorted(items, key=lambda i: i[2]):
        kind, x, y, size, extra = item
        if kind == "tree":
            fruit_tree(s, x, y, size, LEAVES if extra != "deep" else DEEP_LEAVES,
                       "#f0362a" if extra != "deep" else "#ff9a1f")
        elif kind == "bush":
            bush(s, x, y, size, DEEP_LEAVES, extra)
        elif kind == "flower":
            flower(s, x, y, size, extra)
        elif kind == "tuft":
            grass_tuft(s, x, y, size)
        elif kind == "rock":
            rock(s, x, y, size)


def flower_bed(x, y, colour, spread=18):
    return [("flower", x + dx, y + dy, 12, colour) for dx, dy in [(0, 0), (spread, 6), (-spread * 0.6, 12),
                                                                   (spread * 0.5, -10)]]


def segment_svg():
    """A stretch of meadow, 540 x 960, that stacks on itself and on the other stretch without a seam.
    Trees and bushes keep to x below 120 and above 420; the path and the level buttons go in between."""
    s = Svg(W, H)
    grass(s, [(270, 200, 130, 60, True), (300, 640, 150, 70, True), (80, 480, 90, 140, False),
              (470, 300, 80, 120, False), (460, 780, 80, 110, False)])
    pond(s, 476, 520, 46, 32)
    items = [("tree", 56, 150, 96, None), ("tree", 20, 330, 70, "deep"), ("bush", 92, 250, 60, "#ff4a6a"),
             ("tree", 70, 620, 100, "deep"), ("bush", 30, 760, 66, None), ("tree", 84, 900, 80, None),
             ("tree", 500, 120, 84, "deep"), ("bush", 456, 260, 58, None), ("tree", 510, 420, 76, None),
             ("bush", 490, 660, 62, "#5a7aff"), ("tree", 470, 860, 96, None),
             ("rock", 120, 420, 14, None), ("rock", 410, 610, 18, None), ("rock", 30, 540, 12, None),
             ("tuft", 170, 110, 12, None), ("tuft", 380, 320, 12, None), ("tuft", 150, 720, 12, None),
             ("tuft", 360, 880, 12, None), ("tuft", 250, 470, 10, None)]
    items += flower_bed(150, 330, WHITE_FLOWER) + flower_bed(400, 180, PINK_FLOWER) + flower_bed(140, 820, BLUE_FLOWER)
    items += flower_bed(420, 740, WHITE_FLOWER, 14)
    scenery(s, items)
    return s


def segment2_svg():
    """The other stretch of meadow, 540 x 960, its pond on the left; the same edges as the first."""
    s = Svg(W, H)
    grass(s, [(260, 300, 140, 70, True), (280, 760, 130, 60, True), (470, 520, 80, 150, False),
              (70, 220, 80, 110, False), (70, 820, 80, 100, False)])
    pond(s, 64, 470, 46, 32)
    items = [("tree", 480, 170, 100, None), ("tree", 518, 360, 70, "deep"), ("bush", 446, 300, 58, "#ff4a6a"),
             ("tree", 470, 640, 92, "deep"), ("bush", 510, 780, 60, None), ("tree", 456, 910, 78, None),
             ("tree", 40, 120, 86, "deep"), ("bush", 96, 270, 60, None), ("tree", 30, 640, 90, None),
             ("bush", 96, 720, 56, "#ffc628"), ("tree", 70, 880, 84, "deep"),
             ("rock", 130, 560, 16, None), ("rock", 420, 470, 14, None), ("rock", 506, 540, 12, None),
             ("tuft", 180, 200, 12, None), ("tuft", 370, 620, 12, None), ("tuft", 160, 900, 12, None),
             ("tuft", 390, 90, 12, None)]
    items += flower_bed(400, 240, BLUE_FLOWER) + flower_bed(140, 380, PINK_FLOWER) + flower_bed(410, 820, WHITE_FLOWER)
    items += flower_bed(150, 640, WHITE_FLOWER, 14)
    scenery(s, items)
    return s


def path_dot_svg():
    """A stepping stone of the path between the levels, 40 x 40."""
    s = Svg(40, 40)
    s.add(el("ellipse", cx=21, cy=25, rx=17, ry=11, fill="#1a3010", fill_opacity=0.35))
    s.add(el("ellipse", cx=20, cy=21, rx=17, ry=12, fill=s.radial([(0, "#fffaf0"), (0.6, "#e2d6bc"), (1, "#a8987a")],
                                                                   13, 14, 24), stroke="#6a5a40", stroke_width=2))
    soft_spot(s, 14, 16, 6, 3, -15, 0.8)
    return s


# ---------------------------------------------------------------- level buttons

GOLDEN = Palette("#fff2a0", "#ffb41f", "#e06a00", "#7a3000")
DONE = Palette("#c4f58a", "#4cc72a", "#238a1a", "#0e4a0a")
LOCKED = Palette("#a4a8b4", "#676c7c", "#474b58", "#22252e")


def level_svg(p, glow=False, lock=False):
    """A level button, 120 x 120, its face centred at (60, 58) with radius 46: the level's number is
    written by the game on the plain middle, inside a circle of radius 30."""
    s = Svg(120, 120)
    if glow:
        soft_spot(s, 60, 58, 60, 60, 0, 0.85, "#fff08a")
        s.add(el("circle", cx=60, cy=58, r=53, fill="none", stroke="#fffbe0", stroke_width=4, stroke_opacity=0.9))
    round_button(s, p, 60, 58, 46)
    s.add(el("circle", cx=60, cy=58, r=31, fill=s.radial([(0, "#ffffff", 0.3), (1, "#ffffff", 0)], 60, 52, 34)))
    s.add(el("circle", cx=60, cy=58, r=33, fill="none", stroke=p.line, stroke_width=2, stroke_opacity=0.35))
    if glow:
        twinkles(s, [(104, 18, 7), (16, 96, 5)], "#fffbe0")
    if lock:
        padlock(s, 60, 100, 30, GREY)
    return s


def star_svg(lit):
    """A star won on a level, 40 x 40; the empty one is only a grey outline."""
    s = Svg(40, 40)
    if lit:
        faceted_star(s, 20, 21, 17, 8, GOLD, 3)
        gloss(s, 15, 14, 3.5, 1.8, -35)
    else:
        outline = pts(star_points(20, 21, 16, 7.5, 5))
        s.add(el("polygon", points=outline, fill="#2a2e3a", fill_opacity=0.5, stroke="#2a2e3a", stroke_width=6,
                 stroke_opacity=0.5, stroke_linejoin="round"))
        s.add(el("polygon", points=outline, fill="none", stroke="#e4e6ee", stroke_width=2.6, stroke_linejoin="round"))
    return s


def avatar_svg():
    """The player's pin on the map, 100 x 130: the farmer's face in a round head, its point at (50, 128)."""
    s = Svg(100, 130)
    soft_spot(s, 50, 126, 18, 4, 0, 0.5, "#1a1030")
    d = "M50,128 C40,104 8,86 8,50 C8,24 26,6 50,6 C74,6 92,24 92,50 C92,86 60,104 50,128Z"
    s.add(el("path", d=d, fill=s.radial([(0, RED.light), (0.55, RED.base), (1, RED.dark)], 34, 24, 96),
             stroke=RED.line, stroke_width=3.5, stroke_linejoin="round"))
    s.add(el("circle", cx=50, cy=50, r=35, fill=s.radial([(0, "#ffffff"), (1, "#cfe8ff")], 40, 36, 44),
             stroke=RED.line, stroke_width=3))
    head = Svg(300, 400)
    farmer_head(head)
    k = 0.36
    place(s, head, 50 - 150 * k, 54 - 118 * k, 300 * k)
    gloss(s, 28, 22, 9, 4, -40)
    return s


# ---------------------------------------------------------------- the popup, bar and buttons

SLOTS = [(150, 380), (300, 380), (450, 380)]


def popup_svg():
    """The level popup, 600 x 700: the title on the band, centred at (300, 70); the target written in the
    plate centred at (300, 250); three goal pictures in the wells centred at x 150, 300, 450 on y 380,
    each 130 x 130, with their counts centred under them at y 470; the Play button centred at
    (300, 600). The close button lies over the top right corner at about (560, 70)."""
    s = Svg(600, 700)
    frame_panel(s, 6, 40, 588, 656, WARM, 56)
    header_band(s, 120, 30, 360, 80, ORANGE)
    s.add(el("rect", x=90, y=196, width=420, height=108, rx=30, fill=s.linear(
        [(0, "#6a4ab0"), (1, "#3a2478")], 0, 196, 0, 304), stroke="#22105e", stroke_width=3))
    s.add(el("rect", x=104, y=202, width=392, height=22, rx=11, fill="#ffffff", fill_opacity=0.14))
    for x, y in SLOTS:
        well(s, x - 65, y - 65, 130, 130, 28, "#b86a10", 0.16)
        s.add(el("rect", x=x - 48, y=452, width=96, height=36, rx=18, fill="#b86a10", fill_opacity=0.2))
    s.add(el("rect", x=150, y=548, width=300, height=104, rx=50, fill="#b86a10", fill_opacity=0.1))
    twinkles(s, [(96, 44, 9), (506, 40, 8)], "#fff2a0")
    return s


def play_small_svg():
    """The popup's Play button, 260 x 100: the label centred at (130, 46)."""
    s = Svg(260, 100)
    pill(s, 8, 6, 244, 82, GREEN, 36)
    return s


def top_bar_svg():
    """The wooden bar across the top of the map, 540 x 120, with two sunken pockets, each 200 x 70 and
    centred on y 60: the coins' at x 150 and the baskets' at x 390, icon at the left, number beside it."""
    s = Svg(540, 120)
    wood_board(s, -20, -30, 580, 138, 34)
    for x in (150, 390):
        s.add(el("rect", x=x - 100, y=27, width=200, height=70, rx=35, fill="#ffffff", fill_opacity=0.3))
        s.add(el("rect", x=x - 100, y=25, width=200, height=70, rx=35, fill=s.linear(
            [(0, "#3a1e08", 0.75), (0.4, "#4e2c10", 0.55), (1, "#4e2c10", 0.45)], 0, 25, 0, 95),
            stroke=WOOD.line, stroke_width=2.5))
    for x in (16, 270, 524):
        nail(s, x, 60, 4.5)
    return s


def shop_icon(s):
    """A shopping cart."""
    glyph(s, "M20,34 L30,34 L38,66 L72,66 L78,42 L33,42", 6.5, ORANGE.line)
    for x in (42, 68):
        s.add(el("circle", cx=x, cy=78, r=6, fill="#ffffff", stroke=ORANGE.line, stroke_width=3.5))


def more_icon(s):
    for i, p in enumerate([RED, GREEN, ORANGE, BLUE]):
        x, y = 30 + (i % 2) * 22, 28 + (i // 2) * 22
        s.add(el("rect", x=x, y=y, width=18, height=18, rx=5, fill="#ffffff", stroke=PURPLE.line,
                 stroke_width=3))
        s.add(el("rect", x=x + 4, y=y + 4, width=10, height=10, rx=3, fill=p.base))


def map_button_svg(p, icon):
    """A round map button, 120 x 120: the face centred at (60, 58) with radius 53, its sign on it."""
    s = Svg(120, 120)
    outer = Svg()
    round_button(outer, p, 50, 48, 44)
    icon(outer)
    place(s, outer, 0, 0, 120)
    return s


def wheel_icon(s):
    place(s, wheel_svg(), 22, 20, 56)


def back_icon(s):
    glyph(s, "M66,48 L34,48 M47,34 L33,48 L47,62", 8, GREEN.line)


def worldmap_sprites():
    return {"ui/map/segment": segment_svg(), "ui/map/segment2": segment2_svg(), "ui/map/pathDot": path_dot_svg(),
            "ui/map/levelCurrent": level_svg(GOLDEN, glow=True), "ui/map/levelDone": level_svg(DONE),
            "ui/map/levelLocked": level_svg(LOCKED, lock=True),
            "ui/map/star": star_svg(True), "ui/map/starEmpty": star_svg(False), "ui/map/avatar": avatar_svg(),
            "ui/map/popup": popup_svg(), "ui/map/playSmall": play_small_svg(), "ui/map/topBar": top_bar_svg(),
            "ui/map/shopButton": map_button_svg(ORANGE, shop_icon),
            "ui/map/spinButton": map_button_svg(PURPLE, wheel_icon),
            "ui/map/moreButton": map_button_svg(BLUE, more_icon),
            "ui/map/backButton": map_button_svg(GREEN, back_icon)}


if __name__ == "__main__":
    write_sprites(worldmap_sprites(), sys.argv[1] if len(sys.argv) > 1 else None)
