"""The shop: its big panel, the tabs, the item cards, coins and the popups of a purchase."""

from generate import RAINBOW, Svg, darker, el, group, shadow, soft_spot, sunburst
from boosters import hammer_svg
from ui_kit import (BLUE, GREEN, ORANGE, RED, WARM, ALARM, coin_face, coin_stack, cross, frame_panel, glyph,
                    header_band, pill, place, round_button, twinkles, well)


def frame_svg():
    """The shop's panel (6 x 8 units): the title on the blue band across the top, centred at (300, 52);
    the tabs in the strip from y 116 to 196; the item list in the well from (40, 210) to (560, 756).
    The close button is laid over the top right corner, centred about (556, 74)."""
    s = Svg(600, 800)
    frame_panel(s, 6, 34, 588, 762, WARM, 56)
    well(s, 40, 210, 520, 546, 28, "#b86a10", 0.16)
    header_band(s, 120, 10, 360, 84, BLUE)
    twinkles(s, [(96, 30, 9), (506, 28, 8)], "#fff2a0")
    return s


def tab_svg(on, icon):
    """A tab, 240 x 90: its icon at the left, the label centred at (160, 46) in the space from x 92 to 226.
    The one showing stands taller and brighter; the other sinks back."""
    s = Svg(240, 90)
    if on:
        pill(s, 6, 4, 228, 78, ORANGE, 30)
    else:
        pill(s, 10, 14, 220, 68, BLUE, 26)
    icon(s, on)
    if not on:
        s.add(el("rect", x=10, y=14, width=220, height=68, rx=26, fill="#1a1c48", fill_opacity=0.35))
    return s


def items_icon(s, on):
    size = 76 if on else 64
    place(s, hammer_svg(), 14, 6 if on else 16, size)


def coins_icon(s, on):
    r = 24 if on else 20
    coin_face(s, 50, 42 if on else 47, r)


def item_card_svg():
    """One entry of the shop's list, 460 x 130: the item's picture in the well from (16, 15) to (114, 115);
    its name centred on y 50 and its amount on y 88, from x 130 to 318; the price centred at (400, 66),
    right of the coin, on the dark plate from x 334 to 446."""
    s = Svg(460, 130)
    s.add(el("rect", x=4, y=10, width=452, height=116, rx=26, fill="#140c30", fill_opacity=0.25))
    s.add(el("rect", x=4, y=4, width=452, height=116, rx=26, fill=s.linear(
        [(0, "#fffdf4"), (1, "#ffe8b8")], 0, 4, 0, 120), stroke="#c88a2a", stroke_width=3))
    s.add(el("rect", x=9, y=9, width=442, height=106, rx=21, fill="none", stroke="#ffffff", stroke_width=2,
             stroke_opacity=0.8))
    well(s, 16, 15, 98, 100, 20, "#b86a10", 0.18)
    s.add(el("line", x1=130, y1=70, x2=318, y2=70, stroke="#c88a2a", stroke_width=2, stroke_opacity=0.35,
             stroke_linecap="round"))
    s.add(el("rect", x=334, y=36, width=112, height=60, rx=22, fill=s.linear(
        [(0, "#6a4ab0"), (1, "#3a2478")], 0, 36, 0, 96), stroke="#22105e", stroke_width=2.5))
    s.add(el("rect", x=344, y=40, width=92, height=14, rx=7, fill="#ffffff", fill_opacity=0.15))
    coin_face(s, 352, 66, 17)
    return s


def coin_svg():
    s = Svg()
    shadow(s, 50, 93, 32, 5)
    coin_face(s, 50, 47, 42)
    return s


def coins_small_svg():
    s = Svg()
    shadow(s, 50, 90, 36, 6)
    coin_stack(s, 40, 74, 24, 3)
    coin_face(s, 66, 56, 20)
    twinkles(s, [(84, 26, 7)])
    return s


def coins_medium_svg():
    s = Svg()
    shadow(s, 50, 91, 44, 6.5)
    coin_face(s, 52, 34, 19)
    coin_stack(s, 30, 78, 22, 5)
    coin_stack(s, 68, 82, 22, 3)
    twinkles(s, [(84, 20, 8), (14, 34, 5)])
    return s


def coins_large_svg():
    s = Svg()
    soft_spot(s, 50, 62, 50, 40, 0, 0.6, "#ffe27a")
    shadow(s, 50, 92, 46, 6.5)
    coin_face(s, 40, 22, 16)
    coin_face(s, 66, 28, 15)
    for x, bottom, count in [(22, 74, 5), (50, 70, 7), (78, 74, 5), (34, 88, 3), (66, 90, 3)]:
        coin_stack(s, x, bottom, 18, count)
    twinkles(s, [(88, 12, 8), (12, 26, 6), (54, 6, 5)])
    return s


def popup_svg():
    """The purchase popup, 500 x 440: the title on the band, centred at (250, 46); the item's picture in
    the well from (190, 104) to (310, 224); the number to buy centred at (250, 282) between the minus
    button at (118, 282) and the plus button at (382, 282); the buy button centred at (250, 374); the close
    button over the top right corner at about (462, 58)."""
    s = Svg(500, 440)
    frame_panel(s, 6, 26, 488, 410, WARM, 48)
    header_band(s, 110, 6, 280, 76, BLUE)
    well(s, 190, 104, 120, 120, 26, "#b86a10", 0.16)
    s.add(el("rect", x=170, y=254, width=160, height=56, rx=22, fill=s.linear(
        [(0, "#6a4ab0"), (1, "#3a2478")], 0, 254, 0, 310), stroke="#22105e", stroke_width=2.5))
    s.add(el("rect", x=180, y=258, width=140, height=14, rx=7, fill="#ffffff", fill_opacity=0.15))
    return s


def plus_svg():
    s = Svg()
    round_button(s, GREEN)
    glyph(s, "M50,28 L50,68 M30,48 L70,48", 11, GREEN.line)
    return s


def minus_svg():
    s = Svg()
    round_button(s, ORANGE)
    glyph(s, "M30,48 L70,48", 11, ORANGE.line)
    return s


def buy_svg():
    """The buy button, 240 x 90: its label, and the price if shown, centred at (120, 42)."""
    s = Svg(240, 90)
    pill(s, 6, 4, 228, 76, GREEN, 30)
    return s


def close_svg():
    """A round red button with a white cross."""
    s = Svg()
    round_button(s, RED)
    cross(s, 50, 48, 15, 10, RED.line)
    return s


def not_enough_svg():
    """Told when the coins fall short, 500 x 300: a coin with a red warning at the left, and the message
    in the space from (190, 60) to (460, 240), centred at (325, 150)."""
    s = Svg(500, 300)
    frame_panel(s, 6, 10, 488, 286, ALARM, 44)
    coin_face(s, 108, 146, 56)
    round_button(s, RED, 148, 192, 24)
    glyph(s, "M148,180 L148,194", 7, RED.line)
    s.add(el("circle", cx=148, cy=206, r=4.5, fill="#ffffff", stroke=RED.line, stroke_width=2.5))
    s.add(el("line", x1=190, y1=150, x2=460, y2=150, stroke=darker(ALARM.face[2], 0.1), stroke_width=2,
             stroke_opacity=0.4, stroke_linecap="round"))
    return s


def purchased_svg():
    """The burst when a purchase goes through: rays, confetti and a big green tick."""
    s = Svg()
    sunburst(s, 50, 50, 50, "#ffd24a", 14)
    soft_spot(s, 50, 50, 40, 40, 0, 0.8, "#fff6c0")
    for x, y, k in [(14, 22, 0), (86, 20, 3), (10, 70, 4), (90, 76, 1), (50, 6, 2), (30, 92, 5), (72, 94, 0)]:
        colour = RAINBOW[k]
        s.add(group(f"translate({x} {y}) rotate({k * 35})", [
            el("rect", x=-5, y=-2.2, width=10, height=4.4, rx=1.6, fill=colour, stroke=darker(colour, 0.4),
               stroke_width=1)]))
    round_button(s, GREEN, 50, 48, 30)
    glyph(s, "M36,49 L46,59 L65,38", 8, GREEN.line)
    twinkles(s, [(80, 40, 7), (22, 46, 6), (64, 14, 5)])
    return s


def shop_sprites():
    return {"ui/shop/frame": frame_svg(),
            "ui/shop/tabItemsOn": tab_svg(True, items_icon), "ui/shop/tabItemsOff": tab_svg(False, items_icon),
            "ui/shop/tabCoinsOn": tab_svg(True, coins_icon), "ui/shop/tabCoinsOff": tab_svg(False, coins_icon),
            "ui/shop/itemCard": item_card_svg(), "ui/shop/coin": coin_svg(),
            "ui/shop/coinsSmall": coins_small_svg(), "ui/shop/coinsMedium": coins_medium_svg(),
            "ui/shop/coinsLarge": coins_large_svg(), "ui/shop/popup": popup_svg(), "ui/shop/plus": plus_svg(),
            "ui/shop/minus": minus_svg(), "ui/shop/buy": buy_svg(), "ui/shop/close": close_svg(),
            "ui/shop/notEnough": not_enough_svg(), "ui/shop/purchased": purchased_svg()}
