"""Pieces shared by the interface art: glossy buttons, framed panels, white glyphs and coins.

Every button has the same make: a soft cast shadow, a face lit from the top left with a darker
outline of its own hue, a thin light bevel and a glossy band across its top.
"""

import re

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

