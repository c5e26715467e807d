"""The heads-up display's gauges: the star bar that fills with the score beside it, the notch at each
star's threshold, the ring that fills round a goal item as its fruit are caught, and the card that
explains the baskets."""

import math

from generate import Svg, darker, el, lighter, soft_spot
from ui_kit import BLUE, WARM, frame_panel, header_band

# The ring is drawn in this many steps; the game picks the step nearest to the share caught.
RING_STEPS = 12
RING_GREEN = "#7ee03a"


def gauge_track_svg():
    """The bar's trough, 300 x 40: the fill is laid over its inner 280 x 20, from x 10 to 290."""
    s = Svg(300, 40)
    s.add(el("rect", x=2, y=5, width=296, height=34, rx=17, fill="#140c30", fill_opacity=0.35))
    s.add(el("rect", x=2, y=2, width=296, height=34, rx=17, fill=s.linear(
        [(0, "#ffe27a"), (0.5, "#f0b21a"), (1, "#b8730a")], 0, 2, 0, 36), stroke="#6b3f00", stroke_width=2.5))
    s.add(el("rect", x=9, y=8, width=282, height=22, rx=11, fill=s.linear(
        [(0, "#141838"), (1, "#2a3066")], 0, 8, 0, 30), stroke="#5a3200", stroke_width=1.5))
    s.add(el("rect", x=14, y=4, width=272, height=5, rx=2.5, fill="#ffffff", fill_opacity=0.35))
    return s


def gauge_fill_svg():
    """The fill, 100 x 20, stretched along the trough as the score rises."""
    s = Svg(100, 20)
    s.add(el("rect", x=0.5, y=0.5, width=99, height=19, rx=9.5, fill=s.linear(
        [(0, "#d8ff9a"), (0.45, "#6ad42e"), (1, "#2a8a14")], 0, 0.5, 0, 19.5), stroke="#1a5a0c",
        stroke_width=1.4))
    s.add(el("rect", x=5, y=3, width=90, height=5, rx=2.5, fill="#ffffff", fill_opacity=0.5))
    return s


def gauge_mark_svg():
    """A notch across the trough, 10 x 40, at a star's threshold."""
    s = Svg(10, 40)
    s.add(el("rect", x=2.5, y=4, width=5, height=32, rx=2.5, fill="#fff4c2", stroke="#6b3f00",
             stroke_width=1.2))
    return s


def arc_path(cx, cy, r, share):
    """The ring's arc from the top, clockwise, over `share` of the circle."""
    if share >= 1:
        return (f"M{cx},{cy - r} A{r},{r} 0 1 1 {cx},{cy + r} A{r},{r} 0 1 1 {cx},{cy - r}")
    a = 2 * math.pi * share
    x, y = cx + r * math.sin(a), cy - r * math.cos(a)
    large = 1 if share > 0.5 else 0
    return f"M{cx},{cy - r} A{r},{r} 0 {large} 1 {x:.2f},{y:.2f}"


def goal_ring_svg(step):
    """The goal item's ring with `step` of RING_STEPS filled, over the 100 x 100 slot."""
    s = Svg()
    s.add(el("circle", cx=50, cy=50, r=44, fill="none", stroke="#141838", stroke_width=8, stroke_opacity=0.55))
    if step:
        d = arc_path(50, 50, 44, step / RING_STEPS)
        s.add(el("path", d=d, fill="none", stroke=darker(RING_GREEN, 0.45), stroke_width=9,
                 stroke_linecap="round"))
        s.add(el("path", d=d, fill="none", stroke=RING_GREEN, stroke_width=6, stroke_linecap="round"))
        s.add(el("path", d=d, fill="none", stroke=lighter(RING_GREEN, 0.6), stroke_width=2,
                 stroke_linecap="round", stroke_opacity=0.8))
    return s


def basket_hint_svg():
    """The baskets' card, 600 x 420: its title on the band centred at (300, 50), the basket picture
    centred at (300, 155), three lines of words centred at 245, 290 and 335, and the note that a tap
    closes it at 380."""
    s = Svg(600, 420)
    frame_panel(s, 6, 26, 588, 388, WARM, 48)
    header_band(s, 160, 10, 280, 80, BLUE)
    soft_spot(s, 300, 160, 120, 46, 0, 0.5, "#ffe680")
    return s


def hud_sprites():
    sprites = {
        "ui/gauge/track": gauge_track_svg(),
        "ui/gauge/fill": gauge_fill_svg(),
        "ui/gauge/mark": gauge_mark_svg(),
        "ui/basketHint": basket_hint_svg(),
    }
    for step in range(RING_STEPS + 1):
        sprites[f"ui/goalRing/ring{step:02d}"] = goal_ring_svg(step)
    return sprites
