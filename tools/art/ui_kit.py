"""Pieces shared by the interface art: glossy buttons, framed panels, white glyphs and coins.

Every button has the same make: a soft cast shadow, a face lit from the top left with a darker
outline of its own hue, a thin light bevel and a glossy band across its top.
"""

import math
import re
from pathlib import Path

from generate import Palette, darker, el, gloss, group, num, soft_spot, sparkle

GREEN = Palette("#b4f57a", "#4cc72a", "#23881a", "#135a0e")
BLUE = Palette("#9cc0ff", "#4f7de6", "#2c4aa8", "#15245e")
RED = Palette("#ff9a84", "#f0362a", "#a80e1c", "#5a0410")
ORANGE = Palette("#ffd27a", "#ff9a1f", "#d85e00", "#7a3000")
PURPLE = Palette("#c8a8ff", "#7a52e0", "#4a2aa8", "#22105e")
GREY = Palette("#c4c8d4", "#8a90a2", "#5c6274", "#2e3240")
GOLD_COIN = Palette("#fff4b0", "#ffc628", "#d88a00", "#7a4400")

INK = "#1d1433"


def place(s, sprite, x, y, size):
    """Draws another finished sprite into s, its 100-unit box scaled to size with its corner at (x, y).
    Its gradients are renamed so that they cannot clash with the ones already in s."""
    prefix = f"p{s._id()}"

    def rename(text):
        return re.sub(r'(id="|url\(#)([\w-]+)', lambda m: m.group(1) + prefix + m.group(2), text)

    s.defs.extend(rename(d) for d in sprite.defs)
    scale = size / sprite.w
    s.add(group(f"translate({num(x)} {num(y)}) scale({num(scale)})", [rename(i) for i in sprite.items]))


def pill(s, x, y, w, h, p, rx=None):
    """A glossy rounded button face."""
    rx = h / 2 if rx is None else rx
    s.add(el("rect", x=x, y=y + h * 0.07, width=w, height=h, rx=rx, fill="#140c30", fill_opacity=0.35))
    s.add(el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=s.linear(
        [(0, p.light), (0.5, p.base), (1, p.dark)], 0, y, 0, y + h), stroke=p.line, stroke_width=3))
    inset = min(3.5, h * 0.06)
    s.add(el("rect", x=x + inset, y=y + inset, width=w - 2 * inset, height=h - 2 * inset, rx=max(0, rx - inset),
             fill="none", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.35))
    band = h * 0.36
    s.add(el("rect", x=x + min(rx, w * 0.2) * 0.6, y=y + h * 0.09, width=w - 1.2 * min(rx, w * 0.2), height=band,
             rx=min(band / 2, rx), fill=s.linear([(0, "#ffffff", 0.55), (1, "#ffffff", 0.08)], 0, y, 0, y + h * 0.5)))


def round_button(s, p, cx=50, cy=48, r=42):
    """A glossy round button face."""
    soft_spot(s, cx, cy + r + 2, r * 0.8, r * 0.13, 0, 0.4, "#1a1030")
    s.add(el("circle", cx=cx, cy=cy + r * 0.06, r=r, fill="#140c30", fill_opacity=0.3))
    s.add(el("circle", cx=cx, cy=cy, r=r, fill=s.radial(
        [(0, p.light), (0.55, p.base), (1, p.dark)], cx - r * 0.35, cy - r * 0.4, r * 1.5),
        stroke=p.line, stroke_width=3.2))
    s.add(el("circle", cx=cx, cy=cy, r=r - 4, fill="none", stroke="#ffffff", stroke_width=1.6,
             stroke_opacity=0.35))
    gloss(s, cx - r * 0.32, cy - r * 0.52, r * 0.42, r * 0.2, -22)


def glyph(s, d, width=9.0, edge=INK, colour="#ffffff"):
    """A stroked white sign with a dark edge, the way the tick is drawn."""
    for w, c in [(width + 5.5, edge), (width, colour)]:
        s.add(el("path", d=d, fill="none", stroke=c, stroke_width=w, stroke_linecap="round",
                 stroke_linejoin="round"))


def filled_glyph(s, d, edge=INK, colour="#ffffff", width=3.5):
    s.add(el("path", d=d, fill=colour, stroke=edge, stroke_width=width, stroke_linejoin="round"))


def cross(s, cx, cy, half, width=10.0, edge=INK):
    glyph(s, f"M{num(cx - half)},{num(cy - half)} L{num(cx + half)},{num(cy + half)} "
             f"M{num(cx + half)},{num(cy - half)} L{num(cx - half)},{num(cy + half)}", width, edge)


def slash(s, cx=50, cy=48, r=30):
    """The red bar across a sign that is switched off."""
    d = f"M{num(cx - r * 0.72)},{num(cy - r * 0.72)} L{num(cx + r * 0.72)},{num(cy + r * 0.72)}"
    glyph(s, d, 8, "#ffffff", "#e8202a")


class FrameLook:
    """The colours of a framed panel: frame (light, mid, low, line) and face (light, deep, edge)."""

    def __init__(self, frame, face):
        self.frame, self.face = frame, face


WARM = FrameLook(("#ffe58a", "#f5b12a", "#d07a0a", "#6b3a00"), ("#fffaea", "#ffe8b8", "#e0a040"))
ALARM = FrameLook(("#ffc4b0", "#f0806a", "#c8463a", "#5a1010"), ("#fff6f2", "#ffe0d8", "#e09a8a"))


def frame_panel(s, x, y, w, h, look, r=None):
    """A bevelled frame with a lighter face inside it, on a cast shadow; the result cards' make."""
    r = min(w, h) * 0.09 if r is None else r
    s.add(el("rect", x=x + 4, y=y + 9, width=w - 8, height=h - 8, rx=r, fill="#140c30", fill_opacity=0.4))
    top, mid, low, line = look.frame
    s.add(el("rect", x=x, y=y, width=w, height=h - 6, rx=r, fill=s.linear(
        [(0, top), (0.5, mid), (1, low)], 0, y, 0, y + h), stroke=line, stroke_width=5))
    s.add(el("rect", x=x + 6, y=y + 6, width=w - 12, height=h - 18, rx=r - 5, fill="none", stroke="#ffffff",
             stroke_width=2.5, stroke_opacity=0.5))
    light, deep, edge = look.face
    s.add(el("rect", x=x + 18, y=y + 18, width=w - 36, height=h - 42, rx=r - 12, fill=s.linear(
        [(0, light), (1, deep)], 0, y + 18, 0, y + h - 24), stroke=edge, stroke_width=3))


def header_band(s, x, y, w, h, p):
    """The coloured strip across a panel's top that carries its title."""
    s.add(el("rect", x=x, y=y + 5, width=w, height=h, rx=h / 2, fill="#140c30", fill_opacity=0.3))
    s.add(el("rect", x=x, y=y, width=w, height=h, rx=h / 2, fill=s.linear(
        [(0, p.light), (0.5, p.base), (1, p.dark)], 0, y, 0, y + h), stroke=p.line, stroke_width=4))
    s.add(el("rect", x=x + h * 0.3, y=y + h * 0.12, width=w - h * 0.6, height=h * 0.34, rx=h * 0.17,
             fill="#ffffff", fill_opacity=0.25))


def well(s, x, y, w, h, r, colour="#2a2a5a", opacity=0.22):
    """A sunken place on a panel face for a picture or a number: darker at its top, where the rim
    shades it, with a light lip along its bottom edge."""
    s.add(el("rect", x=x, y=y, width=w, height=h, rx=r, fill=s.linear(
        [(0, colour, opacity * 2), (min(0.5, 24 / h), colour, opacity), (1, colour, opacity * 0.8)], 0, y, 0, y + h)))
    s.add(el("rect", x=x, y=y, width=w, height=h, rx=r, fill="none", stroke="#ffffff", stroke_width=2,
             stroke_opacity=0.6))


def coin_face(s, cx, cy, r):
    """A gold coin seen face on, an apple struck into it."""
    p = GOLD_COIN
    s.add(el("ellipse", cx=cx, cy=cy + r * 0.1, rx=r, ry=r, fill=p.dark, stroke=p.line, stroke_width=r * 0.07))
    s.add(el("circle", cx=cx, cy=cy, r=r, fill=s.radial([(0, p.light), (0.5, p.base), (1, p.dark)],
                                                        cx - r * 0.4, cy - r * 0.45, r * 1.6),
             stroke=p.line, stroke_width=r * 0.07))
    s.add(el("circle", cx=cx, cy=cy, r=r * 0.74, fill=s.linear([(0, p.dark), (1, p.light)], 0, cy - r, 0, cy + r),
             stroke=darker(p.dark, 0.15), stroke_width=r * 0.05))
    u = r * 0.42

    def at(px, py):
        return f"{num(cx + px * u)},{num(cy + py * u)}"

    apple = (f"M{at(0, -0.55)} C{at(-0.3, -0.85)} {at(-1, -0.85)} {at(-1, -0.05)} C{at(-1, 0.6)} "
             f"{at(-0.55, 1)} {at(-0.2, 1)} C{at(-0.1, 1)} {at(0.1, 1)} {at(0.2, 1)} C{at(0.55, 1)} "
             f"{at(1, 0.6)} {at(1, -0.05)} C{at(1, -0.85)} {at(0.3, -0.85)} {at(0, -0.55)}Z")
    s.add(el("path", d=apple, fill=p.base, stroke=p.line, stroke_width=r * 0.05, stroke_linejoin="round"))
    s.add(el("path", d=f"M{at(0, -0.6)} C{at(0.1, -0.95)} {at(0.4, -1.15)} {at(0.7, -1.2)}", fill="none",
             stroke=p.line, stroke_width=r * 0.07, stroke_linecap="round"))
    s.add(el("circle", cx=cx - u * 0.45, cy=cy - u * 0.2, r=u * 0.22, fill=p.light, fill_opacity=0.8))
    gloss(s, cx - r * 0.42, cy - r * 0.48, r * 0.34, r * 0.16, -40)


def coin_flat(s, cx, cy, r):
    """A coin lying flat, seen from above and in front: an edge and an oval top."""
    p = GOLD_COIN
    ry, depth = r * 0.42, r * 0.2
    s.add(el("path", d=f"M{num(cx - r)},{num(cy)} L{num(cx - r)},{num(cy + depth)} A{num(r)},{num(ry)} 0 0 0 "
                       f"{num(cx + r)},{num(cy + depth)} L{num(cx + r)},{num(cy)}Z",
             fill=s.linear([(0, p.base), (0.5, p.dark), (1, darker(p.dark, 0.2))], cx - r, 0, cx + r, 0),
             stroke=p.line, stroke_width=1.8, stroke_linejoin="round"))
    s.add(el("ellipse", cx=cx, cy=cy, rx=r, ry=ry, fill=s.linear([(0, p.light), (0.6, p.base), (1, p.dark)],
                                                                  0, cy - ry, 0, cy + ry),
             stroke=p.line, stroke_width=1.8))
    s.add(el("ellipse", cx=cx, cy=cy, rx=r * 0.7, ry=ry * 0.7, fill="none", stroke=p.dark, stroke_width=1.3,
             stroke_opacity=0.7))


def coin_stack(s, cx, bottom, r, count):
    """Coins piled straight up from bottom, the top one shining."""
    step = r * 0.24
    for i in range(count):
        coin_flat(s, cx, bottom - i * step, r)
    gloss(s, cx - r * 0.35, bottom - (count - 1) * step - r * 0.12, r * 0.3, r * 0.1, -8)


def twinkles(s, spots, colour="#ffffff"):
    for x, y, size in spots:
        sparkle(s, x, y, size, colour)



WOOD = Palette("#f6cf8e", "#d39a56", "#9a6030", "#55300f")
LEAVES = Palette("#b6ec6a", "#5cb83a", "#2f7e22", "#1b4e14")


def wood_board(s, x, y, w, h, r, p=WOOD):
    """A plank of soft painted wood on its cast shadow: lit along its top, a few grain lines near its
    ends and rims so that its middle stays plain for what is drawn on it."""
    s.add(el("rect", x=x + 3, y=y + 8, width=w - 6, height=h - 4, rx=r, fill="#140c30", fill_opacity=0.35))
    s.add(el("rect", x=x, y=y, width=w, height=h, rx=r, fill=s.linear(
        [(0, p.light), (0.45, p.base), (1, p.dark)], 0, y, 0, y + h), stroke=p.line, stroke_width=4))
    s.add(el("rect", x=x + 5, y=y + 5, width=w - 10, height=h - 10, rx=max(0, r - 4), fill="none",
             stroke="#ffffff", stroke_width=2, stroke_opacity=0.4))
    for k, (fx, fy, length) in enumerate([(0.03, 0.22, 0.14), (0.05, 0.8, 0.2), (0.8, 0.18, 0.15),
                                          (0.76, 0.84, 0.19)]):
        gx, gy = x + fx * w, y + fy * h
        bend = 3 if k % 2 else -3
        s.add(el("path", d=f"M{num(gx)},{num(gy)} q{num(length * w / 2)},{bend} {num(length * w)},0",
                 fill="none", stroke=p.line, stroke_width=2, stroke_opacity=0.35, stroke_linecap="round"))


def nail(s, x, y, r=4.5):
    s.add(el("circle", cx=x, cy=y, r=r, fill=s.radial([(0, "#f4f4f8"), (1, "#7a7f90")], x - r * 0.4, y - r * 0.4,
                                                       r * 1.6), stroke="#3a3440", stroke_width=1.4))


def canopy(s, blobs, p, line_width=4.0):
    """A clump of round leaves drawn as one shape: every outline first, then every fill over them, so
    that only the outer edge keeps its line."""
    left = min(x - r for x, y, r in blobs)
    top = min(y - r for x, y, r in blobs)
    right = max(x + r for x, y, r in blobs)
    fill = s.radial([(0, p.light), (0.55, p.base), (1, p.dark)], left + (right - left) * 0.3, top + 4,
                    (right - left) * 0.95)
    for x, y, r in blobs:
        s.add(el("circle", cx=x, cy=y, r=r + line_width / 2, fill=p.line))
    for x, y, r in blobs:
        s.add(el("circle", cx=x, cy=y, r=r, fill=fill))


def fruit_tree(s, x, y, size, leaves=LEAVES, fruit="#f0362a", trunk="#8e5522"):
    """A round fruit tree standing at (x, y), size wide."""
    u = size / 100
    soft_spot(s, x, y, 34 * u, 7 * u, 0, 0.4, "#1a3010")
    s.add(el("path", d=f"M{num(x - 7 * u)},{num(y)} L{num(x - 5 * u)},{num(y - 40 * u)} L{num(x + 5 * u)},"
                       f"{num(y - 40 * u)} L{num(x + 7 * u)},{num(y)}Z",
             fill=trunk, stroke=darker(trunk, 0.45), stroke_width=2.5 * u + 0.5, stroke_linejoin="round"))
    blobs = [(x - 24 * u, y - 58 * u, 24 * u), (x + 24 * u, y - 58 * u, 24 * u), (x, y - 78 * u, 30 * u),
             (x - 8 * u, y - 52 * u, 24 * u), (x + 10 * u, y - 54 * u, 22 * u)]
    canopy(s, blobs, leaves, max(1.5, 4 * u))
    soft_spot(s, x - 16 * u, y - 88 * u, 16 * u, 9 * u, -25, 0.45)
    if fruit:
        for fx, fy in [(-26, -56), (-4, -70), (18, -82), (24, -52), (0, -48), (-16, -78)]:
            cx, cy, r = x + fx * u, y + fy * u, 5.2 * u
            s.add(el("circle", cx=cx, cy=cy, r=r, fill=fruit, stroke=darker(fruit, 0.45), stroke_width=1.2 * u + 0.3))
            s.add(el("circle", cx=cx - r * 0.35, cy=cy - r * 0.35, r=r * 0.35, fill="#ffffff", fill_opacity=0.7))


def bush(s, x, y, size, leaves=LEAVES, berries=None):
    """A low round bush sitting on (x, y), size wide."""
    u = size / 100
    soft_spot(s, x, y, 48 * u, 9 * u, 0, 0.38, "#1a3010")
    canopy(s, [(x - 28 * u, y - 20 * u, 22 * u), (x + 28 * u, y - 20 * u, 22 * u), (x, y - 30 * u, 28 * u)],
           leaves, max(1.5, 3.5 * u))
    soft_spot(s, x - 14 * u, y - 44 * u, 13 * u, 6 * u, -20, 0.4)
    for bx, by in ([(-30, -22), (6, -36), (26, -18), (-8, -16)] if berries else []):
        s.add(el("circle", cx=x + bx * u, cy=y + by * u, r=4 * u, fill=berries, stroke=darker(berries, 0.45),
                 stroke_width=u))


def flower(s, x, y, size, petal="#ffffff", heart="#ffc628"):
    """A five-petal flower seen from above."""
    r = size / 2
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        s.add(el("circle", cx=x + math.cos(a) * r * 0.55, cy=y + math.sin(a) * r * 0.55, r=r * 0.45, fill=petal,
                 stroke=darker(petal, 0.35), stroke_width=max(0.6, r * 0.08)))
    s.add(el("circle", cx=x, cy=y, r=r * 0.32, fill=heart, stroke=darker(heart, 0.4), stroke_width=max(0.5, r * 0.06)))


def grass_tuft(s, x, y, size, colour="#3f8f2a"):
    u = size / 10
    d = (f"M{num(x - 4 * u)},{num(y)} Q{num(x - 4 * u)},{num(y - 6 * u)} {num(x - 6 * u)},{num(y - 9 * u)} "
         f"M{num(x)},{num(y)} Q{num(x)},{num(y - 7 * u)} {num(x + u)},{num(y - 11 * u)} "
         f"M{num(x + 4 * u)},{num(y)} Q{num(x + 4 * u)},{num(y - 5 * u)} {num(x + 7 * u)},{num(y - 8 * u)}")
    s.add(el("path", d=d, fill="none", stroke=colour, stroke_width=max(1, 1.6 * u), stroke_linecap="round"))


def padlock(s, cx, cy, size, p=GOLD_COIN):
    """A small padlock, its body centred at (cx, cy), size wide."""
    u = size / 100
    s.add(el("path", d=f"M{num(cx - 26 * u)},{num(cy - 8 * u)} L{num(cx - 26 * u)},{num(cy - 26 * u)} "
                       f"A{num(26 * u)},{num(26 * u)} 0 0 1 {num(cx + 26 * u)},{num(cy - 26 * u)} "
                       f"L{num(cx + 26 * u)},{num(cy - 8 * u)}",
             fill="none", stroke="#3a3440", stroke_width=20 * u, stroke_linecap="round"))
    s.add(el("path", d=f"M{num(cx - 26 * u)},{num(cy - 8 * u)} L{num(cx - 26 * u)},{num(cy - 26 * u)} "
                       f"A{num(26 * u)},{num(26 * u)} 0 0 1 {num(cx + 26 * u)},{num(cy - 26 * u)} "
                       f"L{num(cx + 26 * u)},{num(cy - 8 * u)}",
             fill="none", stroke="#c8ccd8", stroke_width=11 * u, stroke_linecap="round"))
    s.add(el("rect", x=cx - 44 * u, y=cy - 14 * u, width=88 * u, height=64 * u, rx=14 * u, fill=s.linear(
        [(0, p.light), (0.5, p.base), (1, p.dark)], 0, cy - 14 * u, 0, cy + 50 * u), stroke=p.line,
        stroke_width=6 * u))
    s.add(el("path", d=f"M{num(cx)},{num(cy + 6 * u)} L{num(cx)},{num(cy + 28 * u)}", stroke=p.line,
             stroke_width=12 * u, stroke_linecap="round"))
    gloss(s, cx - 24 * u, cy - 2 * u, 14 * u, 5 * u, -10)


def write_sprites(sprites, out=None):
    """Writes sprites as name.svg files under out, by default the game's assets/art folder."""
    out = Path(out) if out else Path(__file__).resolve().parents[2] / "assets" / "art"
    for name, svg in sprites.items():
        path = out / f"{name}.svg"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(svg.text(), encoding="utf-8")
    print(f"wrote {len(sprites)} sprites to {out}")
