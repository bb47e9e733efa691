#!/usr/bin/env python3
"""Draws the window's images: the icon (16x16, 32x32, 128x128 and SVG) and the hidden picture.

Each image is a list of flat shapes in its own unit square, painted in order. Pixels take the
colour most of their 4x4 samples fall in, so edges stay crisp and every image keeps to a palette
of at most 16 colours (written as 4-bit indexed PNG; the window's own icon sizes also as C++
arrays of pixels, shown at start without any image decoder). Only the standard library is used.

Usage: tools/make_images.py [OUTPUT_DIR]   (default: ui/images next to this script's parent)
"""

import math
import os
import struct
import sys
import zlib

TRANSPARENT = None

# Shapes: (kind, colour, geometry...) in units of the image's design grid.


def rounded_rect(colour, x0, y0, x1, y1, r):
    return ("rrect", colour, x0, y0, x1, y1, r)


def rect(colour, x0, y0, x1, y1):
    return ("rrect", colour, x0, y0, x1, y1, 0.0)


def ellipse(colour, cx, cy, rx, ry):
    return ("ellipse", colour, cx, cy, rx, ry)


def circle(colour, cx, cy, r):
    return ellipse(colour, cx, cy, r, r)


def polygon(colour, *points):
    return ("poly", colour, points)


def thick_line(colour, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return polygon(colour, (x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny),
                   (x0 - nx, y0 - ny))


def contains(shape, x, y):
    kind = shape[0]
    if kind == "rrect":
        _, _, x0, y0, x1, y1, r = shape
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "ellipse":
        _, _, cx, cy, rx, ry = shape
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
    if kind == "poly":
        points = shape[2]
        inside = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside
    raise ValueError(kind)


def render(shapes, grid, size):
    """Rasterises shapes drawn on a grid of grid[0] x grid[1] units to size[0] x size[1] pixels."""
    width, height = size
    sx, sy = grid[0] / width, grid[1] / height
    samples = 4
    pixels = []
    for row in range(height):
        line = []
        for column in range(width):
            votes = {}
            for i in range(samples):
                for j in range(samples):
                    x = (column + (j + 0.5) / samples) * sx
                    y = (row + (i + 0.5) / samples) * sy
                    colour = TRANSPARENT
                    for shape in shapes:
                        if contains(shape, x, y):
                            colour = shape[1]
                    votes[colour] = votes.get(colour, 0) + 1
            line.append(max(votes, key=votes.get))
        pixels.append(line)
    return pixels


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, pixels):
    """Writes pixels (rows of RGB tuples or TRANSPARENT) as a 4-bit indexed PNG."""
    palette = []
    for line in pixels:
        for colour in line:
            if colour not in palette:
                palette.append(colour)
    if TRANSPARENT in palette:  # index 0, so one tRNS entry covers it
        palette.remove(TRANSPARENT)
        palette.insert(0, TRANSPARENT)
    if len(palette) > 16:
        raise ValueError(f"{path}: {len(palette)} colours, at most 16 fit")
    index = {colour: n for n, colour in enumerate(palette)}
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for line in pixels:
        raw.append(0)  # filter: none
        codes = [index[colour] for colour in line] + [0]
        raw.extend((codes[n] << 4) | codes[n + 1] for n in range(0, width, 2))
    plte = b"".join(bytes(colour or (0, 0, 0)) for colour in palette)
    chunks = [png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0)),
              png_chunk(b"PLTE", plte)]
    if palette[0] is TRANSPARENT:
        chunks.append(png_chunk(b"tRNS", b"\x00"))
    chunks.append(png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
    chunks.append(png_chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + b"".join(chunks))


def write_icon_header(path, icons):
    """Writes the window's own icon sizes as C++ arrays of 0xAARRGGBB pixels (QImage's ARGB32),
    which the window shows without any image decoder."""
    lines = ["// Made by tools/make_images.py: the window's icon as 0xAARRGGBB pixels, row by row.",
             "#pragma once", "", "#include <cstdint>", "", "namespace bitlens {", ""]
    for size, pixels in icons:
        values = ["0x00000000" if colour is TRANSPARENT else "0xFF%02X%02X%02X" % colour
                  for line in pixels for colour in line]
        lines.append(f"inline constexpr std::uint32_t kWindowIcon{size}[{size} * {size}] = {{")
        lines += ["    " + ", ".join(values[n:n + 8]) + "," for n in range(0, len(values), 8)]
        lines += ["};", ""]
    lines.append("}  // namespace bitlens")
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


def svg_colour(colour):
    return "#%02x%02x%02x" % colour


def write_svg(path, shapes, grid):
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{grid[0] * 4}" '
             f'height="{grid[1] * 4}" viewBox="0 0 {grid[0]} {grid[1]}">']
    for shape in shapes:
        fill = svg_colour(shape[1])
        if shape[0] == "rrect":
            _, _, x0, y0, x1, y1, r = shape
            lines.append(f'  <rect x="{x0:g}" y="{y0:g}" width="{x1 - x0:g}" height="{y1 - y0:g}" '
                         f'rx="{r:g}" fill="{fill}"/>')
        elif shape[0] == "ellipse":
            _, _, cx, cy, rx, ry = shape
            lines.append(f'  <ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" '
                         f'fill="{fill}"/>')
        else:
            points = " ".join(f"{x:.3f},{y:.3f}" for x, y in shape[2])
            lines.append(f'  <polygon points="{points}" fill="{fill}"/>')
    lines.append("</svg>")
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


# The icon: a row of bit boxes, one of them seen through a lens. Drawn on a 32-unit grid.
NAVY = (24, 40, 96)
SLATE = (56, 84, 150)
CYAN = (128, 255, 255)      # the fields' colour when idle
PALE_CYAN = (192, 255, 255)  # and while edited
WHITE = (240, 240, 240)
GREY = (150, 150, 160)
BLACK = (16, 16, 24)
AMBER = (222, 140, 40)
BROWN = (120, 70, 30)

ICON = [
    rounded_rect(NAVY, 1, 1, 31, 31, 5),
    # bits 1 0 1 1, boxes lit where set
    *[rect(CYAN if lit else SLATE, 4 + 6.5 * n, 5, 9 + 6.5 * n, 11)
      for n, lit in enumerate((True, False, True, True))],
    # the lens: rim, glass and a large "1" behind it
    thick_line(BROWN, 19, 25, 27.5, 29.5, 4.2),
    thick_line(AMBER, 19, 25, 27.5, 29.5, 2.6),
    circle(GREY, 13.5, 20, 8.5),
    circle(WHITE, 13.5, 20, 7.5),
    circle(PALE_CYAN, 13.5, 20, 6),
    rect(BLACK, 12.5, 15.5, 15.5, 25), polygon(BLACK, (12.5, 15.5), (15.5, 15.5), (10, 18.5),
                                              (10, 17)),
    rect(BLACK, 10.5, 23.5, 17.5, 25),
]

# The hidden picture: an owl on a branch under the moon, looking left at the caption beside it.
# Drawn on a 150 x 231 grid, one unit a pixel.
NIGHT = (20, 28, 70)
MOON = (250, 240, 180)
STAR = (220, 220, 255)
OWL = (140, 90, 50)
OWL_DARK = (95, 60, 35)
BELLY = (215, 180, 130)
BRANCH = (80, 50, 30)
LEAF = (60, 140, 70)
BEAK = (240, 160, 40)

def owl_picture():
    shapes = [rect(NIGHT, 0, 0, 150, 231), circle(MOON, 118, 34, 20), circle(NIGHT, 108, 28, 17)]
    for x, y in [(20, 20), (60, 12), (40, 48), (92, 66), (134, 86), (14, 96), (70, 40)]:
        shapes.append(polygon(STAR, (x, y - 4), (x + 1.2, y - 1.2), (x + 4, y), (x + 1.2, y + 1.2),
                              (x, y + 4), (x - 1.2, y + 1.2), (x - 4, y), (x - 1.2, y - 1.2)))
    shapes += [
        # ear tufts, body, wings, belly
        polygon(OWL_DARK, (36, 104), (44, 76), (60, 100)),
        polygon(OWL_DARK, (114, 104), (106, 76), (90, 100)),
        ellipse(OWL, 75, 150, 46, 58),
        ellipse(OWL, 75, 112, 42, 32),
        ellipse(OWL_DARK, 34, 158, 12, 36),
        ellipse(OWL_DARK, 116, 158, 12, 36),
        ellipse(BELLY, 75, 166, 28, 36),
    ]
    for y in (150, 166, 182):  # feather marks
        for x in (62, 75, 88):
            shapes.append(polygon(OWL, (x - 4, y), (x + 4, y), (x, y + 5)))
    shapes += [
        # eyes looking left, and the beak
        circle(OWL_DARK, 57, 110, 19), circle(OWL_DARK, 93, 110, 19),
        circle(WHITE, 57, 110, 15), circle(WHITE, 93, 110, 15),
        circle(BLACK, 50, 113, 7), circle(BLACK, 86, 113, 7),
        circle(WHITE, 48, 110, 2.2), circle(WHITE, 84, 110, 2.2),
        polygon(BEAK, (69, 122), (81, 122), (75, 136)),
        # the branch, with the feet on it
        polygon(BRANCH, (0, 206), (150, 198), (150, 210), (0, 218)),
        ellipse(LEAF, 20, 204, 9, 4), ellipse(LEAF, 134, 196, 9, 4),
        rect(BEAK, 56, 196, 62, 206), rect(BEAK, 64, 196, 70, 206),
        rect(BEAK, 80, 196, 86, 206), rect(BEAK, 88, 196, 94, 206),
    ]
    return shapes


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "ui", "images")
    os.makedirs(out, exist_ok=True)
    icons = []
    for size in (16, 32, 128):
        pixels = render(ICON, (32, 32), (size, size))
        write_png(os.path.join(out, f"bitlens-{size}.png"), pixels)
        if size <= 32:
            icons.append((size, pixels))
    write_icon_header(os.path.join(out, "window_icon.h"), icons)
    write_svg(os.path.join(out, "bitlens.svg"), ICON, (32, 32))
    write_png(os.path.join(out, "picture.png"), render(owl_picture(), (150, 231), (150, 231)))


if __name__ == "__main__":
    main()
