"""The booster tray under the board: its bar, the round buttons, the four booster icons and the
big hammer and glove that act on the board."""

import math

from generate import Svg, darker, el, gloss, group, lighter, num, shadow, soft_spot, sparkle
from ui_kit import BLUE, GREY, RED, round_button

STEEL = ("#f4f6fb", "#a4acc0", "#4a5068", "#1e2230")
WOOD = ("#f0b878", "#b8743a", "#6a3a14", "#3e1e06")
GLOVE_LINE = "#2e3450"

# Where the four buttons sit on the tray, in its 400 x 100 units.
TRAY_SLOTS = [(50 + 100 * i, 50) for i in range(4)]


def tray_svg():
    """A rounded bar with four sunken sockets; the buttons are laid in them."""
    s = Svg(400, 100)
    s.add(el("rect", x=4, y=10, width=392, height=88, rx=44, fill="#140c30", fill_opacity=0.35))
    s.add(el("rect", x=4, y=4, width=392, height=88, rx=44, fill=s.linear(
        [(0, "#ffe27a"), (0.5, "#f0b21a"), (1, "#b8730a")], 0, 4, 0, 92), stroke="#6b3f00", stroke_width=3))
    s.add(el("rect", x=10, y=10, width=380, height=76, rx=38, fill=s.linear(
        [(0, "#5a5f9e"), (1, "#2e3262")], 0, 10, 0, 86), stroke="#8a5200", stroke_width=2))
    s.add(el("rect", x=30, y=13, width=340, height=22, rx=11, fill="#ffffff", fill_opacity=0.1))
    for x, y in TRAY_SLOTS:
        s.add(el("circle", cx=x, cy=y + 1, r=40, fill="#ffffff", fill_opacity=0.16))
        s.add(el("circle", cx=x, cy=y - 1, r=40, fill=s.shared("socket", lambda: s.radial(
            [(0, "#1a1a48"), (0.8, "#22265a"), (1, "#0c0c2a")], 50, 44, 44, user=False))))
    return s


def button_svg():
    """The face of a booster button; an icon is drawn on it."""
    s = Svg()
    round_button(s, BLUE)
    return s


def locked_svg():
    """A booster not yet earned: a grey face with a padlock, drawn instead of the button and its icon."""
    s = Svg()
    round_button(s, GREY)
    s.add(el("circle", cx=50, cy=48, r=38, fill="#2e3240", fill_opacity=0.25))
    padlock(s, 50, 52, 1.0)
    return s


def padlock(s, cx, cy, k):
    """A small golden padlock centred on its body at (cx, cy)."""
    def at(x, y):
        return f"{num(cx + x * k)},{num(cy + y * k)}"

    shackle = f"M{at(-10, -4)} L{at(-10, -12)} C{at(-10, -26)} {at(10, -26)} {at(10, -12)} L{at(10, -4)}"
    s.add(el("path", d=shackle, fill="none", stroke="#2e2410", stroke_width=9 * k, stroke_linecap="round"))
    s.add(el("path", d=shackle, fill="none", stroke="#d8dce6", stroke_width=4.5 * k, stroke_linecap="round"))
    s.add(el("rect", x=cx - 17 * k, y=cy - 7 * k, width=34 * k, height=27 * k, rx=6 * k, fill=s.radial(
        [(0, "#ffe27a"), (0.6, "#f0b21a"), (1, "#b8730a")], cx - 6 * k, cy - 4 * k, 28 * k),
        stroke="#5a3200", stroke_width=3 * k))
    s.add(el("rect", x=cx - 13 * k, y=cy - 4 * k, width=26 * k, height=6 * k, rx=3 * k, fill="#ffffff",
             fill_opacity=0.35))
    s.add(el("circle", cx=cx, cy=cy + 5 * k, r=3.6 * k, fill="#4a2a00"))
    s.add(el("rect", x=cx - 1.6 * k, y=cy + 6 * k, width=3.2 * k, height=8 * k, rx=1.6 * k, fill="#4a2a00"))


def badge_svg():
    """The count on a booster button: the number goes in the middle."""
    s = Svg()
    soft_spot(s, 50, 88, 34, 6, 0, 0.4, "#1a1030")
    s.add(el("circle", cx=50, cy=52, r=44, fill="#140c30", fill_opacity=0.3))
    s.add(el("circle", cx=50, cy=49, r=44, fill="#ffffff", stroke=RED.line, stroke_width=3))
    s.add(el("circle", cx=50, cy=49, r=36, fill=s.radial(
        [(0, RED.light), (0.55, RED.base), (1, RED.dark)], 38, 34, 52), stroke=RED.line, stroke_width=2.5))
    gloss(s, 38, 30, 14, 6, -25)
    return s


def armed_svg():
    """The glow round an armed booster. Drawn 1.25 times the button's size and centred on it, so the
    bright ring lies just outside the button's rim."""
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=49, fill=s.radial(
        [(0, "#fff6b0", 0), (0.64, "#fff6b0", 0), (0.74, "#fff6b0", 0.95), (0.84, "#ffc21c", 0.7),
         (1, "#ff8a1a", 0)], 50, 50, 49)))
    s.add(el("circle", cx=50, cy=50, r=38, fill="none", stroke="#ffffff", stroke_width=2.4, stroke_opacity=0.9))
    for angle in (-135, -45, 45, 135):
        a = math.radians(angle)
        sparkle(s, 50 + 41 * math.cos(a), 50 + 41 * math.sin(a), 7)
    return s


# ---------------------------------------------------------------- hammer


def hammer(s, transform):
    """A mallet: head across the top, handle down the middle, the whole turned by transform."""
    light, base, dark, line = STEEL
    parts = [el("rect", x=44, y=30, width=12, height=64, rx=6, fill=s.linear(
        [(0, WOOD[0]), (0.45, WOOD[1]), (1, WOOD[2])], 44, 0, 56, 0), stroke=WOOD[3], stroke_width=2.8),
             el("rect", x=42.5, y=74, width=15, height=20, rx=5, fill=s.linear(
                 [(0, "#ff8a70"), (0.5, "#e0302a"), (1, "#8a0a14")], 42, 0, 58, 0), stroke="#4a0408",
                 stroke_width=2.5),
             el("line", x1=44, y1=80, x2=56, y2=80, stroke="#4a0408", stroke_width=1.4, stroke_opacity=0.6),
             el("line", x1=44, y1=86, x2=56, y2=86, stroke="#4a0408", stroke_width=1.4, stroke_opacity=0.6),
             el("rect", x=18, y=10, width=64, height=26, rx=5, fill=s.linear(
                 [(0, light), (0.4, base), (1, dark)], 0, 10, 0, 36), stroke=line, stroke_width=3)]
    for x in (12, 76):
        parts.append(el("rect", x=x, y=6, width=12, height=34, rx=4, fill=s.linear(
            [(0, lighter(base, 0.3)), (0.5, darker(base, 0.15)), (1, darker(dark, 0.3))], 0, 6, 0, 40),
            stroke=line, stroke_width=3))
    parts += [el("rect", x=41, y=8, width=18, height=30, rx=3, fill=s.linear(
        [(0, "#ffe27a"), (0.5, "#f0b21a"), (1, "#a86200")], 0, 8, 0, 38), stroke="#5a3200", stroke_width=2.4),
              el("rect", x=22, y=13, width=56, height=5, rx=2.5, fill="#ffffff", fill_opacity=0.7),
              el("rect", x=14.5, y=10, width=3.5, height=22, rx=1.75, fill="#ffffff", fill_opacity=0.6)]
    s.add(group(transform, parts))


def hammer_svg():
    s = Svg()
    shadow(s, 50, 92, 28, 5)
    hammer(s, "translate(50 52) rotate(38) scale(0.86) translate(-50 -52)")
    return s


def hammer_strike_svg():
    """The hammer that comes down on a cell, raised to strike: the lower end of its head, at about
    (19, 65), lands on the cell; it swings about the grip's end at (78, 88)."""
    s = Svg()
    for r, opacity in [(60, 0.55), (46, 0.35)]:
        a0, a1 = math.radians(-112), math.radians(-72)
        s.add(el("path", d=f"M{num(78 + r * math.cos(a0))},{num(88 + r * math.sin(a0))} A{r},{r} 0 0 1 "
                           f"{num(78 + r * math.cos(a1))},{num(88 + r * math.sin(a1))}", fill="none",
                 stroke="#ffffff", stroke_width=4, stroke_linecap="round", stroke_opacity=opacity))
    hammer(s, "translate(78 88) rotate(-40) scale(0.8) translate(-50 -92)")
    return s


# ---------------------------------------------------------------- glove

GLOVE_PARTS = [("rect", dict(x=34, y=6, width=17, height=50, rx=8.5)),
               ("rect", dict(x=32, y=40, width=48, height=42, rx=15)),
               ("circle", dict(cx=58, cy=45, r=8.5)),
               ("circle", dict(cx=69, cy=48, r=8)),
               ("circle", dict(cx=77, cy=56, r=7)),
               ("path", dict(d="M38,54 C26,46 16,50 18,60 C20,70 32,76 40,72Z"))]


def glove(s, transform, cuff=BLUE):
    """A white cartoon glove pointing up, its fingertip at (42.5, 6) before transform."""
    fill = s.radial([(0, "#ffffff"), (0.6, "#f4f6fb"), (1, "#c4cadc")], 40, 30, 62)
    edge = [el(tag, fill=GLOVE_LINE, stroke=GLOVE_LINE, stroke_width=6, stroke_linejoin="round", **geo)
            for tag, geo in GLOVE_PARTS]
    face = [el(tag, fill=fill, **geo) for tag, geo in GLOVE_PARTS]
    creases = [el("path", d=d, fill="none", stroke=GLOVE_LINE, stroke_width=2, stroke_linecap="round",
                  stroke_opacity=0.7) for d in ("M52,42 C52,48 56,52 60,53", "M63,46 C63,51 66,55 70,56",
                                                "M72,54 C72,58 74,61 78,62", "M34,56 C32,62 34,67 38,69")]
    stitches = [el("line", x1=x, y1=62, x2=x, y2=74, stroke="#b4bcd0", stroke_width=2.4, stroke_linecap="round")
                for x in (48, 56, 64)]
    band = [el("rect", x=35, y=78, width=42, height=17, rx=6, fill=s.linear(
        [(0, cuff.light), (0.5, cuff.base), (1, cuff.dark)], 0, 78, 0, 95), stroke=GLOVE_LINE, stroke_width=3),
            el("rect", x=39, y=81, width=34, height=4, rx=2, fill="#ffffff", fill_opacity=0.45),
            el("ellipse", cx=39, cy=16, rx=2.4, ry=6, fill="#ffffff")]
    s.add(group(transform, edge + face + creases + stitches + band))


def hand_svg():
    s = Svg()
    shadow(s, 54, 94, 24, 4)
    glove(s, "translate(52 50) scale(0.95) translate(-54 -50)")
    return s


def hand_move_svg():
    """The glove that shows a move, pointing up and to the left: its fingertip at about (23, 10) marks
    the cell it points at; a shadow under it lifts it off the board."""
    s = Svg()
    soft_spot(s, 60, 62, 30, 20, -30, 0.32, "#1a1030")
    glove(s, "translate(48 42) rotate(-28) scale(0.9) translate(-50 -50)")
    return s


# ---------------------------------------------------------------- potion and spray


def potion_svg():
    """The medicine flask: a round glass belly of red cure, a cork and a heart on its label."""
    s = Svg()
    shadow(s, 50, 94, 28, 5)
    glass_line = "#243a66"
    s.add(el("rect", x=40, y=16, width=20, height=30, rx=4, fill="#dff1ff", stroke=glass_line, stroke_width=3))
    s.add(el("circle", cx=50, cy=62, r=31, fill="#dff1ff", stroke=glass_line, stroke_width=3))
    liquid = "M22,58 Q36,52 50,57 Q64,62 78,56 A28,28 0 1 1 22,58Z"
    s.add(el("path", d=liquid, fill=s.radial([(0, "#ff9ab8"), (0.5, "#f0264e"), (1, "#98082a")], 40, 56, 38)))
    s.add(el("path", d="M22,58 Q36,52 50,57 Q64,62 78,56", fill="none", stroke="#ffc4d4", stroke_width=2.2,
             stroke_linecap="round"))
    s.add(el("path", d=heart(50, 73, 17), fill="#ffffff", stroke="#98082a", stroke_width=2))
    for x, y, r in [(36, 70, 2.6), (64, 66, 2), (60, 80, 1.6), (44, 82, 1.4)]:
        s.add(el("circle", cx=x, cy=y, r=r, fill="#ffffff", fill_opacity=0.7))
    s.add(el("circle", cx=50, cy=62, r=31, fill=s.radial(
        [(0, "#ffffff", 0.6), (0.5, "#ffffff", 0.08), (1, "#9ad0ff", 0.25)], 38, 48, 40), stroke=glass_line,
        stroke_width=3))
    s.add(el("rect", x=36, y=13, width=28, height=8, rx=4, fill="#cfe6ff", stroke=glass_line, stroke_width=2.6))
    s.add(el("rect", x=41, y=3, width=18, height=13, rx=3, fill=s.linear(
        [(0, WOOD[0]), (1, WOOD[2])], 0, 3, 0, 16), stroke=WOOD[3], stroke_width=2.4))
    s.add(el("rect", x=44, y=24, width=4, height=18, rx=2, fill="#ffffff", fill_opacity=0.8))
    gloss(s, 32, 50, 9, 5, -50)
    return s


def heart(cx, cy, size):
    u = size / 2

    def p(x, y):
        return f"{num(cx + x * u)},{num(cy + y * u)}"

    return (f"M{p(0, 0.9)} C{p(-0.6, 0.5)} {p(-1, 0.1)} {p(-1, -0.3)} C{p(-1, -0.8)} {p(-0.3, -0.95)} {p(0, -0.5)} "
            f"C{p(0.3, -0.95)} {p(1, -0.8)} {p(1, -0.3)} C{p(1, 0.1)} {p(0.6, 0.5)} {p(0, 0.9)}Z")


def spray_svg():
    """The spray bottle: a tall green bottle under an orange trigger head, a drop on its label and a
    puff of mist at its nozzle."""
    s = Svg()
    shadow(s, 56, 94, 24, 4.5)
    body = "M38,93 C33,93 32,90 32,86 L32,58 C32,50 38,46 46,45 L66,45 C74,46 80,50 80,58 L80,86 C80,90 79,93 74,93Z"
    s.add(el("path", d=body, fill=s.linear([(0, "#9af0c8"), (0.45, "#2cc48a"), (1, "#0c7a52")], 32, 0, 80, 0),
             stroke="#064a30", stroke_width=3, stroke_linejoin="round"))
    s.add(el("rect", x=38, y=60, width=36, height=22, rx=6, fill="#ffffff", stroke="#064a30", stroke_width=2))
    s.add(el("path", d="M56,62 C53,67 49.5,70.5 49.5,74.5 C49.5,78.2 52.4,80.5 56,80.5 C59.6,80.5 62.5,78.2 62.5,74.5 "
             "C62.5,70.5 59,67 56,62Z",
             fill="#2cc48a", stroke="#064a30", stroke_width=1.4))
    s.add(el("rect", x=36, y=50, width=5, height=34, rx=2.5, fill="#ffffff", fill_opacity=0.55))
    s.add(el("rect", x=48, y=36, width=20, height=11, rx=3, fill="#e6eaf2", stroke="#2e3240", stroke_width=2.6))
    trigger = "M44,28 C36,32 34,40 38,48"
    for width, colour in [(8, "#5a2a00"), (4.5, "#ff9a1f")]:
        s.add(el("path", d=trigger, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round"))
    head = "M30,14 L66,12 C72,12 76,16 76,22 L76,34 C76,38 73,39 70,39 L46,39 C44,32 40,28 30,27Z"
    s.add(el("path", d=head, fill=s.linear([(0, "#ffd27a"), (0.5, "#ff9a1f"), (1, "#c85200")], 0, 12, 0, 39),
             stroke="#5a2a00", stroke_width=3, stroke_linejoin="round"))
    s.add(el("rect", x=20, y=15, width=13, height=10, rx=3, fill="#e6eaf2", stroke="#2e3240", stroke_width=2.4))
    s.add(el("path", d="M40,17 L68,16", stroke="#ffffff", stroke_width=3, stroke_linecap="round",
             stroke_opacity=0.7))
    for x, y, r in [(13, 14, 3), (8, 22, 2.6), (12, 29, 2.2), (4, 13, 1.8), (3, 30, 1.6), (6, 6, 1.5)]:
        s.add(el("circle", cx=x, cy=y, r=r, fill="#bff6ff", stroke="#2a8ab0", stroke_width=1))
    return s


def booster_sprites():
    return {"ui/booster/tray": tray_svg(), "ui/booster/button": button_svg(), "ui/booster/locked": locked_svg(),
            "ui/booster/badge": badge_svg(), "ui/booster/armed": armed_svg(), "ui/booster/hammer": hammer_svg(),
            "ui/booster/hand": hand_svg(), "ui/booster/potion": potion_svg(), "ui/booster/spray": spray_svg(),
            "ui/booster/hammerStrike": hammer_strike_svg(), "ui/booster/handMove": hand_move_svg()}
