#!/usr/bin/env python3
"""Compares the window drawn at scale 1 and at scale 2 and says whether the 2x one is the same
window, twice as large, with nothing cut.

Usage: tools/screenshot_compare.py SHOT_1X SHOT_2X TREE_1X TREE_2X
  SHOT_*  pictures of the top-level window (any format ImageMagick's convert reads)
  TREE_*  `xwininfo -tree -stats -id WINDOW` of the same window, run with every widget a native
          window (QT_USE_NATIVE_WINDOWS=1), which gives each control's place and size

Checks, in 1x pixels:
  - the window and every control are exactly twice their 1x size and place at 2x (1 pixel of
    rounding allowed), and the controls nest the same way;
  - inside each control that lies in the window, the ink (text, marks, images: pixels far from
    the control's own background) spans the same extent at both scales, within 2 pixels. A
    caption or text cut at 2x by its control's edge, or shifted out of place, moves that extent.
Exits 0 when every check holds, 1 with one line per fault otherwise. Uses only the standard
library and ImageMagick's convert.
"""

import re
import subprocess
import sys
from collections import Counter

GEOMETRY_SLACK = 1  # rounding of a device-independent size to device pixels
EXTENT_SLACK = 2    # glyphs hinted at 1x land up to a pixel away from their 2x outline
INK_DISTANCE = 100  # channel distance from the background that counts as ink
BORDER = 2          # a control's frame, left out of its ink so only the contents count


class Picture:
    def __init__(self, path):
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"],
                             capture_output=True, check=True).stdout
        _, size, _, self.pixels = ppm.split(b"\n", 3)
        self.width, self.height = map(int, size.split())

    def crop(self, x, y, width, height):
        rows = []
        for j in range(y, y + height):
            start = 3 * (j * self.width + x)
            row = self.pixels[start:start + 3 * width]
            rows.append([tuple(row[i:i + 3]) for i in range(0, len(row), 3)])
        return rows


class Control:
    """One native window: its depth in the tree, its place in its parent and on the screen."""

    def __init__(self, depth, width, height, x, y, screen_x, screen_y):
        self.depth, self.width, self.height = depth, width, height
        self.x, self.y, self.screen_x, self.screen_y = x, y, screen_x, screen_y
        self.is_leaf = True

    def describe(self, window_left, window_top):
        return (f"the {self.width}x{self.height} control at "
                f"{self.screen_x - window_left},{self.screen_y - window_top}")


# A child line of `xwininfo -tree`:  0x4000dd "name": ("res" "class")  156x237+503+295  +793+513
CHILD_LINE = re.compile(
    r"^(\s*)0x[0-9a-f]+ .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)\s*$")


def read_tree(path):
    """The window's size and screen place, and its controls in tree order."""
    text = open(path, encoding="utf-8", errors="replace").read()

    def stat(name):
        return int(re.search(rf"{name}:\s*(-?\d+)", text).group(1))

    window = (stat("Width"), stat("Height"), stat("Absolute upper-left X"),
              stat("Absolute upper-left Y"))
    controls = []
    for line in text.splitlines():
        match = CHILD_LINE.match(line)
        if match:
            control = Control(len(match.group(1)), *map(int, match.groups()[1:]))
            if controls and control.depth > controls[-1].depth:
                controls[-1].is_leaf = False
            controls.append(control)
    return window, controls


def background(rows):
    return Counter(pixel for row in rows for pixel in row).most_common(1)[0][0]


def ink_mask(rows):
    ground = background(rows)
    return [[max(abs(a - b) for a, b in zip(pixel, ground)) >= INK_DISTANCE for pixel in row]
            for row in rows]


def halve(mask):
    """A 2x mask brought to 1x: a pixel is ink when any of its four 2x pixels is."""
    return [[any((mask[2 * j][2 * i], mask[2 * j][2 * i + 1], mask[2 * j + 1][2 * i],
                  mask[2 * j + 1][2 * i + 1])) for i in range(len(mask[0]) // 2)]
            for j in range(len(mask) // 2)]


def ink_extent(mask):
    """First and last ink column and row inside the border, or None for a control without ink."""
    inner = [row[BORDER:-BORDER] for row in mask[BORDER:-BORDER]]
    columns = [i for i in range(len(inner[0]) if inner else 0) if any(row[i] for row in inner)]
    rows = [j for j, row in enumerate(inner) if any(row)]
    return (columns[0], columns[-1], rows[0], rows[-1]) if columns else None


def compare(shot_1x, shot_2x, tree_1x, tree_2x):
    faults = []
    (width, height, left, top), controls_1x = read_tree(tree_1x)
    (width_2x, height_2x, left_2x, top_2x), controls_2x = read_tree(tree_2x)

    def twice(a, b):
        return abs(2 * a - b) <= GEOMETRY_SLACK

    if not (twice(width, width_2x) and twice(height, height_2x)):
        faults.append(f"the window is {width_2x}x{height_2x} at 2x, not twice {width}x{height}")
    if len(controls_1x) != len(controls_2x):
        return faults + [f"{len(controls_2x)} controls at 2x, {len(controls_1x)} at 1x"]

    picture_1x, picture_2x = Picture(shot_1x), Picture(shot_2x)
    compared = 0
    for one, two in zip(controls_1x, controls_2x):
        sizes = ((one.width, two.width), (one.height, two.height), (one.x, two.x), (one.y, two.y))
        if one.depth != two.depth or not all(twice(a, b) for a, b in sizes):
            faults.append(f"{one.describe(left, top)} is "
                          f"{two.width}x{two.height}+{two.x}+{two.y} in its parent at 2x, "
                          f"not twice {one.width}x{one.height}+{one.x}+{one.y}")
            continue
        x, y = one.screen_x - left, one.screen_y - top
        inside = x >= 0 and y >= 0 and x + one.width <= width and y + one.height <= height
        if not one.is_leaf or not inside or min(one.width, one.height) <= 2 * BORDER:
            continue
        compared += 1
        extent_1x = ink_extent(ink_mask(picture_1x.crop(x, y, one.width, one.height)))
        extent_2x = ink_extent(halve(ink_mask(picture_2x.crop(
            two.screen_x - left_2x, two.screen_y - top_2x, 2 * one.width, 2 * one.height))))
        if (extent_1x is None) != (extent_2x is None) or (
                extent_1x and max(abs(a - b) for a, b in zip(extent_1x, extent_2x)) > EXTENT_SLACK):
            faults.append(f"{one.describe(left, top)}: contents span {extent_1x} at 1x but "
                          f"{extent_2x} at 2x (first and last column, first and last row)")
    print(f"compared {len(controls_1x)} controls' places and {compared} controls' contents")
    return faults


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    faults = compare(*sys.argv[1:])
    for fault in faults:
        print(f"FAIL: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
