#!/usr/bin/env python3
"""Draws the setup program's icon (32 x 32, 32-bit colour) into an .ico file.

A blue fax page with a white sheet coming out of it, on a transparent ground.
Run it again after changing the drawing; the build uses the committed file.
"""
import struct
import sys

SIZE = 32


def pixel(x, y):
    """RGBA of one pixel, y counted from the top."""
    # The machine body: rounded dark-blue block in the lower half.
    if 4 <= x <= 27 and 14 <= y <= 27:
        if (x in (4, 27)) and (y in (14, 27)):
            return (0, 0, 0, 0)
        if 18 <= y <= 20 and 8 <= x <= 23:
            return (20, 20, 30, 255)          # the paper slot
        if y >= 23 and 20 <= x <= 25 and (x + y) % 2 == 0:
            return (170, 200, 230, 255)       # keypad dots
        return (0, 51, 102, 255)
    # The sheet coming out of the slot.
    if 9 <= x <= 22 and 3 <= y <= 17:
        if y in (6, 9, 12) and 11 <= x <= 20:
            return (90, 110, 140, 255)        # printed lines
        return (250, 250, 250, 255)
    if (x in (8, 23) and 3 <= y <= 17) or (y == 2 and 8 <= x <= 23):
        return (120, 120, 120, 255)           # the sheet's outline
    return (0, 0, 0, 0)


def main(path):
    rows = []
    for y in range(SIZE - 1, -1, -1):             # bottom-up rows
        for x in range(SIZE):
            r, g, b, a = pixel(x, y)
            rows.append(struct.pack('<BBBB', b, g, r, a))
    xor = b''.join(rows)
    and_mask = b'\0' * (SIZE * SIZE // 8)         # alpha decides, mask all opaque
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    with open(path, 'wb') as f:
        f.write(directory + image)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'setup.ico')
