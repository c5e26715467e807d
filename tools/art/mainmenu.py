#!/usr/bin/env python3
"""The main menu: three orchard scenes behind it, the game's sign, the Play button and the farmer who
greets the player.

Usage: tools/art/mainmenu.py [OUTPUT_DIR]   (default: assets/art next to this tool)
"""

import sys

from generate import Palette, Svg, darker, el, fruit_svg, gloss, lighter, num, soft_spot, sparkle
from ui_kit import (GREEN, LEAVES, WOOD, flower, fruit_tree, grass_tuft, nail, pill, place, twinkles, wood_board,
                    write_sprites)

W, H = 540, 960


class Scene:
    """The colours of one orchard scene, from its sky down to the meadow under the buttons."""

    def __init__(self, sky, sun, hills, leaves, fruit, meadow, cloud="#ffffff"):
        self.sky, self.sun, self.hills, self.leaves = sky, sun, hills, leaves
        self.fruit, self.meadow, self.cloud = fruit, meadow, cloud


MORNING = Scene([(0, "#5fb4f0"), (0.55, "#a8dcfa"), (1, "#e4f6ff")], ("#fffbe0", "#ffe27a", 92, 120),
                ["#9ad4a0", "#6cc05a", "#4fa83e"], LEAVES, "#f0362a", ["#5cae3a", "#3f8a2c", "#2a6a22"])
SUNSET = Scene([(0, "#4a3a8e"), (0.45, "#c0508a"), (0.8, "#ff9a5a"), (1, "#ffd27a")],
               ("#fff4c0", "#ffb03a", 300, 330), ["#a8607e", "#7a5a6e", "#5a6a44"],
               Palette("#c6d870", "#6e9a38", "#3e6a24", "#223e12"), "#ff8a0a",
               ["#6a8a3a", "#52702e", "#3a5226"], "#ffd0b4")
BLOSSOM = Scene([(0, "#7ec8f4"), (0.6, "#c8ecfc"), (1, "#fdf2fa")], ("#ffffff", "#fff2b0", 440, 110),
                ["#b4e0b0", "#86cc6c", "#64b44c"], Palette("#ffe6f2", "#ffa8cc", "#e0709c", "#9a3a64"), None,
                ["#6cbc48", "#4f9c36", "#367a28"])


def sky(s, scene):
    s.add(el("rect", x=0, y=0, width=W, height=H, fill=s.linear(scene.sky, 0, 0, 0, 440)))
    light, core, x, y = scene.sun
    soft_spot(s, x, y, 150, 150, 0, 0.55, light)
    s.add(el("circle", cx=x, cy=y, r=46, fill=s.radial([(0, light), (0.6, core), (1, darker(core, 0.05))],
                                                         x - 14, y - 16, 60)))


def cloud(s, x, y, size, colour):
    u = size / 100
    blobs = [(x - 30 * u, y, 20 * u), (x, y - 12 * u, 28 * u), (x + 30 * u, y - 2 * u, 22 * u),
             (x + 8 * u, y + 6 * u, 22 * u)]
    shade = darker(colour, 0.12)
    for bx, by, r in blobs:
        s.add(el("circle", cx=bx, cy=by + 5 * u, r=r, fill=shade, fill_opacity=0.6))
    for bx, by, r in blobs:
        s.add(el("circle", cx=bx, cy=by, r=r, fill=colour, fill_opacity=0.92))


def hill(s, y, lift, colour, phase):
    """A rolling ridge across the scene whose crest sits near y, rising lift at its highest."""
    d = (f"M0,{num(y)} C{num(90 + phase)},{num(y - lift)} {num(200 + phase)},{num(y - lift)} "
         f"{num(290 + phase)},{num(y - lift * 0.4)} S{num(470)},{num(y - lift * 1.1)} {W},{num(y - lift * 0.3)} "
         f"L{W},{H} L0,{H}Z")
    s.add(el("path", d=d, fill=s.linear([(0, lighter(colour, 0.12)), (1, darker(colour, 0.12))],
                                        0, y - lift, 0, y + 120), stroke=darker(colour, 0.22), stroke_width=2.5))


def haze(s, top, bottom, colour, opacity):
    """A veil of the sky's own colour over the rows behind, thickest at their feet, so the far orchard
    sinks back and stays quiet behind the menu's words."""
    s.add(el("rect", x=0, y=top, width=W, height=bottom - top, fill=s.linear(
        [(0, colour, 0), (1, colour, opacity)], 0, top, 0, bottom)))


def tree_row(s, y, size, count, scene, shift=0):
    step = W / (count - 1)
    for i in range(count):
        x = shift + i * step
        fruit_tree(s, x, y + (i % 2) * 4, size, scene.leaves, scene.fruit)


def fence(s, y, p=WOOD):
    """A low rail fence along the scene at y, its posts standing on the meadow."""
    for ry in (y - 34, y - 14):
        s.add(el("rect", x=-10, y=ry, width=W + 20, height=9, rx=4, fill=p.base, stroke=p.line, stroke_width=2))
        s.add(el("rect", x=-10, y=ry + 1.5, width=W + 20, height=3, fill=p.light, fill_opacity=0.6))
    for i in range(10):
        x = 14 + i * 58
        s.add(el("path", d=f"M{x - 7},{y} L{x - 7},{y - 46} L{x},{y - 54} L{x + 7},{y - 46} L{x + 7},{y}Z",
                 fill=s.shared(("post", y), lambda: s.linear([(0, p.light), (1, p.dark)], 0, y - 54, 0, y)),
                 stroke=p.line, stroke_width=2.2, stroke_linejoin="round"))
        s.add(el("rect", x=x - 4, y=y - 44, width=3, height=40, fill="#ffffff", fill_opacity=0.25))


def meadow(s, y, colours):
    """The calm ground under the fence where the menu's buttons stand: only faint mowing bands."""
    top, mid, low = colours
    s.add(el("rect", x=0, y=y, width=W, height=H - y, fill=s.linear([(0, top), (0.45, mid), (1, low)], 0, y, 0, H)))
    for k in range(4):
        by = y + 60 + k * 95
        s.add(el("path", d=f"M0,{by} Q{W / 2},{by - 26} {W},{by} L{W},{by + 40} Q{W / 2},{by + 14} 0,{by + 40}Z",
                 fill="#ffffff", fill_opacity=0.05 if k % 2 else 0.025))


def background_svg(scene, extras):
    """A portrait orchard scene, 540 x 960: sky and hills in the top half, tree rows and a fence from
    y 310 to 576, and only plain meadow below that, where the buttons go."""
    s = Svg(W, H)
    sky(s, scene)
    extras(s, "sky")
    far, near, ground = scene.hills
    hill(s, 370, 60, far, 0)
    tree_row(s, 398, 34, 13, scene, 6)
    haze(s, 300, 410, scene.sky[-1][1], 0.45)
    hill(s, 440, 40, near, -40)
    tree_row(s, 470, 56, 8, scene, -10)
    haze(s, 380, 480, scene.sky[-1][1], 0.2)
    hill(s, 505, 24, ground, 30)
    tree_row(s, 530, 78, 6, scene, 22)
    meadow(s, 540, scene.meadow)
    fence(s, 574)
    extras(s, "ground")
    return s


def morning_touches(s, layer):
    if layer == "sky":
        for x, y, size in [(110, 150, 110), (400, 70, 80), (330, 240, 70)]:
            cloud(s, x, y, size, "#ffffff")
        for x, y in [(210, 130), (232, 122)]:
            s.add(el("path", d=f"M{x - 8},{y} q8,-7 8,0 q0,-7 8,0", fill="none", stroke="#2a4a6a", stroke_width=2,
                     stroke_linecap="round"))
    else:
        for x, y in [(40, 700), (500, 760), (80, 880), (470, 900), (260, 930)]:
            grass_tuft(s, x, y, 14, "#2f7a22")
        for x, y in [(60, 650), (480, 670), (30, 820), (510, 840)]:
            flower(s, x, y, 12)


def sunset_touches(s, layer):
    if layer == "sky":
        for x, y, size in [(90, 110, 90), (440, 170, 100), (230, 60, 60)]:
            cloud(s, x, y, size, "#ffb8a0")
        twinkles(s, [(60, 40, 5), (180, 30, 4), (480, 50, 5), (380, 24, 3)], "#fff2d0")
    else:
        for x, y in [(40, 720), (500, 780), (90, 900), (460, 910)]:
            grass_tuft(s, x, y, 14, "#24381a")


def blossom_touches(s, layer):
    if layer == "sky":
        for x, y, size in [(140, 90, 90), (420, 190, 100)]:
            cloud(s, x, y, size, "#ffffff")
        for x, y, turn in [(60, 260, 20), (200, 330, 60), (470, 300, -30), (350, 120, 40), (300, 360, 10)]:
            petal(s, x, y, turn)
    else:
        for x, y in [(50, 680), (490, 700), (30, 860), (510, 880), (270, 940)]:
            flower(s, x, y, 14, "#ffd8ea", "#ffe27a")
        for x, y, turn in [(120, 640, 30), (430, 660, -40), (250, 700, 80)]:
            petal(s, x, y, turn)


def petal(s, x, y, turn):
    s.add(el("ellipse", cx=0, cy=0, rx=6, ry=3.4, fill="#ffc8dc", stroke="#e0709c", stroke_width=1,
             transform=f"translate({x} {y}) rotate({turn})"))


# ---------------------------------------------------------------- the sign


def logo_svg():
    """The game's sign, 600 x 260: a wooden board over a green ribbon, fruit heaped at both ends. The
    name is written by the game over the plain face of the board, centred at (300, 140), in the space
    from x 90 to 510 and y 85 to 195."""
    s = Svg(600, 260)
    ribbon(s)
    wood_board(s, 56, 66, 488, 144, 42)
    s.add(el("rect", x=88, y=84, width=424, height=112, rx=30, fill="#ffffff", fill_opacity=0.08))
    for x, y in [(300, 78), (300, 198)]:
        nail(s, x, y, 4)
    left = [("orange", 6, 30, 84), ("apple", -6, 116, 96), ("lemon", 38, 178, 62)]
    right = [("grape", 500, 18, 92), ("pear", 516, 104, 84), ("strawberry", 490, 170, 70)]
    for x, y, turn in [(40, 120, -140), (20, 190, 160), (560, 96, -40), (572, 170, 20)]:
        sign_leaf(s, x, y, turn)
    for name, x, y, size in left + right:
        place(s, fruit_svg(name), x, y, size)
    twinkles(s, [(96, 32, 9), (470, 30, 10), (580, 190, 7)], "#fff6c0")
    return s


def sign_leaf(s, x, y, turn):
    """A leaf tucked behind the fruit at the sign's ends, pointing away from its middle."""
    p = LEAVES
    s.add(el("path", d="M0,0 C12,-16 36,-18 52,0 C36,18 12,16 0,0Z", fill=s.linear(
        [(0, p.light), (1, p.dark)], 0, -18, 0, 18), stroke=p.line, stroke_width=2.5, stroke_linejoin="round",
        transform=f"translate({x} {y}) rotate({turn})"))
    s.add(el("path", d="M4,0 C20,-2 34,-2 46,0", fill="none", stroke=p.line, stroke_width=1.6, stroke_opacity=0.6,
             transform=f"translate({x} {y}) rotate({turn})"))


def ribbon(s):
    """The green ribbon under the board, its notched tails folded back behind it."""
    p = GREEN
    for side in (-1, 1):
        x = 300 + side * 186
        tail = f"M{x},200 L{x + side * 66},206 L{x + side * 48},228 L{x + side * 64},252 L{x},240Z"
        s.add(el("path", d=tail, fill=p.dark, stroke=p.line, stroke_width=3, stroke_linejoin="round"))
    d = "M114,194 Q300,226 486,194 L486,232 Q300,264 114,232Z"
    s.add(el("path", d=d, fill=s.linear([(0, p.light), (0.5, p.base), (1, p.dark)], 0, 206, 0, 250), stroke=p.line,
             stroke_width=3.5, stroke_linejoin="round"))
    s.add(el("path", d="M134,214 Q300,244 466,214", fill="none", stroke="#ffffff", stroke_width=4,
             stroke_opacity=0.35, stroke_linecap="round"))


def play_svg():
    """The big Play button, 320 x 130: the label centred at (160, 62)."""
    s = Svg(320, 130)
    soft_spot(s, 160, 62, 168, 70, 0, 0.35, "#fff6a0")
    pill(s, 12, 12, 296, 100, GREEN, 46)
    sparkle(s, 268, 32, 9)
    return s


# ---------------------------------------------------------------- the farmer

SKIN = Palette("#ffe2c4", "#f8be8e", "#d88a5a", "#8a4a28")
DENIM = Palette("#8cb8f4", "#3f78d0", "#244a94", "#132a5a")
SHIRT = Palette("#ff9a84", "#e8403a", "#a8201c", "#5a0c0a")
STRAW = Palette("#fff0a8", "#f2cc5a", "#c8962a", "#6e4a10")


def limb(s, d, width, p):
    for w, colour in [(width + 6, p.line), (width, p.base)]:
        s.add(el("path", d=d, fill="none", stroke=colour, stroke_width=w, stroke_linecap="round",
                 stroke_linejoin="round"))
    s.add(el("path", d=d, fill="none", stroke=p.light, stroke_width=width * 0.25, stroke_linecap="round",
             stroke_opacity=0.45, transform="translate(-3 -3)"))


def hand(s, x, y, r=15):
    s.add(el("circle", cx=x, cy=y, r=r, fill=s.radial([(0, SKIN.light), (0.6, SKIN.base), (1, SKIN.dark)],
                                                       x - r * 0.4, y - r * 0.4, r * 1.6),
             stroke=SKIN.line, stroke_width=3))


def farmer_body(s):
    """Boots, overalls and shirt of the farmer standing at x 150 on y 392."""
    soft_spot(s, 150, 388, 86, 12, 0, 0.45, "#1a1030")
    for x in (118, 182):
        s.add(el("path", d=f"M{x - 26},388 Q{x - 28},360 {x - 8},356 L{x + 12},356 Q{x + 26},362 {x + 24},388Z",
                 fill="#6a3a1a", stroke="#2e1606", stroke_width=3, stroke_linejoin="round"))
        s.add(el("rect", x=x - 20, y=362, width=18, height=6, rx=3, fill="#ffffff", fill_opacity=0.25))
    legs = "M96,262 L104,362 L146,362 L150,300 L154,362 L196,362 L204,262Z"
    s.add(el("path", d=legs, fill=s.linear([(0, DENIM.base), (1, DENIM.dark)], 0, 262, 0, 362), stroke=DENIM.line,
             stroke_width=3.5, stroke_linejoin="round"))
    torso = "M92,200 Q96,176 124,172 L176,172 Q204,176 208,200 L212,272 L88,272Z"
    s.add(el("path", d=torso, fill=s.linear([(0, SHIRT.light), (0.4, SHIRT.base), (1, SHIRT.dark)], 0, 172, 0, 272),
             stroke=SHIRT.line, stroke_width=3.5, stroke_linejoin="round"))
    for x in (112, 132, 168, 188):
        s.add(el("line", x1=x, y1=176, x2=x, y2=268, stroke="#ffffff", stroke_width=3, stroke_opacity=0.22))
    for y in (196, 224):
        s.add(el("line", x1=92, y1=y, x2=208, y2=y, stroke="#ffffff", stroke_width=3, stroke_opacity=0.22))
    bib = "M112,212 L188,212 L190,272 L204,272 L200,300 L100,300 L96,272 L110,272Z"
    s.add(el("path", d=bib, fill=s.linear([(0, DENIM.light), (0.35, DENIM.base), (1, DENIM.dark)], 0, 212, 0, 300),
             stroke=DENIM.line, stroke_width=3.5, stroke_linejoin="round"))
    s.add(el("rect", x=132, y=232, width=36, height=26, rx=6, fill="none", stroke=DENIM.line, stroke_width=2.5,
             stroke_dasharray="4 3"))
    for x in (118, 182):
        s.add(el("path", d=f"M{x},214 L{x + (x - 150) * 0.25},176", stroke=DENIM.line, stroke_width=12,
                 stroke_linecap="round"))
        s.add(el("path", d=f"M{x},214 L{x + (x - 150) * 0.25},176", stroke=DENIM.base, stroke_width=7,
                 stroke_linecap="round"))
        s.add(el("circle", cx=x, cy=216, r=6, fill="#ffd23a", stroke="#7a4400", stroke_width=2))


def farmer_head(s):
    """The farmer's round head under his straw hat, centred at (150, 128)."""
    for x in (100, 200):
        s.add(el("circle", cx=x, cy=134, r=12, fill=SKIN.base, stroke=SKIN.line, stroke_width=3))
    s.add(el("circle", cx=150, cy=130, r=50, fill=s.radial([(0, SKIN.light), (0.6, SKIN.base), (1, SKIN.dark)],
                                                            128, 104, 80), stroke=SKIN.line, stroke_width=3.5))
    for x in (108, 192):
        s.add(el("path", d=f"M{x - 8},104 Q{x},118 {x + (8 if x < 150 else -8)},126", fill="none", stroke="#8a4a1a",
                 stroke_width=9, stroke_linecap="round"))
    for x in (122, 178):
        soft_spot(s, x, 150, 13, 8, 0, 0.6, "#ff7a7a")
    for x in (132, 168):
        s.add(el("ellipse", cx=x, cy=126, rx=7, ry=9.5, fill="#2a1a10"))
        s.add(el("circle", cx=x - 2.5, cy=122, r=3, fill="#ffffff"))
    s.add(el("ellipse", cx=150, cy=142, rx=9, ry=7, fill=SKIN.dark, fill_opacity=0.7))
    s.add(el("path", d="M120,150 Q135,142 150,150 Q165,142 180,150 Q168,162 150,156 Q132,162 120,150Z",
             fill="#8a4a1a", stroke="#4a2408", stroke_width=2.5, stroke_linejoin="round"))
    s.add(el("path", d="M134,164 Q150,176 166,164", fill="none", stroke="#6a2a14", stroke_width=4,
             stroke_linecap="round"))
    straw_hat(s)


def straw_hat(s):
    p = STRAW
    s.add(el("ellipse", cx=150, cy=96, rx=86, ry=20, fill=s.linear([(0, p.light), (1, p.dark)], 0, 76, 0, 116),
             stroke=p.line, stroke_width=3.5))
    crown = "M102,96 Q100,46 150,42 Q200,46 198,96 Q150,106 102,96Z"
    s.add(el("path", d=crown, fill=s.radial([(0, p.light), (0.6, p.base), (1, p.dark)], 130, 50, 70),
             stroke=p.line, stroke_width=3.5, stroke_linejoin="round"))
    s.add(el("path", d="M103,82 Q150,92 197,82 L198,94 Q150,104 102,94Z", fill=SHIRT.base, stroke=SHIRT.line,
             stroke_width=2.5, stroke_linejoin="round"))
    for x in (118, 134, 150, 166, 182):
        s.add(el("line", x1=x, y1=52 if x == 150 else 58, x2=x + (x - 150) * 0.08, y2=80, stroke=p.dark,
                 stroke_width=1.6, stroke_opacity=0.5))
    gloss(s, 128, 58, 14, 6, -20)


def farmer_svg(waving):
    """The farmer, 300 x 400, standing on y 392 at x 150; waving raises his left hand (at the picture's
    right) above his hat."""
    s = Svg(300, 400)
    farmer_body(s)
    limb(s, "M100,190 Q78,224 80,268", 24, SHIRT)
    hand(s, 80, 276)
    if waving:
        limb(s, "M200,190 Q238,168 246,96", 24, SHIRT)
        hand(s, 248, 84, 17)
        for d in ["M270,62 Q280,74 278,90", "M280,48 Q296,66 292,92"]:
            s.add(el("path", d=d, fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
                     stroke_opacity=0.9))
    else:
        limb(s, "M200,190 Q222,224 220,268", 24, SHIRT)
        hand(s, 220, 276)
    farmer_head(s)
    return s


def mainmenu_sprites():
    return {"ui/mainmenu/background1": background_svg(MORNING, morning_touches),
            "ui/mainmenu/background2": background_svg(SUNSET, sunset_touches),
            "ui/mainmenu/background3": background_svg(BLOSSOM, blossom_touches),
            "ui/mainmenu/logo": logo_svg(), "ui/mainmenu/play": play_svg(),
            "ui/mainmenu/farmer": farmer_svg(False), "ui/mainmenu/farmerWave": farmer_svg(True)}


if __name__ == "__main__":
    write_sprites(mainmenu_sprites(), sys.argv[1] if len(sys.argv) > 1 else None)
