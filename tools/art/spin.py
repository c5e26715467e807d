"""The lucky spin: its panel, the wheel of eight prizes, the pointer, the spin button, the countdown and the
offer to buy a spin."""

import math

from generate import Svg, darker, el, gloss, num, soft_spot
from ui_kit import (BLUE, GREEN, ORANGE, PURPLE, RED, WARM, coin_face, frame_panel, header_band, round_button,
                    twinkles, well)

SEGMENTS = [RED, ORANGE, GREEN, BLUE, PURPLE, ORANGE, GREEN, BLUE]


def frame_svg():
    """The spin's panel, 640 x 900: the title on the band, centred at (320, 58); the wheel centred at
    (320, 440); the countdown centred at (320, 800). The close button lies over the top right corner at
    about (590, 62)."""
    s = Svg(640, 900)
    frame_panel(s, 6, 30, 628, 864, WARM, 56)
    well(s, 48, 150, 544, 580, 40, "#b86a10", 0.16)
    header_band(s, 150, 14, 340, 88, BLUE)
    twinkles(s, [(110, 40, 10), (536, 36, 9), (80, 760, 8), (560, 770, 9)], "#fff2a0")
    return s


def at(cx, cy, r, degrees):
    """The point r from (cx, cy), `degrees` anticlockwise from straight up."""
    a = math.radians(degrees)
    return cx - r * math.sin(a), cy - r * math.cos(a)


def segment(s, cx, cy, r, middle, p):
    x1, y1 = at(cx, cy, r, middle - 22.5)
    x2, y2 = at(cx, cy, r, middle + 22.5)
    d = f"M{num(cx)},{num(cy)} L{num(x1)},{num(y1)} A{num(r)},{num(r)} 0 0 0 {num(x2)},{num(y2)}Z"
    tx, ty = at(cx, cy, r * 0.9, middle)
    s.add(el("path", d=d, fill=s.radial([(0, p.light), (0.7, p.base), (1, p.dark)], tx, ty, r * 1.05),
             stroke=p.line, stroke_width=2.5, stroke_linejoin="round"))


def wheel_svg():
    """The wheel, 520 x 520 about its centre (260, 260): eight segments, the first centred straight up and
    each next one an eighth of a turn anticlockwise; the prizes lie 182 from the centre, the spin button
    covers the hub out to 70."""
    s = Svg(520, 520)
    c, rim, face = 260, 252, 226
    s.add(el("circle", cx=c, cy=c + 8, r=rim, fill="#140c30", fill_opacity=0.35))
    s.add(el("circle", cx=c, cy=c, r=rim, fill=s.linear([(0, "#ffe58a"), (0.5, "#f5b12a"), (1, "#d07a0a")],
                                                         0, c - rim, 0, c + rim), stroke="#6b3a00", stroke_width=5))
    s.add(el("circle", cx=c, cy=c, r=rim - 7, fill="none", stroke="#ffffff", stroke_width=2.5, stroke_opacity=0.5))
    for i, p in enumerate(SEGMENTS):
        segment(s, c, c, face, 45 * i, p)
    for i in range(8):
        x, y = at(c, c, face, 45 * i + 22.5)
        s.add(el("line", x1=c, y1=c, x2=x, y2=y, stroke="#fff6d8", stroke_width=5, stroke_linecap="round"))
    for i in range(16):
        x, y = at(c, c, (rim + face) / 2, 22.5 * i + 11.25)
        s.add(el("circle", cx=x, cy=y, r=6.5, fill="#fffbe0" if i % 2 else "#ffd23a", stroke="#8a4a00",
                 stroke_width=1.6))
    s.add(el("circle", cx=c, cy=c, r=face, fill="none", stroke="#6b3a00", stroke_width=4))
    soft_spot(s, c - 90, c - 120, 90, 40, -30, 0.22)
    s.add(el("circle", cx=c, cy=c, r=78, fill="#ffe8b8", stroke="#6b3a00", stroke_width=4))
    return s


def pointer_svg():
    """The pointer, 80 x 100: a red drop hanging over the rim, its tip at (40, 96)."""
    s = Svg(80, 100)
    d = "M40,96 C30,70 8,52 8,34 C8,15 22,4 40,4 C58,4 72,15 72,34 C72,52 50,70 40,96Z"
    s.add(el("path", d=d, fill="#140c30", fill_opacity=0.3, transform="translate(2 4)"))
    s.add(el("path", d=d, fill=s.radial([(0, RED.light), (0.55, RED.base), (1, RED.dark)], 28, 20, 70),
             stroke=RED.line, stroke_width=3.5, stroke_linejoin="round"))
    s.add(el("circle", cx=40, cy=34, r=12, fill="#fff6d8", stroke=RED.line, stroke_width=2.5))
    gloss(s, 26, 20, 10, 5, -35)
    return s


def spin_button_svg():
    """The spin button over the hub: a round green face, its label centred."""
    s = Svg()
    round_button(s, GREEN, 50, 48, 44)
    return s


def countdown_svg():
    """The countdown, 400 x 120: its caption centred at (200, 34); hours, minutes and seconds centred at
    (140, 82), (200, 82) and (256, 82), in a dark well from x 100 to 296."""
    s = Svg(400, 120)
    s.add(el("rect", x=6, y=12, width=388, height=104, rx=30, fill="#140c30", fill_opacity=0.35))
    s.add(el("rect", x=6, y=6, width=388, height=104, rx=30, fill=s.linear(
        [(0, PURPLE.light), (0.45, PURPLE.base), (1, PURPLE.dark)], 0, 6, 0, 110), stroke=PURPLE.line,
        stroke_width=3.5))
    s.add(el("rect", x=100, y=58, width=196, height=48, rx=14, fill="#1a0e48", fill_opacity=0.55))
    clock(s, 56, 68, 24)
    return s


def clock(s, cx, cy, r):
    s.add(el("circle", cx=cx, cy=cy, r=r, fill="#fffbe8", stroke=darker(PURPLE.line, 0.1), stroke_width=3.5))
    s.add(el("path", d=f"M{cx},{cy - r * 0.65} L{cx},{cy} L{num(cx + r * 0.5)},{num(cy + r * 0.3)}", fill="none",
             stroke=PURPLE.line, stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round"))


def buy_popup_svg():
    """The offer to buy a spin, 500 x 340: the title on the band, centred at (250, 48); a coin at (190, 150)
    before the price, centred at (270, 150); the buy button centred at (250, 262); the close button over the
    top right corner at about (462, 50)."""
    s = Svg(500, 340)
    frame_panel(s, 6, 24, 488, 312, WARM, 44)
    header_band(s, 80, 6, 340, 80, ORANGE)
    well(s, 140, 112, 220, 76, 26, "#b86a10", 0.16)
    coin_face(s, 180, 150, 30)
    return s


def spin_sprites():
    return {"ui/spin/frame": frame_svg(), "ui/spin/wheel": wheel_svg(), "ui/spin/pointer": pointer_svg(),
            "ui/spin/spinButton": spin_button_svg(), "ui/spin/countdown": countdown_svg(),
            "ui/spin/buyPopup": buy_popup_svg()}
