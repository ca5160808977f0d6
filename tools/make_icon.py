#!/usr/bin/env python3
"""Draws CardWatch's application icon and writes res/app.ico.

The picture is a QSL card: a white card with a blue border, a red stamp in the
top right corner, a call sign in black ink and two address lines, with a
shadow under it. Six images: 24x24, 20x20 and 16x16 pixels, each in 16 colours
(4 bits a pixel) and in 256 colours (8 bits a pixel), stored as bitmaps with
AND masks, as the resource compiler expects. Standard library only.

Usage: make_icon.py [output]   (default: res/app.ico beside this tools folder)
"""

import os
import struct
import sys

SIZES = (24, 20, 16)
DEPTHS = (4, 8)  # bits a pixel: 16 and 256 colours

BITMAP_HEADER_SIZE = 40
ICON_DIR_SIZE = 6
ICON_ENTRY_SIZE = 16
ICON_TYPE = 1
PLANES = 1
ROW_ALIGNMENT = 4  # bitmap rows are padded to 32 bits

# The sixteen colours of the standard Windows palette, in its order.
STANDARD_16 = (
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
)

# Each part of the picture: (colour with 256 colours, colour with 16 colours).
# The 16-colour choices are picked by eye from the standard palette rather
# than by nearest distance, which would turn the blue border teal.
INKS = {
    "border":     ((32, 72, 168), (0, 0, 128)),
    "card":       ((255, 253, 240), (255, 255, 255)),
    "band":       ((214, 228, 250), (255, 255, 255)),
    "ink":        ((16, 16, 48), (0, 0, 0)),
    "stamp":      ((222, 48, 40), (255, 0, 0)),
    "stamp_edge": ((150, 24, 24), (128, 0, 0)),
    "stamp_mark": ((255, 214, 96), (255, 255, 0)),
    "line":       ((150, 150, 160), (128, 128, 128)),
    "shadow":     ((120, 120, 130), (128, 128, 128)),
}

# 3x5 glyphs of the call sign on the larger cards.
GLYPHS = {
    "J": ("###", "..#", "..#", "#.#", ".#."),
    "A": (".#.", "#.#", "###", "#.#", "#.#"),
    "1": (".#.", "##.", ".#.", ".#.", "###"),
}
CALL_SIGN = "JA1"
GLYPH_WIDTH = 3
GLYPH_GAP = 1

# Where things sit on each size: card corners (inclusive), call sign origin
# (None: a plain ink stripe instead), stamp corners, address lines.
LAYOUTS = {
    24: {"card": (1, 4, 21, 18), "call": (4, 7), "stripe": None,
         "stamp": (16, 6, 19, 11), "lines": ((4, 14, 18), (4, 16, 13))},
    20: {"card": (0, 3, 18, 15), "call": (2, 5), "stripe": None,
         "stamp": (14, 5, 16, 9), "lines": ((2, 11, 16), (2, 13, 10))},
    16: {"card": (0, 2, 14, 12), "call": None, "stripe": (2, 4, 8, 5),
         "stamp": (10, 4, 12, 7), "lines": ((2, 8, 12), (2, 10, 9))},
}


def draw(size):
    """The picture as rows of part names (None: transparent)."""
    pixels = [[None] * size for _ in range(size)]

    def fill(left, top, right, bottom, part):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                pixels[y][x] = part

    layout = LAYOUTS[size]
    left, top, right, bottom = layout["card"]
    # Shadow one pixel below and to the right of the card.
    fill(left + 1, top + 1, right + 1, bottom + 1, "shadow")
    fill(left, top, right, bottom, "border")
    fill(left + 1, top + 1, right - 1, bottom - 1, "card")
    # A light band along the top of the card, as printed cards often have.
    fill(left + 1, top + 1, right - 1, top + 1, "band")

    if layout["call"] is not None:
        x0, y0 = layout["call"]
        for index, letter in enumerate(CALL_SIGN):
            for dy, row in enumerate(GLYPHS[letter]):
                for dx, cell in enumerate(row):
                    if cell == "#":
                        pixels[y0 + dy][x0 + index * (GLYPH_WIDTH + GLYPH_GAP) + dx] = "ink"
    else:
        fill(*layout["stripe"], "ink")

    s_left, s_top, s_right, s_bottom = layout["stamp"]
    fill(s_left, s_top, s_right, s_bottom, "stamp_edge")
    fill(s_left + 1, s_top + 1, s_right - 1, s_bottom - 1, "stamp")
    # A postmark dot in the stamp's middle.
    pixels[(s_top + s_bottom) // 2][(s_left + s_right) // 2] = "stamp_mark"

    for x_start, y, x_end in layout["lines"]:
        fill(x_start, y, x_end, y, "line")
    return pixels


def palette_for(depth):
    """The colour table and each part's index in it."""
    if depth == 4:
        colours = list(STANDARD_16)
        indices = {part: colours.index(pair[1]) for part, pair in INKS.items()}
    else:
        colours = list(STANDARD_16)
        indices = {}
        for part, (rich, _) in INKS.items():
            if rich not in colours:
                colours.append(rich)
            indices[part] = colours.index(rich)
        colours += [(0, 0, 0)] * ((1 << depth) - len(colours))
    return colours, indices


def row_bytes(bits):
    """Bytes of one bitmap row of that many bits, padded to 32 bits."""
    return (bits + ROW_ALIGNMENT * 8 - 1) // (ROW_ALIGNMENT * 8) * ROW_ALIGNMENT


def icon_image(size, depth):
    """One image as stored in an icon file: header, colours, XOR and AND bitmaps."""
    pixels = draw(size)
    colours, indices = palette_for(depth)
    transparent = 0  # black under a set mask bit leaves the screen unchanged

    colour_bytes = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)

    xor_rows = []
    and_rows = []
    for y in reversed(range(size)):  # bitmaps are stored bottom row first
        values = [transparent if p is None else indices[p] for p in pixels[y]]
        if depth == 4:
            packed = bytes((values[x] << 4) | (values[x + 1] if x + 1 < size else 0)
                           for x in range(0, size, 2))
        else:
            packed = bytes(values)
        xor_rows.append(packed.ljust(row_bytes(size * depth), b"\0"))

        mask = bytearray(row_bytes(size))
        for x, p in enumerate(pixels[y]):
            if p is None:
                mask[x // 8] |= 0x80 >> (x % 8)
        and_rows.append(bytes(mask))

    bitmaps = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", BITMAP_HEADER_SIZE, size, size * 2, PLANES, depth,
                         0, len(bitmaps), 0, 0, 0, 0)
    return header + colour_bytes + bitmaps


def icon_file():
    images = [(size, depth, icon_image(size, depth)) for size in SIZES for depth in DEPTHS]
    directory = struct.pack("<HHH", 0, ICON_TYPE, len(images))
    offset = ICON_DIR_SIZE + ICON_ENTRY_SIZE * len(images)
    entries = b""
    for size, depth, data in images:
        colour_count = (1 << depth) if depth < 8 else 0  # 0 means 256 or more
        entries += struct.pack("<BBBBHHII", size, size, colour_count, 0, PLANES, depth,
                               len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, _, data in images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "res", "app.ico")
    with open(output, "wb") as f:
        f.write(icon_file())
    print("wrote", os.path.normpath(output))


if __name__ == "__main__":
    main()
