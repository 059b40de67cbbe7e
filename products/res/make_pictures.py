#!/usr/bin/env python3
"""Draws the three pictures of the resource library as 24-bit BMP files.

    python3 make_pictures.py OUTPUT_FOLDER

The setup program flood-fills LEFTUP and DOWNRIGHT from pixel (0, 0) with its
backdrop colour, so their background is one flat colour (KEY) that no drawn
pixel uses and that reaches every uncovered pixel from the corner. Drawn
shapes keep hard outer edges against it; only inner edges are smoothed.
WIZARD fills its whole frame and is shown as it is.
"""
import struct
import sys

KEY = (255, 0, 255)
SAMPLES = 3  # per axis, for the smoothed inner edges

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
}


# Shapes: each is a predicate on a point in picture coordinates.

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out ** 2


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def text(x0, y0, word, cell, slant=0.0, gap=1):
    """Block letters of the 5x7 font, each font pixel a cell-sized square."""
    width = len(word) * (5 + gap) * cell

    def inside(x, y):
        row = int((y - y0) // cell)
        if not 0 <= row < 7:
            return False
        sx = x - x0 + slant * (y - y0 - 7 * cell)
        if not 0 <= sx < width:
            return False
        column = int(sx // cell)
        glyph, dot = divmod(column, 5 + gap)
        return dot < 5 and FONT[word[glyph]][row][dot] == "1"
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def vertical_gradient(top, bottom, y0, y1):
    def colour(x, y):
        t = min(max((y - y0) / (y1 - y0), 0.0), 1.0)
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


def render(width, height, layers, silhouette=None, backdrop=KEY):
    """Layers are (shape, colour) from bottom to top; colour is a triple or a
    function of the point. Outside the silhouette every pixel is backdrop."""
    def colour_at(x, y):
        for shape, colour in reversed(layers):
            if shape(x, y):
                return colour(x, y) if callable(colour) else colour
        return backdrop

    step = 1.0 / SAMPLES
    pixels = []
    for py in range(height):
        row = []
        for px in range(width):
            if silhouette is not None and not silhouette(px + 0.5, py + 0.5):
                row.append(backdrop)
                continue
            total = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    if c == backdrop:
                        c = layers[0][1] if not callable(layers[0][1]) else layers[0][1](px, py)
                    for k in range(3):
                        total[k] += c[k]
            row.append(tuple(int(round(v / SAMPLES ** 2)) for v in total))
        pixels.append(row)
    return pixels


def check_background(name, pixels):
    """Every KEY pixel must be reachable from (0, 0) through KEY pixels (four
    directions, as the flood fill goes), so that nothing keeps the key colour."""
    height, width = len(pixels), len(pixels[0])
    if pixels[0][0] != KEY:
        sys.exit(f"{name}: pixel (0, 0) is not the background colour")
    seen = {(0, 0)}
    todo = [(0, 0)]
    while todo:
        x, y = todo.pop()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < width and 0 <= ny < height and (nx, ny) not in seen \
                    and pixels[ny][nx] == KEY:
                seen.add((nx, ny))
                todo.append((nx, ny))
    enclosed = sum(row.count(KEY) for row in pixels) - len(seen)
    if enclosed:
        sys.exit(f"{name}: {enclosed} background pixels are cut off from (0, 0)")


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):  # bottom-up rows, blue-green-red
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body),
                       2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + body)


CORAL = (255, 112, 80)
CORAL_DARK = (214, 78, 52)
WHITE = (255, 255, 255)
PAPER = (250, 250, 244)
INK = (70, 90, 120)
SKY = (120, 190, 240)
BADGE = (8, 84, 150)


def emblem(cx, cy, r):
    """The maker's mark: a coral disc with a sheet of paper sending waves."""
    disc = ellipse(cx, cy, r, r)
    page = polygon([(cx - r * 0.5, cy - r * 0.55), (cx + r * 0.1, cy - r * 0.55),
                    (cx + r * 0.3, cy - r * 0.35), (cx + r * 0.3, cy + r * 0.55),
                    (cx - r * 0.5, cy + r * 0.55)])
    fold = polygon([(cx + r * 0.1, cy - r * 0.55), (cx + r * 0.3, cy - r * 0.35),
                    (cx + r * 0.1, cy - r * 0.35)])
    lines = union(*(rect(cx - r * 0.38, cy - r * 0.22 + i * r * 0.2,
                         cx + r * (0.18 if i % 2 else 0.02), cy - r * 0.14 + i * r * 0.2)
                    for i in range(4)))

    def wave(outer, inner):
        arc = ring(cx + r * 0.3, cy, outer, inner)
        return lambda x, y: x > cx + r * 0.3 and disc(x, y) and arc(x, y)
    return [
        (disc, CORAL),
        (ring(cx, cy, r, r - 3), CORAL_DARK),
        (wave(r * 0.62, r * 0.50), WHITE),
        (wave(r * 0.40, r * 0.28), WHITE),
        (page, PAPER),
        (fold, (214, 214, 204)),
        (lines, INK),
    ]


def logo():
    """LEFTUP: the product badge for the top-left corner of the backdrop."""
    width, height = 330, 92
    badge = round_rect(14, 8, 322, 84, 38)
    layers = [(badge, BADGE), (round_rect(17, 11, 319, 81, 35), (16, 100, 172))]
    layers += emblem(52, 46, 32)
    layers += [(text(100, 18, "KORALINK", 4, slant=0.25), WHITE),
               (text(102, 60, "MIREL", 2, gap=2), SKY),
               (rect(180, 66, 300, 68), SKY)]
    return render(width, height, layers, silhouette=badge)


def fax_machine():
    """DOWNRIGHT: a desktop fax machine printing a page."""
    width, height = 240, 190
    body = round_rect(20, 78, 226, 170, 14)
    feeder = polygon([(64, 78), (84, 46), (206, 46), (196, 78)])
    sheet_in = polygon([(92, 50), (104, 6), (190, 6), (184, 50)])
    sheet_out = polygon([(70, 150), (178, 150), (188, 184), (60, 184)])
    handset = round_rect(26, 62, 66, 150, 18)
    silhouette = union(body, feeder, sheet_in, sheet_out, handset)
    sheet_lines = union(*(polygon([(108 - i * 2.2, 18 + i * 8), (176 - i * 1.4, 18 + i * 8),
                                   (175 - i * 1.4, 21 + i * 8), (107 - i * 2.2, 21 + i * 8)])
                          for i in range(4)))
    keys = union(*(round_rect(150 + c * 20, 99 + r * 15, 166 + c * 20, 110 + r * 15, 3)
                   for r in range(3) for c in range(3)))
    layers = [
        (silhouette, (196, 200, 206)),
        (body, vertical_gradient((226, 230, 236), (160, 168, 180), 78, 170)),
        (round_rect(20, 150, 226, 170, 10), (120, 128, 142)),
        (feeder, (150, 158, 170)),
        (sheet_in, PAPER),
        (sheet_lines, INK),
        (text(136, 9, "FAX", 1, gap=1), CORAL),
        (handset, vertical_gradient((90, 96, 110), (50, 54, 64), 62, 150)),
        (round_rect(32, 70, 60, 86, 7), (36, 40, 48)),
        (round_rect(32, 126, 60, 142, 7), (36, 40, 48)),
        (round_rect(78, 92, 140, 116, 4), (60, 66, 78)),
        (rect(82, 96, 136, 112), (150, 210, 150)),
        (text(85, 100, "KORALINK", 1, gap=1), (40, 90, 50)),
        (keys, (250, 250, 252)),
        (round_rect(78, 124, 108, 136, 4), CORAL),
        (round_rect(112, 124, 140, 136, 4), (110, 190, 120)),
        (rect(66, 146, 182, 152), (40, 44, 52)),
        (sheet_out, PAPER),
        (union(*(rect(78 + i, 160 + i * 6, 168 - i, 162 + i * 6) for i in range(3))), INK),
    ]
    return render(width, height, layers, silhouette=silhouette)


def wizard_panel():
    """WIZARD: the tall picture at the left of the wizard."""
    width, height = 164, 314
    sky = vertical_gradient((0, 51, 102), (18, 110, 180), 0, height)
    waves = []
    for i, y in enumerate((218, 240, 262)):
        tone = (40 + i * 25, 130 + i * 20, 200 + i * 15)
        waves.append((ring(82, y + 240, 250, 236), tone))
    sheets = [
        (polygon([(38, 112), (112, 96), (128, 176), (54, 192)]), (220, 228, 236)),
        (polygon([(30, 100), (104, 100), (104, 184), (30, 184)]), PAPER),
        (union(*(rect(40, 116 + i * 12, 94 - (i % 2) * 18, 120 + i * 12) for i in range(5))),
         INK),
    ]
    layers = [(rect(0, 0, width, height), sky)] + waves + emblem(126, 70, 24) + sheets
    layers += [(text(14, 278, "KORALINK", 2.25, slant=0.2), WHITE),
               (text(16, 22, "MIREL", 2, gap=2), SKY)]
    return render(width, height, layers)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, draw, keyed in (("leftup", logo, True), ("downright", fax_machine, True),
                              ("wizard", wizard_panel, False)):
        pixels = draw()
        if keyed:
            check_background(name, pixels)
        write_bmp(f"{folder}/{name}.bmp", pixels)


if __name__ == "__main__":
    main()
