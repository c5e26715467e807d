#!/usr/bin/env python3
"""Writes Orchard's sprites as SVG under assets/art/.

The game rasterises these files at run time with SDL2_image's SVG loader, which knows paths, basic
shapes, strokes, transforms and linear/radial gradients but no <use>, filters, <text> or CSS. So
every file here is plain shapes with hex colours, and gradients are in user space or percentages.
Light comes from the top left in every picture.

Usage: tools/art/generate.py [OUTPUT_DIR]   (default: assets/art next to this tool)
"""

import math
import re
import sys
from pathlib import Path

# ---------------------------------------------------------------- colours


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in c)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexc([x + (y - x) * t for x, y in zip(ca, cb)])


def lighter(c, t):
    return mix(c, "#ffffff", t)


def darker(c, t):
    return mix(c, "#000000", t)


class Palette:
    """A fruit's colours: one hue, from highlight to outline."""

    def __init__(self, light, base, dark, line):
        self.light, self.base, self.dark, self.line = light, base, dark, line


# ---------------------------------------------------------------- svg writing


def num(v):
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def el(tag, **attrs):
    parts = [tag]
    for key, value in attrs.items():
        if value is None:
            continue
        parts.append(f'{key.rstrip("_").replace("_", "-")}="{num(value)}"')
    return "<" + " ".join(parts) + "/>"


def group(transform, children):
    return f'<g transform="{transform}">' + "".join(children) + "</g>"


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def poly_path(points, close=True):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return d + ("Z" if close else "")


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        r = outer if i % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


class Svg:
    def __init__(self, w=100, h=100):
        self.w, self.h = w, h
        self.defs, self.items = [], []
        self.count = 0
        self.cache = {}
        self.stripes = None  # fill laid over fruit bodies by the line pieces

    def _id(self):
        self.count += 1
        return f"g{self.count}"

    @staticmethod
    def _stops(stops, fade):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = (stop[2] if len(stop) > 2 else 1) * fade
            extra = f' stop-opacity="{num(opacity)}"' if opacity != 1 else ""
            out.append(f'<stop offset="{num(offset)}" stop-color="{colour}"{extra}/>')
        return "".join(out)

    # The loader ignores fill-opacity on gradient fills, so a see-through gradient fades its stops.
    def radial(self, stops, cx, cy, r, user=True, fade=1.0):
        gid = self._id()
        if user:
            geo = f'gradientUnits="userSpaceOnUse" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"'
        else:
            geo = f'cx="{num(cx)}%" cy="{num(cy)}%" r="{num(r)}%"'
        self.defs.append(f'<radialGradient id="{gid}" {geo}>{self._stops(stops, fade)}</radialGradient>')
        return f"url(#{gid})"

    def linear(self, stops, x1, y1, x2, y2, fade=1.0):
        gid = self._id()
        geo = (f'gradientUnits="userSpaceOnUse" x1="{num(x1)}" y1="{num(y1)}" '
               f'x2="{num(x2)}" y2="{num(y2)}"')
        self.defs.append(f'<linearGradient id="{gid}" {geo}>{self._stops(stops, fade)}</linearGradient>')
        return f"url(#{gid})"

    def shared(self, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]

    def add(self, *items):
        self.items.extend(items)

    def body(self, tag, fill, line, width=3.0, **geo):
        """A fruit body: fill, then the line piece stripes if any, then the outline on top."""
        if not self.stripes:
            self.add(el(tag, fill=fill, stroke=line, stroke_width=width, stroke_linejoin="round", **geo))
            return
        self.add(el(tag, fill=fill, **geo), el(tag, fill=self.stripes, **geo))
        self.add(el(tag, fill="none", stroke=line, stroke_width=width, stroke_linejoin="round", **geo))

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {self.w} {self.h}" '
                f'width="{self.w}" height="{self.h}">')
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + defs + "".join(self.items) + "</svg>\n"


# ---------------------------------------------------------------- shared touches


def soft_spot(s, x, y, rx, ry, turn=0, opacity=0.85, colour="#ffffff"):
    """A soft blurred ellipse: highlights, glows and cast shadows."""
    fill = s.shared(("spot", colour, opacity), lambda: s.radial(
        [(0, colour, opacity), (0.45, colour, opacity * 0.6), (1, colour, 0)], 0, 0, 1))
    s.add(group(f"translate({num(x)} {num(y)}) rotate({num(turn)}) scale({num(rx)} {num(ry)})",
                [el("circle", r=1, fill=fill)]))


def shadow(s, x=50, y=92, rx=30, ry=5.5):
    soft_spot(s, x, y, rx, ry, 0, 0.38, "#1a1030")


def gloss(s, x, y, rx, ry, turn=-35):
    """The one white highlight of a glossy surface: a bright core with a soft edge."""
    fill = s.shared("gloss", lambda: s.radial(
        [(0, "#ffffff", 0.95), (0.5, "#ffffff", 0.75), (1, "#ffffff", 0)], 0, 0, 1))
    s.add(group(f"translate({num(x)} {num(y)}) rotate({num(turn)}) scale({num(rx)} {num(ry)})",
                [el("circle", r=1, fill=fill)]))


def turned(d, degrees, cx=50, cy=50):
    """The path d turned about (cx, cy), so fills and stripes laid over it stay level."""
    a = math.radians(degrees)
    cos, sin = math.cos(a), math.sin(a)

    def turn_pair(match):
        x, y = float(match.group(1)) - cx, float(match.group(2)) - cy
        return f"{num(cx + x * cos - y * sin)},{num(cy + x * sin + y * cos)}"

    return re.sub(r"(-?[\d.]+),(-?[\d.]+)", turn_pair, d)


def fruit_fill(s, p, cx=36, cy=32, r=66):
    return s.radial([(0, p.light), (0.5, p.base), (1, p.dark)], cx, cy, r)


def berry_fill(s, p):
    return s.shared(("berry", p.base), lambda: s.radial(
        [(0, p.light), (0.55, p.base), (1, p.dark)], 34, 30, 78, user=False))


def leaf(s, d, vein, colour="#4cb82c"):
    fill = s.shared(("leaf", colour), lambda: s.radial(
        [(0, lighter(colour, 0.45)), (0.6, colour), (1, darker(colour, 0.3))], 50, 10, 40))
    s.add(el("path", d=d, fill=fill, stroke=darker(colour, 0.5), stroke_width=2.5, stroke_linejoin="round"))
    s.add(el("path", d=vein, fill="none", stroke=darker(colour, 0.35), stroke_width=1.6,
             stroke_linecap="round", stroke_opacity=0.7))


def stem(s, d, width=5):
    s.add(el("path", d=d, fill="none", stroke="#5a3518", stroke_width=width + 2.5, stroke_linecap="round"))
    s.add(el("path", d=d, fill="none", stroke="#9a6434", stroke_width=width, stroke_linecap="round"))


def sparkle(s, x, y, size, colour="#ffffff", opacity=1.0):
    """A four-point twinkle."""
    k = size * 0.22
    d = (f"M{num(x)},{num(y - size)} Q{num(x + k)},{num(y - k)} {num(x + size)},{num(y)} "
         f"Q{num(x + k)},{num(y + k)} {num(x)},{num(y + size)} Q{num(x - k)},{num(y + k)} "
         f"{num(x - size)},{num(y)} Q{num(x - k)},{num(y - k)} {num(x)},{num(y - size)}Z")
    s.add(el("path", d=d, fill=colour, fill_opacity=opacity if opacity != 1 else None))


def heart_path(cx, cy, size):
    """A heart whose point is at the bottom, roughly size wide."""
    u = size / 2

    def p(x, y):
        return f"{num(cx + x * u)},{num(cy + y * u)}"

    return (f"M{p(0, 0.95)} C{p(-0.6, 0.55)} {p(-1, 0.15)} {p(-1, -0.25)} "
            f"C{p(-1, -0.75)} {p(-0.35, -0.95)} {p(0, -0.5)} "
            f"C{p(0.35, -0.95)} {p(1, -0.75)} {p(1, -0.25)} "
            f"C{p(1, 0.15)} {p(0.6, 0.55)} {p(0, 0.95)}Z")


# ---------------------------------------------------------------- fruits

PALETTES = {
    "apple": Palette("#ff8a78", "#f02a2a", "#a80e1c", "#700512"),
    "banana": Palette("#fff6a6", "#ffcd1c", "#e89400", "#9a5a00"),
    "grape": Palette("#d3a6ff", "#9444e4", "#5c17a8", "#3a0a73"),
    "orange": Palette("#ffc766", "#ff8a0a", "#e05200", "#a33a00"),
    "pear": Palette("#d6f57a", "#8ed12e", "#4f9612", "#336b08"),
    "strawberry": Palette("#ffa0b4", "#ff3d63", "#c8163f", "#8a0a2a"),
    "lemon": Palette("#fff27a", "#ffe21f", "#e0b000", "#9a7800"),
    "blueberry": Palette("#9fd2ff", "#2f8df0", "#1850b8", "#0c3380"),
    "plum": Palette("#e070c0", "#9a2272", "#5c0a44", "#3e042e"),
}


def apple(s, p):
    shadow(s)
    d = ("M50,28 C43,19 32,17 24,20 C12,25 8,40 10,55 C12,73 24,91 38,91 C44,91 46,89 50,89 "
         "C54,89 56,91 62,91 C76,91 88,73 90,55 C92,40 88,25 76,20 C68,17 57,19 50,28Z")
    s.body("path", fruit_fill(s, p), p.line, d=d)
    s.add(el("path", d="M44,27 C47,30 53,30 56,27", fill="none", stroke=p.dark, stroke_width=2.2,
             stroke_linecap="round", stroke_opacity=0.7))
    stem(s, "M50,29 C50,22 51,15 55,9")
    leaf(s, "M55,19 C58,9 70,4 84,8 C80,18 68,23 55,19Z", "M58,17 C66,14 72,11 79,9")
    gloss(s, 29, 41, 11, 6.5, -55)


def banana(s, p):
    shadow(s, 50, 90, 34, 5)
    d = ("M9,24 C2,58 28,92 62,88 C80,86 92,72 93,54 C93,48 87,46 84,50 "
         "C76,58 64,60 50,56 C36,52 28,40 25,24 C24,17 10,17 9,24Z")
    s.body("path", fruit_fill(s, p, 36, 44, 60), p.line, d=d)
    s.add(el("path", d="M17,32 C22,62 50,80 80,68", fill="none", stroke=p.dark, stroke_width=2.6,
             stroke_linecap="round", stroke_opacity=0.5))
    s.add(el("path", d="M10,25 C11,19 23,19 24,25 L24.5,28 C20,30 14,30 10,28Z", fill="#5a3518"))
    stem_colour = "#9a8a2a"
    for width, colour in [(9.5, "#4a3a10"), (6.5, stem_colour)]:
        s.add(el("path", d="M86,52 C90,44 90,38 89,32", fill="none", stroke=colour, stroke_width=width,
                 stroke_linecap="round"))
    s.add(el("ellipse", cx=89, cy=31, rx=3.6, ry=2.4, fill="#4a3a10"))
    gloss(s, 20, 56, 9, 4.5, 62)


GRAPES = [(21.5, 31), (40.5, 31), (59.5, 31), (78.5, 31),
          (31, 47.5), (50, 47.5), (69, 47.5), (40.5, 64), (59.5, 64), (50, 80.5)]


def grape(s, p):
    shadow(s, 50, 93, 18, 4)
    stem(s, "M50,22 C50,16 48,11 44,6", 4)
    leaf(s, "M52,18 C56,8 68,4 80,8 C76,18 64,22 52,18Z", "M55,16 C62,13 68,11 75,9", "#58b830")
    fill = berry_fill(s, p)
    for x, y in GRAPES:
        s.body("circle", fill, p.line, 2.6, cx=x, cy=y, r=10.5)
        gloss(s, x - 4, y - 4.5, 3.6, 2.2)


def orange(s, p):
    shadow(s)
    s.body("circle", fruit_fill(s, p, 36, 36, 66), p.line, cx=50, cy=53, r=39)
    for x, y in [(30, 62), (40, 74), (62, 72), (72, 58), (58, 40), (68, 44), (46, 60), (28, 48)]:
        s.add(el("circle", cx=x, cy=y, r=1.3, fill=p.dark, fill_opacity=0.35))
    star = star_points(50, 19, 16, 6.5, 5)
    s.add(el("polygon", points=pts(star), fill="#45a82a", stroke="#1f5e12", stroke_width=2.4,
             stroke_linejoin="round"))
    s.add(el("circle", cx=50, cy=19, r=3.2, fill="#2d7a1a"))
    gloss(s, 32, 36, 11, 6.5, -45)


def pear(s, p):
    shadow(s)
    d = ("M50,17 C58,17 61,24 62,31 C63,40 80,45 82,64 C84,83 68,92 50,92 "
         "C32,92 16,83 18,64 C20,45 37,40 38,31 C39,24 42,17 50,17Z")
    s.body("path", fruit_fill(s, p, 38, 40, 62), p.line, d=d)
    stem(s, "M50,19 C50,13 52,9 56,5", 4.5)
    leaf(s, "M48,15 C42,6 30,5 20,10 C26,19 40,20 48,15Z", "M45,14 C38,11 31,10 25,11")
    for x, y in [(34, 70), (44, 80), (64, 76), (68, 62), (57, 56)]:
        s.add(el("circle", cx=x, cy=y, r=1.2, fill=p.dark, fill_opacity=0.45))
    gloss(s, 33, 59, 7, 11, 20)


def strawberry(s, p):
    shadow(s, 50, 93, 22, 4.5)
    d = ("M50,93 C36,87 12,68 12,43 C12,29 24,22 36,24 C42,25 46,27 50,29 "
         "C54,27 58,25 64,24 C76,22 88,29 88,43 C88,68 64,87 50,93Z")
    s.body("path", fruit_fill(s, p, 38, 36, 62), p.line, d=d)
    seeds = [(28, 42), (42, 40), (58, 40), (72, 42), (22, 55), (36, 54), (50, 53), (64, 54), (78, 55),
             (30, 67), (44, 66), (58, 66), (70, 67), (40, 78), (52, 79), (62, 78)]
    for x, y in seeds:
        s.add(el("ellipse", cx=x + 0.6, cy=y + 0.8, rx=1.7, ry=2.5, fill=p.line, fill_opacity=0.45))
        s.add(el("ellipse", cx=x, cy=y, rx=1.5, ry=2.3, fill="#fff2a0"))
    crown = ("M50,34 L44,38 L42,31 L31,34 L35,27 L24,22 L37,20 L38,13 L46,18 L50,9 L54,18 "
             "L62,13 L63,20 L76,22 L65,27 L69,34 L58,31 L56,38Z")
    s.add(el("path", d=crown, fill="#4cb82c", stroke="#1f5e12", stroke_width=2.4, stroke_linejoin="round"))
    s.add(el("ellipse", cx=50, cy=22, rx=4, ry=3, fill="#2d7a1a"))
    gloss(s, 26, 38, 8, 5, -40)


def lemon(s, p):
    shadow(s, 50, 88, 33, 5)
    d = ("M6,50 C8,46 12,45 16,44 C22,28 38,22 50,22 C62,22 78,28 84,44 C88,45 92,46 94,50 "
         "C92,54 88,55 84,56 C78,72 62,78 50,78 C38,78 22,72 16,56 C12,55 8,54 6,50Z")
    s.body("path", fruit_fill(s, p, 38, 34, 60), p.line, d=turned(d, -24))
    for x, y in [(34, 66), (48, 70), (64, 60), (72, 48), (50, 34), (38, 52)]:
        s.add(el("circle", cx=x, cy=y, r=1.1, fill=p.dark, fill_opacity=0.5))
    gloss(s, 36, 44, 12, 5.5, -28)


BLUEBERRIES = [(30, 38, 20), (70, 36, 20), (50, 62, 27)]


def blueberry(s, p):
    shadow(s, 50, 92, 28, 4.5)
    fill = berry_fill(s, p)
    for x, y, r in BLUEBERRIES:
        s.body("circle", fill, p.line, 2.8, cx=x, cy=y, r=r)
        cy = y - r * 0.58
        k = r / 20
        s.add(el("polygon", points=pts(star_points(x, cy, 6.2 * k, 3 * k, 5)), fill=p.line,
                 stroke=p.dark, stroke_width=1.6, stroke_linejoin="round"))
        s.add(el("circle", cx=x, cy=cy + 0.4, r=2.2 * k, fill="#08214f"))
        gloss(s, x - r * 0.42, y - r * 0.1, r * 0.26, r * 0.17, -50)
    leaf(s, "M72,18 C78,8 88,6 96,8 C92,17 84,21 72,18Z", "M75,16 C81,13 86,11 92,9", "#58b830")


def plum(s, p):
    shadow(s, 50, 93, 27, 4.5)
    d = ("M46,16 C64,12 84,28 84,52 C84,76 68,92 50,92 C30,92 16,76 16,55 C16,34 28,19 46,16Z")
    s.body("path", fruit_fill(s, p, 36, 34, 64), p.line, d=d)
    s.add(el("path", d="M47,18 C60,30 64,56 56,88", fill="none", stroke=p.line, stroke_width=3.2,
             stroke_linecap="round", stroke_opacity=0.75))
    s.add(el("path", d="M51,22 C61,34 64,56 59,84", fill="none", stroke=p.light, stroke_width=1.8,
             stroke_linecap="round", stroke_opacity=0.45))
    stem(s, "M47,18 C47,12 49,8 53,5", 4)
    gloss(s, 30, 42, 8, 12, 20)


FRUITS = {"apple": apple, "banana": banana, "grape": grape, "orange": orange, "pear": pear,
          "strawberry": strawberry, "lemon": lemon, "blueberry": blueberry, "plum": plum}


def fruit_svg(name):
    s = Svg()
    FRUITS[name](s, PALETTES[name])
    return s


def stripe_fill(s, p, bands, vertical):
    """Hard-edged white bands across a body, each edged with a dark rim, so they read on the pale fruit too."""
    rim = darker(p.line, 0.45)
    stops = []
    for a, b in bands:
        stops += [(a - 3, rim, 0), (a - 3, rim, 1), (a, rim, 1), (a, "#ffffff", 1),
                  (b, "#ffffff", 1), (b, rim, 1), (b + 3, rim, 1), (b + 3, rim, 0)]
    stops = [(o / 100, c, a) for o, c, a in stops]
    if vertical:
        return s.linear(stops, 0, 0, 100, 0)
    return s.linear(stops, 0, 0, 0, 100)


def arrow(s, p, tip, back, half):
    """A white arrow tip at `tip` pointing away from `back`, rimmed dark like the stripes."""
    (tx, ty), (bx, by) = tip, back
    dx, dy = tx - bx, ty - by
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * half, dx / length * half
    shape = [(tx, ty), (bx + nx, by + ny), (bx - nx, by - ny)]
    s.add(el("polygon", points=pts(shape), fill="#ffffff", stroke=darker(p.line, 0.45), stroke_width=3,
             stroke_linejoin="round"))


# Where each fruit's body is thickest, so the line stripes cross the fruit and not its stem.
BODY_CENTRES = {"apple": (50, 56), "banana": (50, 68), "grape": (50, 50), "orange": (50, 54), "pear": (50, 62),
                "strawberry": (50, 52), "lemon": (50, 50), "blueberry": (50, 52), "plum": (50, 54)}


def line_piece(name, vertical):
    """The fruit at full size with two bold bands in the line's direction and an arrow tip at each end."""
    p = PALETTES[name]
    s = Svg()
    cx, cy = BODY_CENTRES[name]
    c = cx if vertical else cy
    s.stripes = stripe_fill(s, p, [(c - 17, c - 6), (c + 6, c + 17)], vertical)
    soft_spot(s, 50, 52, 49, 49, 0, 0.3)
    FRUITS[name](s, p)
    ends = [((50, 1), (50, 12)), ((50, 99), (50, 88))] if vertical else [((1, c), (12, c)), ((99, c), (88, c))]
    for tip, back in ends:
        arrow(s, p, tip, back, 9)
    return s


def bomb_piece(name):
    """The fruit at full size inside a glowing ring of its own colour, sparks on the ring."""
    p = PALETTES[name]
    s = Svg()
    glow = lighter(p.base, 0.5)
    s.add(el("circle", cx=50, cy=50, r=50, fill=s.radial(
        [(0, glow, 0), (0.55, glow, 0.12), (0.8, glow, 0.6), (0.88, "#ffffff", 0.95), (0.95, p.base, 0.7),
         (1, p.base, 0)],
        50, 50, 50)))
    ring = [(8.5, darker(p.line, 0.3), 1), (5.5, glow, 1), (2, "#ffffff", 0.95)]
    for width, colour, opacity in ring:
        s.add(el("circle", cx=50, cy=50, r=44, fill="none", stroke=colour, stroke_width=width,
                 stroke_opacity=opacity if opacity != 1 else None))
    FRUITS[name](s, p)
    # The ring passes over the fruit's edge as a thin bright line, so it wraps the fruit and not only backs it.
    s.add(el("circle", cx=50, cy=50, r=44, fill="none", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.55))
    for angle in (-135, -45, 45, 135):
        a = math.radians(angle)
        sparkle(s, 50 + 44 * math.cos(a), 50 + 44 * math.sin(a), 8)
    return s


# ---------------------------------------------------------------- special pieces

RAINBOW = ["#ff3b4f", "#ff9a1f", "#ffe12e", "#4fd34a", "#2f9cf5", "#9a52f0"]


def five_svg():
    s = Svg()
    shadow(s, 50, 93, 30, 5)
    soft_spot(s, 50, 50, 49, 49, 0, 0.55, "#fff4d0")
    cx, cy, r = 50, 50, 40
    for i, colour in enumerate(RAINBOW):
        a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
        ex0, ey0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        ex1, ey1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        k0 = (cx + 0.6 * r * math.cos(a0 - 0.9), cy + 0.6 * r * math.sin(a0 - 0.9))
        k1 = (cx + 0.6 * r * math.cos(a1 - 0.9), cy + 0.6 * r * math.sin(a1 - 0.9))
        d = (f"M{cx},{cy} Q{num(k0[0])},{num(k0[1])} {num(ex0)},{num(ey0)} "
             f"A{r},{r} 0 0 1 {num(ex1)},{num(ey1)} Q{num(k1[0])},{num(k1[1])} {cx},{cy}Z")
        s.add(el("path", d=d, fill=colour))
    s.add(el("circle", cx=cx, cy=cy, r=r, fill=s.radial(
        [(0, "#ffffff", 0.55), (0.35, "#ffffff", 0.1), (0.7, "#1a0a40", 0), (1, "#1a0a40", 0.55)], 36, 34, 60)))
    s.add(el("circle", cx=cx, cy=cy, r=9, fill=s.radial([(0, "#ffffff"), (1, "#ffffff", 0)], 50, 50, 11)))
    s.add(el("circle", cx=cx, cy=cy, r=r, fill="none", stroke="#2a1a5e", stroke_width=3))
    gloss(s, 34, 30, 13, 7, -40)
    sparkle(s, 80, 18, 8)
    sparkle(s, 18, 80, 5, opacity=0.8)
    return s


def six_svg():
    s = Svg()
    s.add(el("circle", cx=50, cy=52, r=49, fill=s.radial(
        [(0, "#ffffff", 0.9), (0.35, "#fff2a0", 0.7), (1, "#ffb020", 0)], 50, 52, 49)))
    star = star_points(50, 53, 44, 20, 5)
    s.add(el("polygon", points=pts(star), fill=s.radial(
        [(0, "#fffbe0"), (0.45, "#ffd51c"), (1, "#ff8a00")], 40, 38, 55),
        stroke="#b85a00", stroke_width=3.5, stroke_linejoin="round"))
    inner = star_points(50, 53, 26, 12, 5)
    s.add(el("polygon", points=pts(inner), fill="#fff6b0", fill_opacity=0.55, stroke_linejoin="round"))
    gloss(s, 38, 40, 9, 5, -30)
    sparkle(s, 84, 16, 8)
    sparkle(s, 14, 22, 5)
    sparkle(s, 86, 84, 4.5)
    return s


def glow_svg():
    """The soft light a special piece breathes out on the tiles around it."""
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=50, fill=s.radial(
        [(0, "#fffbe6", 0.95), (0.42, "#fff0a8", 0.8), (0.7, "#ffd060", 0.4), (1, "#ffb030", 0)], 50, 50, 50)))
    return s


def worm_svg(body, belly, line, accessory):
    s = Svg()
    shadow(s, 48, 92, 36, 5)
    fill = s.radial([(0, lighter(body, 0.5)), (0.55, body), (1, darker(body, 0.3))], 34, 30, 78, user=False)
    for x, y, r in [(14, 80, 8.5), (25, 82, 10.5), (38, 80, 12)]:
        s.add(el("circle", cx=x, cy=y, r=r, fill=fill, stroke=line, stroke_width=2.6))
        s.add(el("path", d=f"M{num(x - r * 0.5)},{num(y + r * 0.55)} Q{num(x)},{num(y + r * 0.85)} "
                           f"{num(x + r * 0.5)},{num(y + r * 0.55)}",
                 fill="none", stroke=belly, stroke_width=2.2, stroke_linecap="round"))
    s.add(el("circle", cx=62, cy=52, r=29, fill=s.radial(
        [(0, lighter(body, 0.55)), (0.55, body), (1, darker(body, 0.3))], 50, 40, 40),
        stroke=line, stroke_width=3))
    accessory(s)
    for ex in (52, 72):
        s.add(el("ellipse", cx=ex, cy=48, rx=8, ry=9.5, fill="#ffffff", stroke=line, stroke_width=2))
        s.add(el("circle", cx=ex + 1.2, cy=50, r=5, fill="#1d1433"))
        s.add(el("circle", cx=ex - 0.6, cy=47.6, r=1.9, fill="#ffffff"))
    for cx in (44, 80):
        soft_spot(s, cx, 62, 5.5, 3.5, 0, 0.7, "#ff6f9a")
    s.add(el("path", d="M56,63 Q62,70 68,63", fill="none", stroke="#3a1430", stroke_width=2.8,
             stroke_linecap="round"))
    gloss(s, 48, 32, 8, 4.5, -30)
    return s


def worm_leaf(s):
    stem(s, "M62,24 C62,18 63,14 66,10", 3)
    leaf(s, "M64,14 C68,5 80,2 90,6 C86,15 74,18 64,14Z", "M67,12 C74,10 80,8 86,7")


def worm_bow(s):
    bow = "#ffe23a"
    s.add(el("path", d="M62,24 L48,14 C44,12 42,16 43,20 L45,28 C46,31 50,32 52,31Z",
             fill=bow, stroke="#b07a00", stroke_width=2.4, stroke_linejoin="round"))
    s.add(el("path", d="M62,24 L76,14 C80,12 82,16 81,20 L79,28 C78,31 74,32 72,31Z",
             fill=bow, stroke="#b07a00", stroke_width=2.4, stroke_linejoin="round"))
    s.add(el("circle", cx=62, cy=25, r=5, fill="#ffc400", stroke="#b07a00", stroke_width=2.4))


# ---------------------------------------------------------------- panels

TILE = "#4a5888"
TILE2 = "#3d4978"


def tile_svg(colour):
    s = Svg()
    s.add(el("rect", x=0, y=0, width=100, height=100, rx=9, fill=s.linear(
        [(0, lighter(colour, 0.08)), (1, darker(colour, 0.06))], 0, 0, 0, 100)))
    s.add(el("rect", x=3, y=3, width=94, height=94, rx=7, fill="none", stroke="#ffffff",
             stroke_width=1.5, stroke_opacity=0.08))
    return s


def lock_svg():
    s = Svg()
    for turn in (45, -45):
        links = []
        for i in range(-4, 5):
            x = i * 15.5
            if i % 2 == 0:
                links.append(el("ellipse", cx=x, cy=0, rx=9.5, ry=5.4, fill="none", stroke="#2b2f3e",
                                stroke_width=6))
                links.append(el("ellipse", cx=x, cy=0, rx=9.5, ry=5.4, fill="none", stroke="#c3c9d8",
                                stroke_width=3.2))
                links.append(el("path", d=f"M{num(x - 6)},-4.3 Q{num(x)},-6.2 {num(x + 6)},-4.3",
                                fill="none", stroke="#ffffff", stroke_width=1.3, stroke_linecap="round"))
            else:
                links.append(el("rect", x=x - 9.5, y=-2.6, width=19, height=5.2, rx=2.6, fill="#8e96aa",
                                stroke="#2b2f3e", stroke_width=1.8))
                links.append(el("rect", x=x - 7, y=-1.5, width=14, height=1.5, rx=0.75, fill="#eef1f7"))
        s.add(group(f"translate(50 50) rotate({turn})", links))
    # The padlock hangs low, between the chains, so the locked piece still shows.
    body = s.radial([(0, "#ffe27a"), (0.6, "#f0b21a"), (1, "#b8730a")], 44, 78, 18)
    shackle = "M43,76 L43,71 C43,63 57,63 57,71 L57,76"
    s.add(el("path", d=shackle, fill="none", stroke="#3b2a10", stroke_width=6, stroke_linecap="round"))
    s.add(el("path", d=shackle, fill="none", stroke="#c9ced8", stroke_width=3, stroke_linecap="round"))
    s.add(el("rect", x=38, y=74, width=24, height=19, rx=4, fill=body, stroke="#6b3f00", stroke_width=2.5))
    s.add(el("circle", cx=50, cy=82, r=2.6, fill="#4a2a00"))
    s.add(el("rect", x=49, y=83, width=2, height=5, rx=1, fill="#4a2a00"))
    return s


def rock_svg():
    s = Svg()
    stone = s.radial([(0, "#c9c0b2"), (0.55, "#9a9082"), (1, "#5f574c")], 32, 26, 90)
    outline = "#3b342c"
    d = "M14,6 L70,3 L94,16 L97,74 L86,96 L24,97 L4,84 L3,24Z"
    s.add(el("path", d=d, fill=stone, stroke=outline, stroke_width=3, stroke_linejoin="round"))
    s.add(el("path", d="M14,6 L70,3 L94,16 L78,24 L22,22 L3,24Z", fill="#ffffff", fill_opacity=0.22))
    s.add(el("path", d="M94,16 L97,74 L86,96 L78,82 L78,24Z", fill="#2a241e", fill_opacity=0.22))
    s.add(el("path", d="M86,96 L24,97 L4,84 L22,80 L78,82Z", fill="#2a241e", fill_opacity=0.32))
    s.add(el("path", d="M3,24 L22,22 L22,80 L4,84Z", fill="#ffffff", fill_opacity=0.1))
    s.add(el("path", d="M22,22 L78,24 L78,82 L22,80Z", fill="none", stroke=outline, stroke_width=1.6,
             stroke_opacity=0.35, stroke_linejoin="round"))
    s.add(el("path", d="M40,24 L46,40 L40,52 L50,64 M46,40 L60,44", fill="none", stroke=outline,
             stroke_width=2.4, stroke_linecap="round", stroke_linejoin="round", stroke_opacity=0.75))
    s.add(el("path", d="M41.5,26 L47.5,40 M51.5,64 L42,53", fill="none", stroke="#ffffff",
             stroke_width=1.2, stroke_linecap="round", stroke_opacity=0.35))
    for x, y, r in [(64, 66, 2.4), (32, 68, 1.8), (68, 36, 1.6), (30, 38, 2)]:
        s.add(el("circle", cx=x, cy=y, r=r, fill=outline, fill_opacity=0.35))
        s.add(el("circle", cx=x - 0.6, cy=y - 0.6, r=r * 0.6, fill="#ffffff", fill_opacity=0.25))
    return s


def ice_svg():
    s = Svg()
    s.add(el("rect", x=3, y=3, width=94, height=94, rx=13, fill=s.linear(
        [(0, "#d8f2ff"), (0.45, "#6cc4ff"), (1, "#2f8fe8")], 0, 0, 100, 100, fade=0.45),
        stroke="#f0fbff", stroke_width=3.5, stroke_opacity=0.9))
    s.add(el("rect", x=9, y=9, width=82, height=82, rx=9, fill="none", stroke="#ffffff", stroke_width=1.5,
             stroke_opacity=0.4))
    s.add(el("path", d="M14,40 L14,22 C14,17 17,14 22,14 L40,14", fill="none", stroke="#ffffff",
             stroke_width=4.5, stroke_linecap="round", stroke_opacity=0.85))
    s.add(el("path", d="M22,34 L34,22", fill="none", stroke="#ffffff", stroke_width=3.5,
             stroke_linecap="round", stroke_opacity=0.7))
    s.add(el("path", d="M86,62 L86,78 C86,83 83,86 78,86 L64,86", fill="none", stroke="#ffffff",
             stroke_width=3, stroke_linecap="round", stroke_opacity=0.55))
    s.add(el("path", d="M97,30 L80,40 L84,52 M3,70 L18,64 L22,74", fill="none", stroke="#ffffff",
             stroke_width=1.4, stroke_linecap="round", stroke_linejoin="round", stroke_opacity=0.6))
    sparkle(s, 76, 22, 6)
    sparkle(s, 24, 78, 4, opacity=0.8)
    return s


def shaded_svg():
    s = Svg()
    tint = "#9a5aa6"
    s.add(el("rect", x=0, y=0, width=100, height=100, rx=9, fill=s.linear(
        [(0, lighter(tint, 0.12)), (1, darker(tint, 0.1))], 0, 0, 0, 100)))
    s.add(el("rect", x=0, y=0, width=100, height=100, rx=9, fill=s.radial(
        [(0, "#ffffff", 0), (0.65, "#ffffff", 0), (1, "#ffd6f4", 0.35)], 50, 50, 70)))
    for i in range(4):
        for j in range(4):
            x, y = 12.5 + 25 * i, 12.5 + 25 * j
            if (i + j) % 2 == 0:
                s.add(el("polygon", points=pts([(x, y - 5), (x + 5, y), (x, y + 5), (x - 5, y)]),
                         fill="#ffe3f6", fill_opacity=0.18))
    s.add(el("rect", x=3, y=3, width=94, height=94, rx=7, fill="none", stroke="#ffd6f4",
             stroke_width=2, stroke_opacity=0.45))
    return s


def portal_svg(light, base, deep, direction):
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=47, fill=s.radial(
        [(0, "#0a0620"), (0.45, deep), (0.8, base, 0.9), (0.92, light, 0.8), (1, light, 0)], 50, 50, 47)))
    arm = s.radial([(0, "#ffffff", 0.2), (0.5, light), (1, "#ffffff", 0.9)], 50, 50, 44)
    for k in range(3):
        outer, inner = [], []
        for i in range(19):
            t = i / 18
            theta = t * 1.35 * math.pi
            r = 5 + 37 * t
            w = 0.8 + 6.5 * math.sin(t * math.pi * 0.85)
            a = direction * theta + k * 2 * math.pi / 3
            outer.append((50 + (r + w) * math.cos(a), 50 + (r + w) * math.sin(a)))
            inner.append((50 + (r - w * 0.4) * math.cos(a), 50 + (r - w * 0.4) * math.sin(a)))
        s.add(el("path", d=poly_path(outer + inner[::-1]), fill=arm))
    s.add(el("circle", cx=50, cy=50, r=44, fill="none", stroke=light, stroke_width=3, stroke_opacity=0.9))
    s.add(el("circle", cx=50, cy=50, r=44, fill="none", stroke="#ffffff", stroke_width=1.2, stroke_opacity=0.8))
    s.add(el("circle", cx=50, cy=50, r=6, fill=s.radial([(0, "#ffffff"), (1, light, 0)], 50, 50, 8)))
    sparkle(s, 80, 20, 5)
    return s


# ---------------------------------------------------------------- effects


def destroy_svg():
    s = Svg()
    soft_spot(s, 50, 50, 30, 30, 0, 0.8)
    drop = s.radial([(0, "#ffffff"), (0.7, "#fbf6ee"), (1, "#e6dccf")], 40, 35, 70, user=False)
    for i in range(9):
        a = math.radians(i * 40 + 10)
        dist = 30 + (i % 3) * 6
        size = 7.5 - (i % 3) * 1.6
        x, y = 50 + dist * math.cos(a), 50 + dist * math.sin(a)
        deg = math.degrees(a) + 90
        d = (f"M0,{num(size * 1.9)} C{num(size * 1.1)},{num(size * 0.3)} {num(size)},-{num(size)} 0,"
             f"-{num(size)} C-{num(size)},-{num(size)} -{num(size * 1.1)},{num(size * 0.3)} 0,{num(size * 1.9)}Z")
        s.add(group(f"translate({num(x)} {num(y)}) rotate({num(deg)})", [el("path", d=d, fill=drop)]))
    blob = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 17 if i % 2 == 0 else 12
        blob.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    s.add(el("polygon", points=pts(blob), fill="#ffffff", stroke="#ffffff", stroke_width=4,
             stroke_linejoin="round"))
    for i in range(6):
        a = math.radians(i * 60 + 35)
        s.add(el("circle", cx=50 + 44 * math.cos(a), cy=50 + 44 * math.sin(a), r=2.2, fill="#ffffff",
                 fill_opacity=0.85))
    return s


def beam(s, length, thickness, core, glow):
    """A beam along the x axis from 0 to length, centred on y = 0."""
    t = thickness
    fade = min(0.08, 40 / length)
    s.add(el("rect", x=0, y=-t / 2, width=length, height=t, rx=t / 2, fill=s.linear(
        [(0, glow, 0), (0.16, glow, 0.45), (0.34, glow, 0.85), (0.5, core), (0.66, glow, 0.85), (0.84, glow, 0.45),
         (1, glow, 0)], 0, -t / 2, 0, t / 2)))
    s.add(el("rect", x=0, y=-t * 0.2, width=length, height=t * 0.4, rx=t * 0.2, fill=s.linear(
        [(0, "#ffffff", 0), (fade, "#ffffff", 1), (1 - fade, "#ffffff", 1), (1, "#ffffff", 0)], 0, 0, length, 0)))


def line_h_svg():
    s = Svg(900, 100)
    s.add('<g transform="translate(0 50)">')
    beam(s, 900, 76, "#fff3a0", "#ffb020")
    s.add("</g>")
    for x, size in [(150, 12), (330, 9), (520, 13), (720, 10)]:
        sparkle(s, x, 50, size)
    return s


def line_v_svg():
    s = Svg(100, 900)
    s.add('<g transform="translate(50 0) rotate(90)">')
    beam(s, 900, 76, "#fff3a0", "#ffb020")
    s.add("</g>")
    for y, size in [(150, 12), (330, 9), (520, 13), (720, 10)]:
        sparkle(s, 50, y, size)
    return s


def beam_segment_svg(vertical):
    """One cell of a line power's beam: it ends flush on both sides, so cells in a row join."""
    s = Svg()
    turn = ' rotate(90)' if vertical else ''
    s.add(f'<g transform="translate(50 50){turn} translate(-50 0)">')
    s.add(el("rect", x=0, y=-38, width=100, height=76, fill=s.linear(
        [(0, "#ffb020", 0), (0.16, "#ffb020", 0.45), (0.34, "#ffb020", 0.85), (0.5, "#fff3a0"),
         (0.66, "#ffb020", 0.85), (0.84, "#ffb020", 0.45), (1, "#ffb020", 0)], 0, -38, 0, 38)))
    s.add(el("rect", x=0, y=-14, width=100, height=28, fill="#ffffff"))
    s.add("</g>")
    return s


def beam_head_svg():
    """The bright front of a beam as it sweeps across the board."""
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=48, fill=s.radial(
        [(0, "#ffffff"), (0.3, "#fffbe0", 0.95), (0.6, "#ffc23a", 0.6), (1, "#ffb020", 0)], 50, 50, 48)))
    sparkle(s, 50, 50, 40)
    s.add(el("circle", cx=50, cy=50, r=10, fill="#ffffff"))
    return s


def spark_svg():
    """A flying spark of a burst, white so that each effect can tint it."""
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=46, fill=s.radial(
        [(0, "#ffffff", 0.9), (0.4, "#ffffff", 0.45), (1, "#ffffff", 0)], 50, 50, 46)))
    sparkle(s, 50, 50, 44)
    return s


def line_diagonal_svg(turn):
    s = Svg()
    s.add(f'<g transform="translate(50 50) rotate({turn}) translate(-66 0)">')
    beam(s, 132, 40, "#fff3a0", "#ffb020")
    s.add("</g>")
    sparkle(s, 50, 50, 10)
    return s


def star_svg():
    s = Svg()
    soft_spot(s, 50, 52, 48, 48, 0, 0.7, "#ffe680")
    s.add(el("polygon", points=pts(star_points(50, 53, 40, 17, 5)), fill=s.radial(
        [(0, "#fffbe0"), (0.5, "#ffd21c"), (1, "#ff9a00")], 40, 38, 50),
        stroke="#c46a00", stroke_width=3, stroke_linejoin="round"))
    gloss(s, 40, 40, 8, 4.5, -30)
    return s


def rainbow_svg():
    s = Svg()
    hx, hy = 68, 32
    tx, ty = 6, 80
    nx, ny = 0.6, 0.8  # across the tail
    for i, colour in enumerate(RAINBOW):
        off = (i - 2.5) * 4.6
        spread = 1.5
        start = (hx + nx * off * 0.6, hy + ny * off * 0.6)
        mid = (34 + nx * off * spread, 46 + ny * off * spread)
        end = (tx + nx * off * spread, ty + ny * off * spread)
        fade = s.linear([(0, colour), (0.7, colour, 0.6), (1, colour, 0)], hx, hy, tx, ty)
        s.add(el("path", d=f"M{num(start[0])},{num(start[1])} Q{num(mid[0])},{num(mid[1])} "
                           f"{num(end[0])},{num(end[1])}",
                 fill="none", stroke=fade, stroke_width=5.4, stroke_linecap="round"))
    soft_spot(s, hx, hy, 30, 30, 0, 0.9, "#fff6c8")
    s.add(el("circle", cx=hx, cy=hy, r=14, fill=s.radial(
        [(0, "#ffffff"), (0.6, "#fff8d8"), (1, "#ffd860")], hx - 4, hy - 4, 16)))
    sparkle(s, hx, hy, 24)
    return s


def growing_svg():
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=49, fill=s.radial(
        [(0, "#ffffff", 0), (0.55, "#ffffff", 0), (0.75, "#ffffff", 0.5), (1, "#ffffff", 0)], 50, 50, 49)))
    for i, colour in enumerate(RAINBOW):
        s.add(el("circle", cx=50, cy=50, r=43 - i * 3.2, fill="none", stroke=colour, stroke_width=3.6))
    s.add(el("circle", cx=50, cy=50, r=45, fill="none", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.8))
    for angle in (-60, 30, 150, 240):
        a = math.radians(angle)
        sparkle(s, 50 + 35 * math.cos(a), 50 + 35 * math.sin(a), 6)
    return s


def blast_svg(rings, rays, hot):
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=49, fill=s.radial(
        [(0, "#ffffff"), (0.32, "#fff6b0", 0.95), (0.62, hot, 0.65), (1, hot, 0)], 50, 50, 49)))
    for i in range(rays):
        a = math.radians(i * 360 / rays + 8)
        long = 47 if i % 2 == 0 else 38
        w = 0.12 if i % 2 == 0 else 0.09
        tip = (50 + long * math.cos(a), 50 + long * math.sin(a))
        l = (50 + 14 * math.cos(a - w * 3), 50 + 14 * math.sin(a - w * 3))
        r = (50 + 14 * math.cos(a + w * 3), 50 + 14 * math.sin(a + w * 3))
        s.add(el("polygon", points=pts([l, tip, r]), fill="#fffbe0", fill_opacity=0.9))
    for r, width, opacity in rings:
        s.add(el("circle", cx=50, cy=50, r=r, fill="none", stroke=hot, stroke_width=width + 2.5,
                 stroke_opacity=opacity * 0.6))
        s.add(el("circle", cx=50, cy=50, r=r, fill="none", stroke="#ffffff", stroke_width=width,
                 stroke_opacity=opacity))
    s.add(el("circle", cx=50, cy=50, r=12, fill="#ffffff"))
    return s


def rock_hit_svg():
    s = Svg()
    soft_spot(s, 50, 52, 34, 30, 0, 0.45, "#d8cbb4")
    chips = [[(40, 18), (52, 12), (56, 24), (44, 28)], [(70, 26), (84, 30), (78, 42)],
             [(76, 58), (90, 62), (86, 74), (74, 70)], [(50, 76), (62, 80), (54, 90), (44, 86)],
             [(16, 60), (28, 56), (30, 68), (20, 72)], [(14, 30), (28, 28), (22, 40)],
             [(44, 44), (58, 42), (60, 56), (46, 58)]]
    for chip in chips:
        s.add(el("polygon", points=pts(chip), fill="#9a9082", stroke="#3b342c", stroke_width=2.2,
                 stroke_linejoin="round"))
        (x0, y0), (x1, y1) = chip[0], chip[1]
        s.add(el("polyline", points=pts([(x0 + 1.2, y0 + 1.2), (x1 - 1.2, y1 + 1.2)]), fill="none",
                 stroke="#e6ddd0", stroke_width=1.8, stroke_linecap="round"))
    for x, y, r in [(34, 44, 2), (66, 50, 1.6), (36, 82, 1.8), (86, 46, 1.4), (60, 16, 1.5)]:
        s.add(el("circle", cx=x, cy=y, r=r, fill="#7d7468"))
    return s


def lock_hit_svg():
    s = Svg()
    sparkle(s, 50, 50, 16, "#fff2a0")
    links = [(26, 30, 30, False), (72, 28, -40, True), (30, 72, -20, True), (74, 70, 50, False), (52, 16, 80, True)]
    for x, y, turn, broken in links:
        if broken:
            d = "M6,-3 C8,-7 -8,-7 -9,-1 C-10,5 4,6 8,3"
        else:
            d = "M9.5,0 A9.5,5.4 0 1 1 -9.5,0 A9.5,5.4 0 1 1 9.5,0Z"
        s.add(group(f"translate({x} {y}) rotate({turn})", [
            el("path", d=d, fill="none", stroke="#2b2f3e", stroke_width=6, stroke_linecap="round"),
            el("path", d=d, fill="none", stroke="#c3c9d8", stroke_width=3.2, stroke_linecap="round")]))
    for i in range(6):
        a = math.radians(i * 60 + 15)
        s.add(el("line", x1=50 + 12 * math.cos(a), y1=50 + 12 * math.sin(a), x2=50 + 20 * math.cos(a),
                 y2=50 + 20 * math.sin(a), stroke="#ffd84a", stroke_width=2.4, stroke_linecap="round"))
    return s


def ice_hit_svg():
    s = Svg()
    soft_spot(s, 50, 50, 30, 30, 0, 0.5, "#d8f2ff")
    shards = [[(46, 10), (56, 14), (50, 32)], [(76, 20), (88, 30), (70, 38)], [(80, 56), (94, 64), (76, 70)],
              [(56, 78), (66, 92), (50, 88)], [(20, 70), (34, 66), (26, 86)], [(8, 38), (26, 36), (18, 48)],
              [(42, 44), (58, 46), (50, 60)]]
    for shard in shards:
        s.add(el("polygon", points=pts(shard), fill="#a8e0ff", fill_opacity=0.7, stroke="#ffffff",
                 stroke_width=2, stroke_linejoin="round"))
        (x0, y0), (x1, y1), (x2, y2) = shard
        s.add(el("line", x1=(x0 + x1) / 2, y1=(y0 + y1) / 2, x2=(x0 + x2) / 2, y2=(y0 + y2) / 2,
                 stroke="#ffffff", stroke_width=1.5, stroke_linecap="round", stroke_opacity=0.9))
    sparkle(s, 36, 24, 6)
    sparkle(s, 70, 82, 5)
    return s


def shade_hit_svg():
    s = Svg()
    soft_spot(s, 50, 50, 30, 30, 0, 0.5, "#ffd0f0")
    sparkle(s, 50, 50, 22, "#ffffff")
    for x, y, size, colour in [(20, 24, 9, "#ffc2ec"), (80, 28, 8, "#ffffff"), (78, 78, 10, "#ffc2ec"),
                               (22, 76, 7, "#ffffff"), (52, 10, 5, "#ffe6f7"), (90, 52, 5, "#ffe6f7")]:
        sparkle(s, x, y, size, colour)
    for x, y in [(34, 40), (66, 62), (40, 66), (64, 36)]:
        s.add(el("circle", cx=x, cy=y, r=2, fill="#ffffff"))
    return s


def convert_svg():
    s = Svg()
    soft_spot(s, 50, 50, 40, 40, 0, 0.55, "#e8d0ff")
    for k, colour in enumerate(["#ff7ad9", "#6fe0ff"]):
        turn = k * 180
        fade = s.linear([(0, colour, 0), (1, colour)], 14, 50, 50, 14)
        s.add(group(f"rotate({turn} 50 50)", [
            el("path", d="M14,50 A36,36 0 0 1 50,14", fill="none", stroke=fade, stroke_width=5,
               stroke_linecap="round"),
            el("polygon", points=pts([(50, 7), (60, 14), (50, 21)]), fill=colour)]))
    sparkle(s, 50, 50, 20)
    for x, y, size in [(24, 24, 5), (78, 74, 5), (80, 26, 4), (22, 78, 4)]:
        sparkle(s, x, y, size, "#fff6c8")
    return s


def treasure_svg():
    s = Svg()
    soft_spot(s, 50, 52, 40, 40, 0, 0.5, "#ffd0e0")
    for cx, cy, size in [(50, 54, 50), (20, 28, 20), (82, 30, 18)]:
        s.add(el("path", d=heart_path(cx, cy, size), fill=s.radial(
            [(0, "#ffb8cc"), (0.5, "#ff4f7e"), (1, "#d01850")], 35, 30, 80, user=False),
            stroke="#8a0a34", stroke_width=2.5 if size > 30 else 1.8, stroke_linejoin="round"))
        gloss(s, cx - size * 0.22, cy - size * 0.14, size * 0.12, size * 0.07, -40)
    sparkle(s, 84, 74, 8, "#fff2a0")
    sparkle(s, 14, 70, 6, "#fff2a0")
    sparkle(s, 50, 12, 7, "#fff2a0")
    return s


# Glyphs for the banner's words, drawn as strokes in a 24 x 34 cell.
GLYPHS = {
    "N": "M2,34 L2,0 L22,34 L22,0",
    "O": "M12,0 C2,0 0,9 0,17 C0,25 2,34 12,34 C22,34 24,25 24,17 C24,9 22,0 12,0Z",
    "M": "M0,34 L1,0 L13,22 L25,0 L26,34",
    "V": "M0,0 L12,34 L24,0",
    "E": "M21,0 L2,0 L2,34 L21,34 M2,17 L17,17",
    "S": "M21,5 C17,-1 3,-1 2,8 C1,17 22,15 22,25 C22,35 5,36 1,28",
}
ADVANCE = {"M": 36, " ": 16}


def words(s, text, x, y, scale, outline):
    """Chunky white letters with a dark edge, so the banner needs no font."""
    strokes = []
    cursor = 0.0
    for ch in text:
        if ch in GLYPHS:
            strokes.append((cursor, GLYPHS[ch]))
        cursor += ADVANCE.get(ch, 34)
    for width, colour in [(11, outline), (6.5, "#ffffff")]:
        for dx, d in strokes:
            s.add(group(f"translate({num(x + dx * scale)} {num(y)}) scale({num(scale)})", [
                el("path", d=d, fill="none", stroke=colour, stroke_width=width / scale, stroke_linecap="round",
                   stroke_linejoin="round")]))


def no_more_moves_svg():
    s = Svg(400, 150)
    soft_spot(s, 200, 132, 170, 10, 0, 0.35, "#1a1030")
    tail = "#c0306a"
    for sign in (1, -1):
        pts_tail = [(200 + sign * 150, 42), (200 + sign * 196, 52), (200 + sign * 178, 80),
                    (200 + sign * 196, 110), (200 + sign * 150, 112)]
        s.add(el("polygon", points=pts(pts_tail), fill=tail, stroke="#6e1040", stroke_width=3,
                 stroke_linejoin="round"))
    s.add(el("rect", x=22, y=22, width=356, height=100, rx=34, fill=s.linear(
        [(0, "#ffa0c0"), (0.45, "#ff5a8e"), (1, "#d8307a")], 0, 22, 0, 122), stroke="#7a1448",
        stroke_width=4))
    s.add(el("rect", x=32, y=30, width=336, height=36, rx=18, fill="#ffffff", fill_opacity=0.22))
    s.add(el("circle", cx=80, cy=72, r=36, fill=s.radial(
        [(0, "#ffffff"), (0.7, "#fff2f7"), (1, "#ffd0e2")], 70, 60, 44), stroke="#7a1448", stroke_width=3.5))
    arrow_colour = "#e83a7c"
    for sign in (1, -1):
        y0, y1 = (58, 86) if sign == 1 else (86, 58)
        s.add(el("path", d=f"M56,{y0} C70,{y0} 82,{y1} 98,{y1}", fill="none", stroke=arrow_colour,
                 stroke_width=6.5, stroke_linecap="round"))
        s.add(el("polygon", points=pts([(107, y1), (97, y1 - 8), (97, y1 + 8)]), fill=arrow_colour,
                 stroke=arrow_colour, stroke_width=3, stroke_linejoin="round"))
    words(s, "NO MOVES", 134, 56, 0.92, "#7a1448")
    sparkle(s, 372, 20, 9)
    sparkle(s, 30, 118, 6)
    return s


# ---------------------------------------------------------------- interface


def mission_slot_svg():
    s = Svg()
    s.add(el("rect", x=5, y=7, width=90, height=90, rx=20, fill="#140c30", fill_opacity=0.3))
    s.add(el("rect", x=5, y=4, width=90, height=90, rx=20, fill=s.linear(
        [(0, "#5a5f9e"), (1, "#363a72")], 0, 4, 0, 94, fade=0.85), stroke="#ffffff",
        stroke_width=2.5, stroke_opacity=0.35))
    s.add(el("rect", x=12, y=9, width=76, height=26, rx=13, fill="#ffffff", fill_opacity=0.12))
    return s


def tick_svg():
    s = Svg()
    shadow(s, 50, 92, 34, 5)
    s.add(el("circle", cx=50, cy=49, r=42, fill=s.radial(
        [(0, "#b4f57a"), (0.55, "#4cc72a"), (1, "#23881a")], 36, 32, 64), stroke="#135a0e", stroke_width=3.5))
    check = "M28,50 L43,65 L72,34"
    s.add(el("path", d=check, fill="none", stroke="#135a0e", stroke_width=15, stroke_linecap="round",
             stroke_linejoin="round"))
    s.add(el("path", d=check, fill="none", stroke="#ffffff", stroke_width=9.5, stroke_linecap="round",
             stroke_linejoin="round"))
    gloss(s, 34, 28, 12, 6, -30)
    return s


def halo_svg():
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=49, fill=s.radial(
        [(0, "#fff0a0", 0.75), (0.4, "#ffb030", 0.6), (0.75, "#ff5a1f", 0.3), (1, "#ff3a1a", 0)], 50, 50, 49)))
    return s


def panel_svg():
    s = Svg(400, 100)
    s.add(el("rect", x=6, y=9, width=388, height=88, rx=30, fill="#140c30", fill_opacity=0.3))
    s.add(el("rect", x=6, y=5, width=388, height=86, rx=30, fill=s.linear(
        [(0, "#5a5f9e"), (1, "#33376c")], 0, 5, 0, 91, fade=0.88), stroke="#ffffff",
        stroke_width=3, stroke_opacity=0.35))
    s.add(el("rect", x=20, y=10, width=360, height=28, rx=14, fill="#ffffff", fill_opacity=0.12))
    return s


def side_panel_svg():
    """The panels beside the board on a wide screen, in the heads-up display's look, 4.8 x 4.3 cells."""
    s = Svg(480, 430)
    s.add(el("rect", x=6, y=10, width=468, height=414, rx=34, fill="#140c30", fill_opacity=0.3))
    s.add(el("rect", x=6, y=5, width=468, height=414, rx=34, fill=s.linear(
        [(0, "#5a5f9e"), (1, "#33376c")], 0, 5, 0, 419, fade=0.88), stroke="#ffffff",
        stroke_width=3, stroke_opacity=0.35))
    s.add(el("rect", x=22, y=12, width=436, height=34, rx=17, fill="#ffffff", fill_opacity=0.12))
    return s


def board_svg():
    s = Svg(700, 900)
    s.add(el("rect", x=6, y=10, width=688, height=886, rx=40, fill="#0c0820", fill_opacity=0.35))
    s.add(el("rect", x=6, y=6, width=688, height=884, rx=40, fill=s.linear(
        [(0, "#2e3762"), (1, "#232a4e")], 0, 0, 0, 900, fade=0.92), stroke="#8a94d0",
        stroke_width=5, stroke_opacity=0.45))
    s.add(el("rect", x=16, y=16, width=668, height=864, rx=32, fill="none", stroke="#0c0820",
             stroke_width=3, stroke_opacity=0.35))
    return s


# ---------------------------------------------------------------- fruit bombs


def twisted_cord(s, d, twists, width=4.0):
    """A fuse: a dark edge, the cord, then light twist marks at the given points."""
    s.add(el("path", d=d, fill="none", stroke="#3a2410", stroke_width=width + 2.4, stroke_linecap="round"))
    s.add(el("path", d=d, fill="none", stroke="#d9a860", stroke_width=width, stroke_linecap="round"))
    for x, y in twists:
        s.add(el("line", x1=x - width * 0.3, y1=y - width * 0.45, x2=x + width * 0.3, y2=y + width * 0.45,
                 stroke="#7a5020", stroke_width=1.3, stroke_linecap="round"))


def fuse_spark(s, x, y, size):
    """The lit end of a fuse: an orange glow, a hot core and a white twinkle."""
    soft_spot(s, x, y, size * 1.25, size * 1.25, 0, 0.9, "#ff9a2a")
    sparkle(s, x, y, size, "#ffe45a")
    sparkle(s, x, y, size * 0.55)
    for angle, length in [(-70, 1.5), (10, 1.3), (60, 1.45), (150, 1.2)]:
        a = math.radians(angle)
        s.add(el("line", x1=x + size * 0.7 * math.cos(a), y1=y + size * 0.7 * math.sin(a),
                 x2=x + size * length * math.cos(a), y2=y + size * length * math.sin(a), stroke="#ffd23a",
                 stroke_width=1.4, stroke_linecap="round"))


def fruit_bomb_svg():
    """Laid over a fruit that counts down: an iron cap with a lit fuse, and a plate for the count."""
    s = Svg()
    iron = s.linear([(0, "#9aa2bc"), (0.35, "#565d78"), (1, "#181a26")], -12, 0, 12, 0)
    soft_spot(s, 77, 26, 16, 11, 38, 0.35, "#1a1030")
    cap = [el("rect", x=-12, y=-6, width=24, height=16, rx=4, fill=iron, stroke="#0c0c16", stroke_width=2.6),
           el("ellipse", cx=0, cy=-6, rx=12, ry=4, fill="#6a7290", stroke="#0c0c16", stroke_width=2.4),
           el("ellipse", cx=0, cy=-6.2, rx=5.4, ry=1.8, fill="#1a1c28"),
           el("rect", x=-8.5, y=-1, width=3.4, height=9, rx=1.7, fill="#ffffff", fill_opacity=0.4)]
    s.add(group("translate(74 24) rotate(38)", cap))
    twisted_cord(s, "M78,19 C79.5,10 86.5,13 88.5,8", [(79.8, 13.4), (84.6, 11.6)], 3.8)
    fuse_spark(s, 89, 8.5, 8.5)
    soft_spot(s, 79, 81, 22, 19, 0, 0.4, "#1a1030")
    s.add(el("ellipse", cx=78, cy=78, rx=20, ry=18, fill=s.radial(
        [(0, "#7a829e"), (0.45, "#3a3f56"), (1, "#15161f")], 71, 70, 24), stroke="#0c0c16", stroke_width=2.5))
    s.add(el("ellipse", cx=78, cy=78, rx=16.5, ry=14.5, fill="none", stroke="#ff8a3a", stroke_width=1.6,
             stroke_opacity=0.85))
    gloss(s, 71, 69.5, 5, 2.6, -35)
    return s


def jagged_ring(cx, cy, outer, inner, spikes, wobble, turn=0):
    """A cartoon burst: spikes of uneven length around (cx, cy)."""
    points = []
    for i in range(2 * spikes):
        a = math.radians(turn + i * 180 / spikes)
        if i % 2 == 0:
            r = outer * (1 - wobble * ((i * 7) % 5) / 4)
        else:
            r = inner
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def fruit_bomb_warning_svg():
    """The alarm behind a fruit bomb's last counts: a red seal, wide enough to hide the count's plate."""
    s = Svg()
    soft_spot(s, 50, 50, 49, 49, 0, 0.8, "#ff3a2a")
    seal = jagged_ring(50, 50, 47, 41, 14, 0)
    s.add(el("polygon", points=pts(seal), fill="#ffd23a", stroke="#5a0410", stroke_width=3.5,
             stroke_linejoin="round"))
    s.add(el("circle", cx=50, cy=50, r=37, fill=s.radial(
        [(0, "#ff9a84"), (0.5, "#f0262a"), (1, "#a00a18")], 38, 36, 50), stroke="#ffffff", stroke_width=4.5))
    s.add(el("circle", cx=50, cy=50, r=41, fill="none", stroke="#5a0410", stroke_width=2))
    gloss(s, 37, 35, 10, 5, -40)
    return s


def fruit_bomb_blast_svg():
    """A fruit bomb going off: fire, a white-hot heart, smoke puffs and flying bits."""
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=49, fill=s.radial(
        [(0, "#fff2b0", 0.9), (0.45, "#ff9a2a", 0.6), (0.8, "#ff4a1a", 0.25), (1, "#ff3a1a", 0)], 50, 50, 49)))
    smoke = s.radial([(0, "#d8d0e6"), (0.6, "#9a90b0"), (1, "#6a6084")], 35, 30, 75, user=False)
    for x, y, r, turn in [(20, 28, 8, -40), (80, 22, 7, 30), (86, 68, 8, 100), (50, 87, 7.5, 180),
                          (13, 66, 7, 220)]:
        lumps = [(-0.7, 0.25, 0.75), (0.75, 0.2, 0.8), (0, -0.15, 1)]
        edge = [el("circle", cx=dx * r, cy=dy * r, r=k * r + 1.5, fill="#4a4060") for dx, dy, k in lumps]
        puff = [el("circle", cx=dx * r, cy=dy * r, r=k * r, fill=smoke) for dx, dy, k in lumps]
        s.add(group(f"translate({x} {y}) rotate({turn})", edge + puff))
    s.add(el("polygon", points=pts(jagged_ring(50, 50, 44, 25, 11, 0.28, 8)), fill=s.radial(
        [(0, "#ffb02a"), (0.6, "#ff5a1a"), (1, "#d82a10")], 50, 50, 44), stroke="#8a1a08", stroke_width=2.8,
        stroke_linejoin="round"))
    s.add(el("polygon", points=pts(jagged_ring(50, 50, 31, 18, 9, 0.25, 24)), fill=s.radial(
        [(0, "#ffffff"), (0.45, "#fff08a"), (1, "#ffb81c")], 46, 46, 30), stroke="#ff8a1a", stroke_width=2,
        stroke_linejoin="round"))
    s.add(el("circle", cx=50, cy=50, r=12, fill=s.radial([(0, "#ffffff"), (0.7, "#ffffff"), (1, "#fff6c0", 0)],
                                                         50, 50, 12)))
    for x, y, turn in [(7, 46, 20), (93, 42, -30), (38, 7, 60), (92, 89, 45)]:
        s.add(group(f"translate({x} {y}) rotate({turn})", [
            el("polygon", points="-4,-2 4,-3 1,3.5", fill="#3a3042", stroke="#1a1420", stroke_width=1.2,
               stroke_linejoin="round")]))
    for x, y, size in [(30, 14, 5), (88, 12, 4.5), (10, 88, 4.5), (70, 8, 3.5)]:
        sparkle(s, x, y, size, "#fff2a0")
    return s


# ---------------------------------------------------------------- stars


def faceted_star(s, cx, cy, outer, inner, colours, width):
    """A star cut in facets that catch the top-left light: light, base, dark and outline colours."""
    light, base, dark, line = colours
    points = star_points(cx, cy, outer, inner, 5)
    s.add(el("polygon", points=pts(points), fill=line, stroke=line, stroke_width=width, stroke_linejoin="round"))
    for i in range(10):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % 10]
        nx, ny = by - ay, ax - bx
        if nx * ((ax + bx) / 2 - cx) + ny * ((ay + by) / 2 - cy) < 0:
            nx, ny = -nx, -ny
        facing = (-0.6 * nx - 0.8 * ny) / math.hypot(nx, ny)
        colour = mix(base, light, facing) if facing > 0 else mix(base, dark, -facing)
        s.add(el("polygon", points=pts([(cx, cy), (ax, ay), (bx, by)]), fill=colour, stroke=colour,
                 stroke_width=0.6, stroke_linejoin="round"))


GOLD = ("#fff7c2", "#ffc81c", "#e07800", "#8a4200")
SILVER = ("#f4f6fb", "#b4bccc", "#7a8296", "#3c4254")


def gauge_star_svg(lit):
    s = Svg()
    if lit:
        soft_spot(s, 50, 52, 49, 49, 0, 0.85, "#ffd84a")
    faceted_star(s, 50, 53, 42, 19, GOLD if lit else SILVER, 8)
    gloss(s, 39, 36, 8, 4, -35)
    return s


def result_star_svg():
    s = Svg()
    soft_spot(s, 50, 52, 49, 49, 0, 0.55, "#ffe680")
    faceted_star(s, 50, 53, 44, 20, GOLD, 6)
    s.add(el("polygon", points=pts(star_points(50, 53, 44, 20, 5)), fill="none", stroke="#fff4b0",
             stroke_width=1.4, stroke_opacity=0.6, stroke_linejoin="round"))
    gloss(s, 38, 36, 9, 4.5, -35)
    sparkle(s, 84, 18, 8)
    sparkle(s, 16, 84, 4.5, opacity=0.85)
    return s


# ---------------------------------------------------------------- result layers


class CardLook:
    """The colours of a result card: its frame, face, ribbon, info plate and star sockets."""

    def __init__(self, frame, face, ribbon, ribbon_line, trim, plate, plate_line, socket, socket_line):
        self.frame, self.face, self.ribbon, self.ribbon_line = frame, face, ribbon, ribbon_line
        self.trim, self.plate, self.plate_line = trim, plate, plate_line
        self.socket, self.socket_line = socket, socket_line


# Where the game sets its three result stars on the card (7 x 6 units, drawn at 100 to the unit).
RESULT_STARS = [(180, 210), (350, 180), (520, 210)]


def card_frame(s, look):
    """The card: a cast shadow, a bevelled frame and a lighter face inside it."""
    s.add(el("rect", x=40, y=54, width=620, height=540, rx=58, fill="#140c30", fill_opacity=0.4))
    top, mid, low, line = look.frame
    s.add(el("rect", x=34, y=44, width=632, height=540, rx=56, fill=s.linear(
        [(0, top), (0.5, mid), (1, low)], 0, 44, 0, 584), stroke=line, stroke_width=5))
    s.add(el("rect", x=40, y=50, width=620, height=528, rx=50, fill="none", stroke="#ffffff", stroke_width=2.5,
             stroke_opacity=0.5))
    light, deep, edge = look.face
    s.add(el("rect", x=54, y=64, width=592, height=500, rx=42, fill=s.linear(
        [(0, light), (1, deep)], 0, 64, 0, 564), stroke=edge, stroke_width=3))


def card_ribbon(s, look):
    """A banner for the title across the top, its notched tails folded behind its ends."""
    light, base, dark = look.ribbon
    line = look.ribbon_line
    for sign in (1, -1):
        def x(v):
            return 350 + sign * (v - 350)
        tail = [(x(2), 66), (x(90), 66), (x(90), 146), (x(2), 146), (x(28), 106)]
        s.add(el("polygon", points=pts(tail), fill=s.linear([(0, base), (1, dark)], 0, 66, 0, 146), stroke=line,
                 stroke_width=4, stroke_linejoin="round"))
        s.add(el("polygon", points=pts([(x(30), 110), (x(90), 146), (x(90), 110)]), fill=darker(dark, 0.35),
                 stroke=line, stroke_width=3, stroke_linejoin="round"))
    band = "M30,24 Q350,44 670,24 L670,110 Q350,130 30,110Z"
    s.add(el("path", d=band, fill=s.linear([(0, light), (0.45, base), (1, dark)], 0, 26, 0, 126), stroke=line,
             stroke_width=4.5, stroke_linejoin="round"))
    for path in ("M42,34 Q350,54 658,34", "M42,100 Q350,120 658,100"):
        s.add(el("path", d=path, fill="none", stroke=look.trim, stroke_width=3, stroke_linecap="round"))
    s.add(el("path", d="M48,40 Q350,60 652,40 L652,58 Q350,78 48,58Z", fill="#ffffff", fill_opacity=0.18))


def card_sockets(s, look):
    """Sunken star shapes under the result stars, so stars not earned show as empty places."""
    for x, y in RESULT_STARS:
        s.add(el("polygon", points=pts(star_points(x, y + 4, 50, 22, 5)), fill="#ffffff", fill_opacity=0.55,
                 stroke="#ffffff", stroke_width=6, stroke_opacity=0.55, stroke_linejoin="round"))
        s.add(el("polygon", points=pts(star_points(x, y, 50, 22, 5)), fill=look.socket,
                 stroke=look.socket_line, stroke_width=6, stroke_linejoin="round"))


def card_plate(s, look, y, height):
    """The dark plate the game writes the level and the score on, one row each."""
    top, low = look.plate
    s.add(el("rect", x=92, y=y + 4, width=516, height=height, rx=30, fill="#ffffff", fill_opacity=0.6))
    s.add(el("rect", x=92, y=y, width=516, height=height, rx=30, fill=s.linear([(0, top), (1, low)], 0, y, 0,
                                                                                y + height),
             stroke=look.plate_line, stroke_width=3))
    s.add(el("rect", x=106, y=y + 8, width=488, height=height * 0.3, rx=height * 0.15, fill="#ffffff",
             fill_opacity=0.1))
    s.add(el("line", x1=126, y1=y + height / 2, x2=574, y2=y + height / 2, stroke="#ffffff", stroke_width=2,
             stroke_opacity=0.18, stroke_linecap="round"))


def sunburst(s, cx, cy, radius, colour, rays=16):
    """Rays of light fanning out from (cx, cy), fading toward their ends."""
    fill = s.radial([(0, colour, 0.85), (0.55, colour, 0.4), (1, colour, 0)], cx, cy, radius)
    for i in range(rays):
        a0 = math.radians(i * 360 / rays)
        a1 = math.radians((i + 0.5) * 360 / rays)
        far = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a1)]
        s.add(el("polygon", points=pts([(cx, cy)] + far), fill=fill))


CONFETTI = [(84, 176, 12, 30, 0), (112, 262, 9, -20, 1), (80, 330, 11, 55, 2), (616, 172, 12, -35, 3),
            (588, 262, 9, 15, 4), (620, 336, 11, -60, 5), (96, 420, 9, 20, 4), (606, 430, 9, -15, 0),
            (130, 516, 11, 40, 3), (228, 540, 8, -25, 0), (300, 512, 10, 60, 5), (410, 540, 9, 70, 4),
            (482, 510, 8, -10, 2), (570, 530, 11, -45, 1), (350, 552, 7, 0, 1), (92, 480, 7, 10, 5),
            (612, 486, 7, -10, 2)]


def confetti(s):
    for x, y, size, turn, k in CONFETTI:
        colour = RAINBOW[k]
        if k % 2 == 0:
            shape = el("rect", x=-size, y=-size * 0.45, width=size * 2, height=size * 0.9, rx=size * 0.3,
                       fill=colour, stroke=darker(colour, 0.4), stroke_width=1.4)
        else:
            shape = el("circle", r=size * 0.7, fill=colour, stroke=darker(colour, 0.4), stroke_width=1.4)
        s.add(group(f"translate({x} {y}) rotate({turn})", [shape]))


WIN_CARD = CardLook(("#ffe58a", "#f5b12a", "#d07a0a", "#6b3a00"), ("#fffaea", "#ffe2a8", "#e0a040"),
                    ("#a8ee6a", "#45b52e", "#237e1a"), "#0f4a0c", "#ffd84a", ("#2f8a2a", "#1c5e1a"),
                    "#0f3a0c", "#f2d49a", "#d8a452")
LOSE_CARD = CardLook(("#dce6fa", "#a6b8e2", "#7286bc", "#2a3866"), ("#f6f9ff", "#d8e2f4", "#9aaad0"),
                     ("#b4c8f2", "#6c88cc", "#4660a8"), "#1e2c5e", "#eef4ff", ("#56679a", "#394672"),
                     "#1e2848", "#c9d4ea", "#9aa8c8")


def layer_win_svg():
    """The level-complete card: the title goes on the ribbon, the stars in their sockets and the
    level and score on the green plate."""
    s = Svg(700, 600)
    card_frame(s, WIN_CARD)
    sunburst(s, 350, 205, 175, "#ffd24a")
    confetti(s)
    card_sockets(s, WIN_CARD)
    card_plate(s, WIN_CARD, 318, 164)
    card_ribbon(s, WIN_CARD)
    for x, y, size in [(262, 140, 10), (446, 138, 8), (620, 230, 9), (84, 236, 8)]:
        sparkle(s, x, y, size, "#fff2a0")
    return s


def layer_game_over_svg():
    """The out-of-luck card: the same card in quiet blues, its star sockets left empty."""
    s = Svg(700, 600)
    card_frame(s, LOSE_CARD)
    soft_spot(s, 350, 200, 240, 90, 0, 0.5, "#ffffff")
    card_sockets(s, LOSE_CARD)
    card_plate(s, LOSE_CARD, 278, 164)
    card_ribbon(s, LOSE_CARD)
    for x, y, r in [(96, 180, 5), (120, 250, 3.5), (604, 190, 4.5), (584, 256, 3.5), (200, 500, 4),
                    (500, 510, 4.5), (350, 530, 3)]:
        s.add(el("circle", cx=x, cy=y, r=r, fill="#ffffff", fill_opacity=0.8))
    return s


# ---------------------------------------------------------------- basket

WICKER = Palette("#f4c47a", "#d08e42", "#9a5a22", "#5a3010")


def basket_edges(y):
    """The basket's sides at height y: it narrows a little toward its bottom."""
    t = (y - 27) / 63
    return 7 + 12 * t ** 1.3, 113 - 12 * t ** 1.3


def basket_sag(y, x):
    """How far a row of weave bows down at x: rows follow the round front of the basket."""
    left, right = basket_edges(y)
    u = (x - (left + right) / 2) / ((right - left) / 2)
    return (10 - 4 * (y - 27) / 63) * math.sqrt(max(0.0, 1 - u * u))


def basket_x(y, degrees):
    """Across the round front at height y: 0 degrees is the middle, -90 and 90 the sides."""
    left, right = basket_edges(y)
    return (left + right) / 2 + (right - left) / 2 * math.sin(math.radians(degrees))


def row_curve(y, offset, inset=0.6):
    """The points of a weave row's edge, offset up or down from the row's middle line y."""
    left, right = basket_edges(y)
    points = []
    for i in range(21):
        x = left + inset + (right - left - 2 * inset) * i / 20
        points.append((x, y + offset + basket_sag(y, x)))
    return points


# Upright stakes across the front of the basket, and the rows of cane woven through them.
STAKES = 13
ROWS = [36.5, 44.5, 52.5, 60.5, 68.5, 76.5]
# The middle line of the rolled band round the foot.
FOOT = 85


def basket_weave(s, p):
    """Each row of cane passes in front of every other stake, the next row the other way."""
    half = 3.8
    stake = s.radial([(0, p.light), (0.55, p.base), (1, p.dark)], 30, 20, 90, user=False)
    for k, y in enumerate(ROWS):
        top, low = row_curve(y, -half), row_curve(y, half)
        s.add(el("path", d=poly_path(top + low[::-1]), fill=p.base, stroke=p.line, stroke_width=1,
                 stroke_linejoin="round"))
        s.add(el("path", d=poly_path(row_curve(y, -half * 0.45, 2), False), fill="none", stroke=p.light,
                 stroke_width=2, stroke_linecap="round"))
        s.add(el("path", d=poly_path(row_curve(y, half * 0.6, 2), False), fill="none", stroke=p.dark,
                 stroke_width=1.6, stroke_linecap="round", stroke_opacity=0.8))
        for j in range(1, STAKES - 1):
            if (j + k) % 2:
                continue
            degrees = -90 + (j + 0.5) * 180 / STAKES
            x = basket_x(y, degrees)
            width = 1.5 + 5.5 * math.cos(math.radians(degrees))
            mid = y + basket_sag(y, x)
            s.add(el("rect", x=x - width / 2, y=mid - half - 1.2, width=width, height=2 * half + 2.4,
                     rx=width / 2, fill=stake, stroke=p.line, stroke_width=0.9))


def basket_svg():
    """A wicker basket, open at the top, drawn over the fruit that drops into it."""
    s = Svg(120, 100)
    p = WICKER
    soft_spot(s, 60, 93, 52, 6, 0, 0.4, "#1a1030")
    left = [basket_edges(27 + (FOOT - 27) * i / 10)[0] for i in range(11)]
    side = [(x, 27 + (FOOT - 27) * i / 10) for i, x in enumerate(left)]
    foot = row_curve(FOOT, 4.5, 0)
    outline = side + foot + [(120 - x, y) for x, y in side[::-1]]
    body = poly_path(outline, False) + " A53,11 0 0 1 7,27Z"
    s.add(el("path", d=body, fill=p.line, stroke=p.line, stroke_width=3, stroke_linejoin="round"))
    basket_weave(s, p)
    s.add(el("path", d=body, fill=s.linear([(0, "#ffffff", 0.22), (0.3, "#ffffff", 0), (0.65, "#1a0c00", 0),
                                           (1, "#1a0c00", 0.35)], 6, 0, 114, 0)))
    basket_foot(s, p)
    basket_rim(s, p)
    basket_tag(s)
    return s


def basket_foot(s, p):
    """A rolled band of cane round the foot, the same twist as the rim."""
    top, low = row_curve(FOOT, -4.5, 0), row_curve(FOOT, 4.5, 0)
    s.add(el("path", d=poly_path(top + low[::-1]), fill=s.linear(
        [(0, p.light), (0.5, p.base), (1, p.dark)], 0, 0, 120, 0), stroke=p.line, stroke_width=1.6,
        stroke_linejoin="round"))
    for x, y in row_curve(FOOT, 0, 3)[::2]:
        s.add(group(f"translate({num(x)} {num(y)}) rotate(30)", [
            el("line", x1=0, y1=-3, x2=0, y2=3, stroke=p.line, stroke_width=1.2, stroke_opacity=0.55,
               stroke_linecap="round")]))
    s.add(el("path", d=poly_path(row_curve(FOOT, -2.2, 4), False), fill="none", stroke="#fff2d0",
             stroke_width=1.2, stroke_linecap="round", stroke_opacity=0.45))


def basket_rim(s, p):
    """The open top: the dark inside, then a thick rolled rim of twisted cane around it."""
    s.add(el("ellipse", cx=60, cy=27, rx=53, ry=11, fill=s.linear(
        [(0, "#2e1806"), (0.7, "#4a2a0e"), (1, "#6b4018")], 0, 16, 0, 38)))
    s.add(el("path", d="M14,29 C30,20 90,20 106,29", fill="none", stroke="#7a4a1c", stroke_width=1.4,
             stroke_opacity=0.6))
    s.add(el("ellipse", cx=60, cy=27, rx=53, ry=11, fill="none", stroke=p.line, stroke_width=11))
    s.add(el("ellipse", cx=60, cy=27, rx=53, ry=11, fill="none", stroke=s.linear(
        [(0, p.light), (0.5, p.base), (1, p.dark)], 0, 0, 120, 0), stroke_width=7.5))
    for i in range(26):
        a = math.radians(i * 360 / 26 + 5)
        x, y = 60 + 53 * math.cos(a), 27 + 11 * math.sin(a)
        s.add(group(f"translate({num(x)} {num(y)}) rotate({num(math.degrees(a) * 0.2 + 30)})", [
            el("line", x1=0, y1=-3.2, x2=0, y2=3.2, stroke=p.line, stroke_width=1.2, stroke_opacity=0.55,
               stroke_linecap="round")]))
    s.add(el("path", d="M12,31 C20,37 34,39 46,39.5", fill="none", stroke="#fff2d0", stroke_width=2,
             stroke_linecap="round", stroke_opacity=0.7))


def basket_tag(s):
    """A leather tag on the front, for the count the game writes on it."""
    s.add(el("rect", x=38, y=46, width=44, height=34, rx=9, fill="#1a0c00", fill_opacity=0.35))
    s.add(el("rect", x=38, y=44, width=44, height=34, rx=9, fill=s.linear(
        [(0, "#9a5a2a"), (1, "#5e2e10")], 0, 44, 0, 78), stroke="#2e1404", stroke_width=2))
    s.add(el("rect", x=41.5, y=47.5, width=37, height=27, rx=6, fill="none", stroke="#f0c890",
             stroke_width=1, stroke_opacity=0.55))
    for x in (44.5, 75.5):
        s.add(el("circle", cx=x, cy=50, r=1.6, fill="#ffd88a", stroke="#5a3010", stroke_width=0.8))


# ---------------------------------------------------------------- output


def all_sprites():
    sprites = {}
    for name in FRUITS:
        sprites[f"fruit/{name}"] = fruit_svg(name)
        sprites[f"fruit/{name}_h"] = line_piece(name, False)
        sprites[f"fruit/{name}_v"] = line_piece(name, True)
        sprites[f"fruit/{name}_zpow"] = bomb_piece(name)
    sprites["pieces/five"] = five_svg()
    sprites["pieces/six"] = six_svg()
    sprites["pieces/glow"] = glow_svg()
    sprites["pieces/worm1"] = worm_svg("#36c9a0", "#c8ffe8", "#0c5a48", worm_leaf)
    sprites["pieces/worm2"] = worm_svg("#ff78b4", "#ffd8ea", "#8a1450", worm_bow)
    sprites["panels/tile"] = tile_svg(TILE)
    sprites["panels/tile2"] = tile_svg(TILE2)
    sprites["panels/lock"] = lock_svg()
    sprites["panels/rock"] = rock_svg()
    sprites["panels/ice"] = ice_svg()
    sprites["panels/shaded"] = shaded_svg()
    sprites["panels/portalA"] = portal_svg("#7fe8ff", "#1e8ee0", "#102a80", 1)
    sprites["panels/portalB"] = portal_svg("#ffc27a", "#ff5a2e", "#801040", -1)
    sprites["effects/destroy"] = destroy_svg()
    sprites["effects/lineH"] = line_h_svg()
    sprites["effects/lineV"] = line_v_svg()
    sprites["effects/beamH"] = beam_segment_svg(False)
    sprites["effects/beamV"] = beam_segment_svg(True)
    sprites["effects/beamHead"] = beam_head_svg()
    sprites["effects/spark"] = spark_svg()
    sprites["effects/lineTRBL"] = line_diagonal_svg(-45)
    sprites["effects/lineTLBR"] = line_diagonal_svg(45)
    sprites["effects/star"] = star_svg()
    sprites["effects/rainbow"] = rainbow_svg()
    sprites["effects/growing"] = growing_svg()
    sprites["effects/bomb"] = blast_svg([(40, 4, 0.9)], 8, "#ffb23a")
    sprites["effects/bombx3"] = blast_svg([(24, 3, 0.8), (36, 3.5, 0.85), (46, 4, 0.9)], 12, "#ff7a2a")
    sprites["effects/rockHit"] = rock_hit_svg()
    sprites["effects/lockHit"] = lock_hit_svg()
    sprites["effects/iceHit"] = ice_hit_svg()
    sprites["effects/shadeHit"] = shade_hit_svg()
    sprites["effects/convert"] = convert_svg()
    sprites["effects/treasure"] = treasure_svg()
    sprites["effects/noMoreMoves"] = no_more_moves_svg()
    sprites["ui/missionSlot"] = mission_slot_svg()
    sprites["ui/tick"] = tick_svg()
    sprites["ui/halo"] = halo_svg()
    sprites["ui/panel"] = panel_svg()
    sprites["ui/sidePanel"] = side_panel_svg()
    sprites["ui/board"] = board_svg()
    sprites["ui/basket"] = basket_svg()
    sprites["ui/starGaugeStar"] = gauge_star_svg(False)
    sprites["ui/starGaugeLit"] = gauge_star_svg(True)
    sprites["ui/layerWin"] = layer_win_svg()
    sprites["ui/layerGameOver"] = layer_game_over_svg()
    sprites["ui/resultStar"] = result_star_svg()
    sprites["pieces/fruitBomb"] = fruit_bomb_svg()
    sprites["pieces/fruitBombWarning"] = fruit_bomb_warning_svg()
    sprites["effects/fruitBombBlast"] = fruit_bomb_blast_svg()
    sprites.update(interface_sprites())
    return sprites


def interface_sprites():
    """The booster tray, heads-up gauges, shop, in-level menu, result buttons, tutorial, lucky spin, main menu and
    world map, drawn in the modules beside this one; they are imported here because they build on the helpers above."""
    from boosters import booster_sprites
    from hud import hud_sprites
    from mainmenu import mainmenu_sprites
    from menu import menu_sprites
    from shop import shop_sprites
    from spin import spin_sprites
    from tutorial import tutorial_sprites
    from worldmap import worldmap_sprites
    sprites = {}
    for part in (booster_sprites, hud_sprites, shop_sprites, menu_sprites, tutorial_sprites, spin_sprites,
                 mainmenu_sprites, worldmap_sprites):
        sprites.update(part())
    return sprites


def main():
    default = Path(__file__).resolve().parents[2] / "assets" / "art"
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    for name, svg in all_sprites().items():
        path = out / f"{name}.svg"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(svg.text(), encoding="utf-8")
    print(f"wrote {len(all_sprites())} sprites to {out}")


if __name__ == "__main__":
    main()
