#!/usr/bin/env python3
"""Writes the demo project's GUI images as small PNGs (zlib only, no imaging library).

The outputs under examples/demo/resources/ are committed, so a build never runs
this; run it by hand after changing a recipe, then commit the new files.

  splash/start-4x3.png   60 x 80   start image, height / width 1.333
  splash/start-3x2.png   64 x 96   start image, height / width 1.5
  splash/start-16x9.png  80 x 142  start image, height / width 1.775
  gui/header.png         4 x 40    header bar of the information panel
  gui/button.png         16 x 60   close button; its height (60) sets the button's height
  gui/backdrop.png       4 x 4     full-screen backdrop behind the information panel
  gui/scroll-track.png   4 x 4     scroll bar track of the skins
  gui/scroll-thumb.png   4 x 4     scroll bar thumb of the skins

The options menu's rows are as high, in 800ths of the screen width, as their
images are in pixels; a darker line along the bottom edge separates the rows:
  menu/title.png           8 x 96   title row
  menu/item.png            8 x 80   plain item and unselected camera choice
  menu/check-off.png       8 x 80   check box, off
  menu/check-on.png        8 x 80   check box, on
  menu/option-on.png       8 x 80   selected camera choice
  menu/header.png          8 x 64   section header
  menu/button.png          8 x 70   close button
  menu/button-pressed.png  8 x 70   close button while pressed
"""

import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "demo", "resources")


def png(width, height, pixel):
    """PNG bytes of an RGBA image; pixel(x, y) gives (r, g, b, a), top row first."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter type: none
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def flat(rgba):
    return lambda x, y: rgba


def banded(top, middle, bottom):
    """Three horizontal bands, so that which start image was chosen shows at a glance."""
    def pixel_for(height):
        return lambda x, y: top if y < height // 3 else (middle if y < 2 * height // 3 else bottom)
    return pixel_for


def underlined(fill, line):
    """A flat row with a two-pixel line along its bottom edge."""
    def pixel_for(height):
        return lambda x, y: line if y >= height - 2 else fill
    return pixel_for


def write(relative, width, height, pixel):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png(width, height, pixel))


def main():
    navy, teal, sand = (20, 40, 70, 255), (0, 128, 128, 255), (230, 210, 160, 255)
    for name, (w, h) in {"start-4x3": (60, 80), "start-3x2": (64, 96), "start-16x9": (80, 142)}.items():
        write("splash/%s.png" % name, w, h, banded(navy, teal, sand)(h))
    write("gui/header.png", 4, 40, flat((0, 110, 120, 255)))
    write("gui/button.png", 16, 60, flat((220, 90, 40, 255)))
    write("gui/backdrop.png", 4, 4, flat((24, 30, 40, 235)))
    write("gui/scroll-track.png", 4, 4, flat((60, 70, 85, 255)))
    write("gui/scroll-thumb.png", 4, 4, flat((170, 180, 190, 255)))
    menu = {
        "title": (96, (24, 48, 96, 255), (16, 32, 64, 255)),
        "item": (80, (48, 48, 56, 230), (32, 32, 40, 230)),
        "check-off": (80, (48, 48, 56, 230), (32, 32, 40, 230)),
        "check-on": (80, (40, 112, 64, 230), (28, 80, 44, 230)),
        "option-on": (80, (40, 88, 136, 230), (28, 62, 96, 230)),
        "header": (64, (72, 72, 80, 240), (56, 56, 64, 240)),
        "button": (70, (200, 120, 32, 255), (150, 90, 24, 255)),
        "button-pressed": (70, (150, 90, 24, 255), (110, 66, 18, 255)),
    }
    for name, (h, fill, line) in menu.items():
        write("menu/%s.png" % name, 8, h, underlined(fill, line)(h))


if __name__ == "__main__":
    main()
