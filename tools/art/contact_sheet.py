#!/usr/bin/env python3
"""Draws the contact sheet of the interface art, docs/art-ui-boosters.png: each picture at 48 and
96 px, the booster icons again in greyscale, and the pieces laid out together the way the game
shows them (tray, shop, popups, result cards, menu, tutorial), to judge them side by side.
Also docs/art-fruit-specials.png: every fruit with its line and bomb forms on a board tile, at 96 and
48 px, in colour and in greyscale, to check that the specials read on every fruit.

Needs rsvg-convert (librsvg2-bin) and ImageMagick.
Usage: tools/art/contact_sheet.py   (after tools/art/generate.py)
"""

import shutil
import subprocess
import tempfile
from pathlib import Path

import boosters as b
import menu as m
import shop as sh
import tutorial as t
from generate import (FRUITS, TILE, TILE2, Svg, bomb_piece, el, fruit_svg, layer_game_over_svg, layer_win_svg,
                      line_piece, tile_svg)
from ui_kit import place

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "assets" / "art" / "ui"
BACKGROUND = "#2a2f5e"

ICONS = ["booster/hammer", "booster/hand", "booster/potion", "booster/spray"]
ROWS = [
    (48, ["booster/button", "booster/badge", "booster/armed", "booster/locked"] + ICONS
     + ["booster/hammerStrike", "booster/handMove"]),
    (96, ["booster/button", "booster/badge", "booster/armed", "booster/locked", "booster/hammerStrike",
          "booster/handMove"]),
    (96, ["shop/coin", "shop/coinsSmall", "shop/coinsMedium", "shop/coinsLarge", "shop/plus", "shop/minus",
          "shop/close", "shop/purchased"]),
    (96, ["shop/tabItemsOn", "shop/tabItemsOff", "shop/tabCoinsOn", "shop/tabCoinsOff"]),
    (96, ["menu/button", "menu/soundOn", "menu/soundOff", "menu/musicOn", "menu/musicOff", "menu/home",
          "menu/rate", "retry", "close"]),
]


def backdrop(w, h):
    s = Svg(w, h)
    s.add(el("rect", x=0, y=0, width=w, height=h, fill=BACKGROUND))
    return s


def tray_scene():
    """The tray with three boosters and a locked one, the second armed."""
    s = backdrop(400, 130)
    place(s, b.tray_svg(), 0, 20, 400)
    icons = [b.hammer_svg(), b.hand_svg(), b.potion_svg()]
    for i, (x, y) in enumerate(b.TRAY_SLOTS):
        y += 20
        if i == 3:
            place(s, b.locked_svg(), x - 45, y - 43, 90)
            continue
        if i == 1:
            place(s, b.armed_svg(), x - 57, y - 57, 114)
        place(s, b.button_svg(), x - 45, y - 43, 90)
        place(s, icons[i], x - 30, y - 32, 60)
        place(s, b.badge_svg(), x + 14, y - 46, 34)
    return s


def shop_scene():
    """The shop listing the four boosters, the purchase popup and the short-of-coins panel."""
    s = backdrop(1200, 800)
    place(s, sh.frame_svg(), 0, 0, 600)
    place(s, sh.tab_svg(True, sh.items_icon), 50, 112, 240)
    place(s, sh.tab_svg(False, sh.coins_icon), 310, 112, 240)
    for i, icon in enumerate([b.hammer_svg(), b.hand_svg(), b.potion_svg(), b.spray_svg()]):
        y = 224 + i * 132
        place(s, sh.item_card_svg(), 70, y, 460)
        place(s, icon, 94, y + 23, 84)
    place(s, sh.close_svg(), 512, 32, 88)
    place(s, sh.popup_svg(), 650, 0, 500)
    place(s, b.potion_svg(), 850, 104, 100)
    place(s, sh.minus_svg(), 718, 234, 100)
    place(s, sh.plus_svg(), 982, 234, 100)
    place(s, sh.buy_svg(), 780, 329, 240)
    place(s, sh.close_svg(), 1070, 15, 86)
    place(s, sh.not_enough_svg(), 650, 470, 500)
    return s


def cards_scene():
    """The result cards with their buttons."""
    s = backdrop(1400, 640)
    place(s, layer_win_svg(), 0, 0, 700)
    place(s, m.next_svg(), 370, 520, 240)
    place(s, m.retry_svg(), 210, 515, 104)
    place(s, m.close_svg(), 608, 20, 90)
    place(s, layer_game_over_svg(), 700, 0, 700)
    place(s, m.retry_svg(), 1000, 505, 110)
    place(s, m.close_svg(), 1308, 20, 90)
    return s


def menu_scene():
    """The open menu beside the tutorial panel showing its second lesson."""
    s = backdrop(700, 560)
    place(s, m.menu_button_svg(), 20, 10, 90)
    place(s, m.menu_panel_svg(), 0, 96, 130)
    for (x, y), icon in zip(m.MENU_SLOTS, [m.sound_svg(True), m.music_svg(False), m.home_svg(), m.rate_svg()]):
        place(s, icon, x - 42, 96 + y - 40, 84)
    k = 520 / 700
    place(s, t.panel_svg(), 170, 0, 520)
    place(s, t.four_in_line(), 170 + 50 * k, 124 * k, 600 * k)
    return s


def run(*args):
    subprocess.run([str(a) for a in args], check=True)


def render(svg, png, size):
    """Draws an SVG at size pixels to its 100 units, as the game does."""
    width = int(svg.read_text().split('width="', 1)[1].split('"', 1)[0])
    run("rsvg-convert", "-w", width * size // 100, svg, "-o", png)


def montage(pictures, out, columns):
    run("montage", "-background", BACKGROUND, "-fill", "#ffffff", "-pointsize", 12, "-geometry", "+26+8",
        "-tile", f"{columns}x", *[a for p, label in pictures for a in ("-label", label, p)], out)


def fruit_row(name):
    """One fruit's forms side by side on the board's two tiles, as they stand on the board."""
    forms = [fruit_svg(name), line_piece(name, False), line_piece(name, True), bomb_piece(name)]
    s = backdrop(len(forms) * 110, 110)
    for i, form in enumerate(forms):
        place(s, tile_svg(TILE if i % 2 == 0 else TILE2), i * 110 + 5, 5, 100)
        place(s, form, i * 110 + 5, 5, 100)
    return s


def fruit_sheet(work):
    """Each fruit a row: its forms at 96 px, then at 48 px, in colour and in greyscale."""
    rows = []
    for name in FRUITS:
        pictures = []
        for size in (96, 48):
            svg, png = work / f"{name}_row.svg", work / f"{name}_{size}.png"
            row = fruit_row(name)
            svg.write_text(row.text(), encoding="utf-8")
            run("rsvg-convert", "-w", row.w * size // 100, svg, "-o", png)
            grey = work / f"{name}_{size}_grey.png"
            run("convert", png, "-colorspace", "Gray", grey)
            pictures += [(png, f"{name} {size}"), (grey, "grey")]
        rows.append(work / f"{name}_sheet.png")
        montage(pictures, rows[-1], 4)
    out = ROOT / "docs" / "art-fruit-specials.png"
    run("convert", "-background", BACKGROUND, "-gravity", "center", *rows, "-append", "+repage", "-depth", 8, out)
    print(f"wrote {out}")


def main():
    work = Path(tempfile.mkdtemp(prefix="orchard-sheet-"))
    fruit_sheet(work)
    rows = []
    icons = []
    for name in ICONS:
        png = work / f"{name.replace('/', '_')}.png"
        grey = work / f"{name.replace('/', '_')}_grey.png"
        render(ART / f"{name}.svg", png, 96)
        run("convert", png, "-colorspace", "Gray", grey)
        icons.append((png, name.split("/")[1]))
        icons.append((grey, "grey"))
    rows.append(work / "icons.png")
    montage(icons, rows[-1], 8)
    for k, (size, names) in enumerate(ROWS):
        pictures = []
        for name in names:
            png = work / f"{name.replace('/', '_')}_{size}.png"
            render(ART / f"{name}.svg", png, size)
            pictures.append((png, f"{name.split('/')[-1]} {size}"))
        rows.append(work / f"row{k}.png")
        montage(pictures, rows[-1], len(names))
    for name, scene, width in [("tray", tray_scene, 800), ("shop", shop_scene, 1000), ("cards", cards_scene, 1000),
                               ("menu", menu_scene, 600)]:
        svg, png = work / f"{name}.svg", work / f"{name}.png"
        svg.write_text(scene().text(), encoding="utf-8")
        run("rsvg-convert", "-w", width, svg, "-o", png)
        rows.append(png)
    lessons = []
    for name in ["lesson1Match", "lesson2Line", "lesson3Bomb", "lesson4Orb"]:
        png = work / f"{name}.png"
        render(ART / "tutorial" / f"{name}.svg", png, 96)
        lessons.append((png, name))
    rows.append(work / "lessons.png")
    montage(lessons, rows[-1], 2)
    out = ROOT / "docs" / "art-ui-boosters.png"
    run("convert", "-background", BACKGROUND, "-gravity", "center", *rows, "-append", "+repage", "-bordercolor",
        BACKGROUND, "-border", 16, "-depth", 8, out)
    shutil.rmtree(work)
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
