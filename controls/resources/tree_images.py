#!/usr/bin/env python3
"""Writes EXTREEIMAGELIST.z, the tree view's node-state pictures.

A 384 x 16 strip of 24-bit pictures, 16 x 16 each, on magenta (transparent):
0 check box checked, 1 mixed, 2 unchecked, 3 radio checked, 4 radio
unchecked; 5-9 the same greyed; 10-14 the small size; 15-19 small greyed;
20-23 empty. Stored as the program keeps image strips: zlib over a 32-bit
little-endian length and the BMP file.

Run it from this folder after changing the pictures.
"""
import struct
import zlib

WIDTH, HEIGHT = 384, 16
MAGENTA = (255, 0, 255)
SHADOW, DARK, FACE, LIGHT, WHITE, BLACK = (128, 128, 128), (64, 64, 64), (192, 192, 192), (224, 224, 224), \
    (255, 255, 255), (0, 0, 0)

# The ticks of the checked boxes, 13 and 9 pixels wide.
TICK = ('......#',
        '.....##',
        '#...###',
        '##.###.',
        '#####..',
        '.###...',
        '..#....')
TICK_SMALL = ('....#',
              '#..##',
              '#####',
              '.###.',
              '..#..')

pixels = [[MAGENTA] * WIDTH for _ in range(HEIGHT)]


def put(x, y, colour):
    pixels[y][x] = colour


def check_box(left, top, size, mark, greyed):
    """A sunken box of size x size; mark is 'checked', 'mixed' or None."""
    right, bottom = left + size - 1, top + size - 1
    for i in range(size):
        put(left + i, top, SHADOW)
        put(left, top + i, SHADOW)
        put(left + i, bottom, WHITE)
        put(right, top + i, WHITE)
    for i in range(1, size - 1):
        put(left + i, top + 1, DARK)
        put(left + 1, top + i, DARK)
        put(left + i, bottom - 1, FACE)
        put(right - 1, top + i, FACE)
    fill = FACE if greyed else WHITE
    for y in range(top + 2, bottom - 1):
        for x in range(left + 2, right - 1):
            put(x, y, fill)
    ink = SHADOW if greyed else BLACK
    if mark == 'checked':
        tick = TICK_SMALL if size < 13 else TICK
        at = 2 if size < 13 else 3
        for dy, line in enumerate(tick):
            for dx, c in enumerate(line):
                if c == '#':
                    put(left + at + dx, top + at + dy, ink)
    elif mark == 'mixed':
        for y in range(top + 3, bottom - 2):
            for x in range(left + 3, right - 2):
                put(x, y, SHADOW if greyed else DARK)


def radio(left, top, size, checked, greyed):
    """A sunken round button of diameter size."""
    r = size / 2.0
    cx, cy = left + r, top + r
    for y in range(top, top + size):
        for x in range(left, left + size):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = (dx * dx + dy * dy) ** 0.5
            if d > r:
                continue
            if d > r - 1:
                put(x, y, SHADOW if dx + dy < 0 else WHITE)
            elif d > r - 2:
                put(x, y, DARK if dx + dy < 0 else FACE)
            else:
                put(x, y, FACE if greyed else WHITE)
            if checked and d <= r / 3.0 + 0.3:
                put(x, y, SHADOW if greyed else BLACK)


for greyed, small, first in ((False, False, 0), (True, False, 5), (False, True, 10), (True, True, 15)):
    size = 9 if small else 13
    off = (16 - size) // 2 if small else 1
    for i, (kind, mark) in enumerate((('box', 'checked'), ('box', 'mixed'), ('box', None),
                                      ('radio', True), ('radio', False))):
        left = (first + i) * 16 + off
        if kind == 'box':
            check_box(left, off + (0 if small else 1), size, mark, greyed)
        else:
            radio(left, off + (0 if small else 1), size, mark, greyed)

row_bytes = (WIDTH * 3 + 3) // 4 * 4
image = bytearray()
for y in reversed(range(HEIGHT)):
    row = bytearray()
    for r, g, b in pixels[y]:
        row += bytes((b, g, r))
    image += row + bytes(row_bytes - len(row))
header = struct.pack('<2sIHHI', b'BM', 54 + len(image), 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 24, 0, len(image), 2835, 2835, 0, 0)
bmp = header + info + bytes(image)
with open('EXTREEIMAGELIST.z', 'wb') as out:
    out.write(zlib.compress(struct.pack('<I', len(bmp)) + bmp, 9))
