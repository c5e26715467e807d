#!/usr/bin/env python3
"""Draws the contact sheet of the main menu and world map art, docs/art-ui-map.png, on mid grey: every
picture on its own, the level buttons again in greyscale, and the pieces laid out together the way the
game shows them (the menu over each scene, a stretch of the map, the level popup).

Needs rsvg-convert (librsvg2-bin) and ImageMagick.
Usage: tools/art/map_sheet.py   (after tools/art/generate.py)
"""

import shutil
import tempfile
from pathlib import Path

import mainmenu as mm
import worldmap as wm
from contact_sheet import render, run
from generate import Svg, el, fruit_svg
from shop import close_svg
from ui_kit import place

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "assets" / "art" / "ui"
BACKGROUND = "#808080"

LEVELS = ["map/levelCurrent", "map/levelDone", "map/levelLocked"]
ROWS = [
    (60, ["mainmenu/background1", "mainmenu/background2", "mainmenu/background3", "map/segment", "map/segment2"]),
    (100, ["mainmenu/logo", "mainmenu/play", "mainmenu/farmer", "mainmenu/farmerWave"]),
    (100, LEVELS + ["map/avatar", "map/star", "map/starEmpty", "map/pathDot"]),
    (48, LEVELS + ["map/star", "map/starEmpty", "map/pathDot", "map/shopButton", "map/spinButton",
                   "map/moreButton", "map/backButton"]),
    (100, ["map/shopButton", "map/spinButton", "map/moreButton", "map/backButton", "map/playSmall"]),
    (100, ["map/topBar", "map/popup"]),
]


def menu_scene(background, farmer):
    """The main menu over one scene: the sign near the top, the farmer and the Play button below."""
    s = Svg(540, 960)
    place(s, background, 0, 0, 540)
    place(s, mm.logo_svg(), 20, 90, 500)
    place(s, farmer, 20, 560, 220)
    place(s, mm.play_svg(), 200, 700, 300)
    return s


# Where the levels of the sample stretch stand, bottom to top, and how many stars each has won.
LEVEL_SPOTS = [(270, 900, 3), (360, 770, 2), (330, 620, 3), (220, 500, 1), (180, 350, None), (290, 220, -1),
               (380, 90, -1)]


def map_scene():
    """Two stretches of meadow stacked, a path of stones joining the levels, the pin on the current level,
    the bar across the top and the buttons at the bottom corners."""
    s = Svg(540, 1920)
    place(s, wm.segment2_svg(), 0, 0, 540)
    place(s, wm.segment_svg(), 0, 960, 540)
    spots = [(x, y + 960) for x, y, _ in LEVEL_SPOTS] + [(x, y) for x, y, _ in LEVEL_SPOTS]
    for (ax, ay), (bx, by) in zip(spots, spots[1:]):
        for k in range(1, 4):
            t = k / 4
            place(s, wm.path_dot_svg(), ax + (bx - ax) * t - 14, ay + (by - ay) * t - 14, 28)
    stars = [state for _, _, state in LEVEL_SPOTS]
    for (x, y), state in zip(spots, stars + [-1] * len(stars)):
        button = wm.level_svg(wm.GOLDEN, glow=True) if state is None else (
            wm.level_svg(wm.DONE) if state and state > 0 else wm.level_svg(wm.LOCKED, lock=True))
        place(s, button, x - 45, y - 44, 90)
        if state and state > 0:
            for i in range(3):
                place(s, wm.star_svg(i < state), x - 40 + i * 26, y + 30, 28)
        if state is None:
            place(s, wm.avatar_svg(), x - 28, y - 118, 56)
    place(s, wm.top_bar_svg(), 0, 0, 540)
    buttons = [(10, wm.GREEN, wm.back_icon), (130, wm.BLUE, wm.more_icon), (310, wm.PURPLE, wm.wheel_icon),
               (430, wm.ORANGE, wm.shop_icon)]
    for x, colours, icon in buttons:
        button = wm.map_button_svg(colours, icon)
        place(s, button, x, 1810, 100)
    return s


def popup_scene():
    """The level popup with three goals, its Play button and the shop's close button."""
    s = Svg(600, 700)
    place(s, wm.popup_svg(), 0, 0, 600)
    for (x, y), name in zip(wm.SLOTS, ["apple", "grape", "orange"]):
        place(s, fruit_svg(name), x - 50, y - 50, 100)
    place(s, wm.play_small_svg(), 170, 553, 260)
    place(s, close_svg(), 516, 26, 88)
    return s


def montage(pictures, out, columns):
    run("montage", "-background", BACKGROUND, "-fill", "#ffffff", "-pointsize", 12, "-geometry", "+20+8",
        "-tile", f"{columns}x", *[a for p, label in pictures for a in ("-label", label, p)], out)


def main():
    work = Path(tempfile.mkdtemp(prefix="orchard-map-sheet-"))
    rows = []
    greys = []
    for name in LEVELS:
        png, grey = work / f"{name.replace('/', '_')}.png", work / f"{name.replace('/', '_')}_grey.png"
        render(ART / f"{name}.svg", png, 100)
        run("convert", png, "-colorspace", "Gray", grey)
        greys += [(png, name.split("/")[1]), (grey, "grey")]
    for k, (size, names) in enumerate(ROWS):
        pictures = []
        for name in names:
            png = work / f"{name.replace('/', '_')}_{size}.png"
            render(ART / f"{name}.svg", png, size)
            pictures.append((png, f"{name.split('/')[-1]} {size}%"))
        rows.append(work / f"row{k}.png")
        montage(pictures, rows[-1], len(names))
    rows.append(work / "greys.png")
    montage(greys, rows[-1], 6)
    scenes = []
    backgrounds = [mm.background_svg(mm.MORNING, mm.morning_touches),
                   mm.background_svg(mm.SUNSET, mm.sunset_touches), mm.background_svg(mm.BLOSSOM, mm.blossom_touches)]
    for i, background in enumerate(backgrounds):
        scenes.append((f"menu{i}", menu_scene(background, mm.farmer_svg(i == 1)), 300))
    scenes += [("map", map_scene(), 300), ("popup", popup_scene(), 360)]
    pictures = []
    for name, scene, width in scenes:
        svg, png = work / f"{name}.svg", work / f"{name}.png"
        svg.write_text(scene.text(), encoding="utf-8")
        run("rsvg-convert", "-w", width, svg, "-o", png)
        pictures.append((png, name))
    rows.append(work / "scenes.png")
    montage(pictures, rows[-1], len(pictures))
    out = ROOT / "docs" / "art-ui-map.png"
    run("convert", "-background", BACKGROUND, "-gravity", "center", *rows, "-append", "+repage", "-bordercolor",
        BACKGROUND, "-border", 16, "-depth", 8, out)
    shutil.rmtree(work)
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
