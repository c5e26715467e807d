"""The in-level menu and its switches, and the buttons on the result cards."""

import math

from generate import GOLD, Svg, el, faceted_star, gloss, num, pts
from shop import close_svg
from ui_kit import BLUE, GREEN, ORANGE, PURPLE, filled_glyph, glyph, pill, round_button, slash

# Where the menu's buttons sit on its drop-down panel, in its 130 x 460 units.
MENU_SLOTS = [(65, 96 + 96 * i) for i in range(4)]


def menu_button_svg():
    """The button that opens the menu: three bars."""
    s = Svg()
    round_button(s, BLUE)
    glyph(s, "M31,34 L69,34 M31,48 L69,48 M31,62 L69,62", 7.5, BLUE.line)
    return s


def menu_panel_svg():
    """The drop-down behind the menu's buttons, hanging from a point under the menu button; four
    sunken places for the buttons, centred at x 65 and y 96, 192, 288 and 384."""
    s = Svg(130, 460)
    s.add(el("rect", x=10, y=30, width=112, height=426, rx=40, fill="#140c30", fill_opacity=0.35))
    body = "M48,24 L65,6 L82,24 L86,24 C106,24 120,38 120,58 L120,414 C120,436 106,450 86,450 L44,450 " \
           "C24,450 10,436 10,414 L10,58 C10,38 24,24 44,24Z"
    s.add(el("path", d=body, fill=s.linear([(0, "#5a5f9e"), (1, "#33376c")], 0, 6, 0, 450, fade=0.94),
             stroke="#ffffff", stroke_width=3, stroke_opacity=0.4, stroke_linejoin="round"))
    s.add(el("rect", x=22, y=32, width=86, height=20, rx=10, fill="#ffffff", fill_opacity=0.12))
    for x, y in MENU_SLOTS:
        s.add(el("circle", cx=x, cy=y + 2, r=44, fill="#ffffff", fill_opacity=0.12))
        s.add(el("circle", cx=x, cy=y, r=44, fill="#140c30", fill_opacity=0.35))
    return s


def speaker(s):
    filled_glyph(s, "M24,40 L34,40 L48,27 L48,69 L34,56 L24,56Z", BLUE.line)


def sound_svg(on):
    s = Svg()
    round_button(s, BLUE)
    speaker(s)
    if on:
        glyph(s, "M56,38 C61,43 61,53 56,58 M63,31 C72,39 72,57 63,65", 5, BLUE.line)
    else:
        slash(s, 50, 48, 32)
    return s


def music_svg(on):
    s = Svg()
    round_button(s, BLUE)
    filled_glyph(s, "M40,32 L68,25 L68,33 L40,40Z", BLUE.line)
    glyph(s, "M40,36 L40,62 M68,29 L68,56", 4.5, BLUE.line)
    for x, y in [(34, 63), (62, 57)]:
        s.add(el("ellipse", cx=x, cy=y, rx=8.5, ry=6.5, fill="#ffffff", stroke=BLUE.line, stroke_width=3.5))
    if not on:
        slash(s, 50, 48, 32)
    return s


def home_svg():
    """Back to the level map: a little house."""
    s = Svg()
    round_button(s, ORANGE)
    filled_glyph(s, "M50,24 L74,46 L67,46 L67,68 L56,68 L56,55 L44,55 L44,68 L33,68 L33,46 L26,46Z",
                 ORANGE.line)
    return s


def rate_svg():
    """Rate the game: a gold star on a purple button."""
    s = Svg()
    round_button(s, PURPLE)
    faceted_star(s, 50, 50, 26, 11.5, GOLD, 5)
    gloss(s, 43, 40, 5, 2.6, -35)
    return s


def fade_svg():
    """Laid over the whole screen behind a menu or popup; stretched to fit."""
    s = Svg()
    s.add(el("rect", x=0, y=0, width=100, height=100, fill="#0c0820", fill_opacity=0.7))
    return s


def next_svg():
    """The result card's next-level button, 240 x 100: its label centred at (100, 46) in the space
    from x 30 to 164; the arrow at its right end."""
    s = Svg(240, 100)
    pill(s, 6, 6, 228, 82, GREEN, 34)
    filled_glyph(s, "M168,38 L192,38 L192,24 L218,47 L192,70 L192,56 L168,56Z", GREEN.line)
    return s


def retry_svg():
    """Try the level again: a round arrow."""
    s = Svg()
    round_button(s, ORANGE)
    cx, cy, r = 50, 48, 19
    a0, a1 = math.radians(-30), math.radians(236)
    start = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    end = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    glyph(s, f"M{num(start[0])},{num(start[1])} A{r},{r} 0 1 1 {num(end[0])},{num(end[1])}", 7.5, ORANGE.line)
    along = (-math.sin(a1), math.cos(a1))
    out = (math.cos(a1), math.sin(a1))
    tip = (end[0] + along[0] * 14, end[1] + along[1] * 14)
    head = [tip, (end[0] + out[0] * 12, end[1] + out[1] * 12), (end[0] - out[0] * 12, end[1] - out[1] * 12)]
    s.add(el("polygon", points=pts(head), fill="#ffffff", stroke=ORANGE.line, stroke_width=3.2,
             stroke_linejoin="round"))
    return s


def menu_sprites():
    return {"ui/menu/button": menu_button_svg(), "ui/menu/panel": menu_panel_svg(),
            "ui/menu/soundOn": sound_svg(True), "ui/menu/soundOff": sound_svg(False),
            "ui/menu/musicOn": music_svg(True), "ui/menu/musicOff": music_svg(False),
            "ui/menu/home": home_svg(), "ui/menu/rate": rate_svg(), "ui/menu/fade": fade_svg(),
            "ui/next": next_svg(), "ui/retry": retry_svg(), "ui/close": close_svg()}
