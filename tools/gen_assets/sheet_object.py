"""object.png: 120 cells of 32x32, 10 per row (lifts, springs, doors, water, gimmicks)."""
import math

from pix import OUTLINE, Canvas, Sheet, ramp, shade, polar, thick_line
from sheet_item import star_shape

OBJECT_CELLS = {
    0: "bush, left (81)", 1: "bush, right (81)", 2: "flower tuft (93)",
    3: "spikes, deadly cell B (82)", 4: "lava-thorn, deadly cell A (83)",
    5: "torch, frame 1 (92)", 6: "torch, frame 2 (92)",
    7: "spring board, up", 8: "spring board, half pressed", 9: "spring board, pressed",
    10: "falling lift, left", 11: "falling lift, middle", 12: "falling lift, right",
    13: "crusher, top left", 14: "crusher, top middle", 15: "crusher, top right",
    23: "crusher, bottom left", 24: "crusher, bottom middle", 25: "crusher, bottom right",
    16: "wooden door (1084)", 17: "wooden door exit (1085)", 18: "iron door (1086)", 19: "iron door exit (1087)",
    20: "lift, left", 21: "lift, middle", 22: "lift, right",
    30: "water tile", 31: "wind leaf 1", 32: "wind leaf 2", 33: "wind leaf 3", 34: "wind leaf 4",
    35: "ladder (94)", 36: "tall grass in front of the player (96)",
    40: "mission gate 1, shut (1078)", 41: "mission gate 1, open", 42: "mission gate 1 exit (1079)",
    50: "mission gate 2, shut (1080)", 51: "mission gate 2, open", 52: "mission gate 2 exit (1081)",
    66: "fire bar ball, frame 1", 67: "fire bar ball, frame 2", 68: "fire bar ball, frame 3", 69: "fire bar ball, frame 4",
    70: "spark block, frame 1 (1095)", 71: "spark block, frame 2",
    72: "horizontal electric bar, frame 1 (1096)", 73: "horizontal electric bar, frame 2",
    74: "vertical electric bar, frame 1 (1097)", 75: "vertical electric bar, frame 2",
    76: "flat rail (1098)", 77: "water splash, frame 1", 78: "water splash, frame 2", 79: "water splash, frame 3",
    80: "rail cart A, top left", 81: "rail cart A, top right", 90: "rail cart A, bottom left", 91: "rail cart A, bottom right",
    82: "rail cart B, top left", 83: "rail cart B, top right", 92: "rail cart B, bottom left", 93: "rail cart B, bottom right",
    84: "gentle rising rail, top left (1099)", 85: "gentle rising rail, top right",
    94: "gentle rising rail, bottom left", 95: "gentle rising rail, bottom right",
    86: "gentle falling rail, top left (1100)", 87: "gentle falling rail, top right",
    96: "gentle falling rail, bottom left", 97: "gentle falling rail, bottom right",
    88: "steep rising rail, top (1101)", 98: "steep rising rail, bottom",
    89: "steep falling rail, top (1102)", 99: "steep falling rail, bottom",
    100: "stone hut, top left (99)", 101: "stone hut, top right", 110: "stone hut, bottom left", 111: "stone hut, bottom right",
    102: "big fern in front, top left (1103)", 103: "big fern, top right", 112: "big fern, bottom left", 113: "big fern, bottom right",
    104: "tag marker (1235)", 105: "ladder top (1171)",
}
for i, code in enumerate(range(37, 60)):
    pass
for k, n in enumerate((37, 38, 39, 47, 48, 49, 57, 58, 59)):
    OBJECT_CELLS[n] = "tree 3x3, part %d (95)" % k
for k in range(4):
    OBJECT_CELLS[43 + k] = "warp tile A, frame %d (1082)" % (k + 1)
    OBJECT_CELLS[53 + k] = "warp tile B, frame %d (1083)" % (k + 1)
for n in range(6):
    OBJECT_CELLS[60 + n] = "signboard %d (%d)" % (n + 1, 1089 + n)


def cut(big, cols, rows):
    """Split a large canvas into 32px cells, row by row."""
    out = []
    for r in range(rows):
        for k in range(cols):
            c = Canvas(32, 32)
            c.a = big.a[r * 32:(r + 1) * 32, k * 32:(k + 1) * 32].copy()
            out.append(c)
    return out


def bush():
    big = Canvas(64, 32)
    m = big.mask(lambda d: [d.ellipse((x - r, y - r, x + r, y + r), fill=255)
                            for (x, y, r) in ((12, 22, 10), (26, 15, 13), (42, 16, 12), (54, 23, 9))]
                 + [d.rectangle((4, 22, 60, 31), fill=255)])
    big.part(m, (70, 170, 70), rim=2)
    for (x, y) in ((20, 8), (36, 9), (10, 16), (48, 14)):
        big.flat(lambda d: d.arc((x, y, x + 8, y + 6), 190, 320, fill=255), (150, 230, 130))
    return cut(big, 2, 1)


def flower():
    c = Canvas(32, 32)
    for (x, h, col) in ((9, 12, (240, 90, 90)), (17, 16, (250, 220, 70)), (24, 10, (240, 140, 220))):
        c.flat(lambda d: d.line((x, 31, x, 31 - h), fill=255, width=2), (60, 140, 60))
        c.part(lambda d: d.ellipse((x - 3, 28 - h, x + 3, 34 - h), fill=255), col, rim=1)
        c.px(x, 31 - h, (255, 250, 200))
    c.part(lambda d: d.polygon([(3, 31), (8, 24), (11, 31)], fill=255), (80, 170, 70), shades=False)
    c.part(lambda d: d.polygon([(20, 31), (26, 22), (29, 31)], fill=255), (80, 170, 70), shades=False)
    return c


def spikes():
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((0, 24, 31, 31), fill=255), (110, 110, 120))
    for x in range(0, 32, 8):
        c.part(lambda d: d.polygon([(x, 25), (x + 7, 25), (x + 3.5, 6)], fill=255), (210, 210, 225), rim=1)
    return c


def thorns():
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((0, 18, 31, 31), fill=255), (230, 80, 30), light=(255, 200, 60))
    for (x, y) in ((4, 22), (14, 26), (24, 21), (9, 29), (27, 28)):
        c.flat(lambda d: d.ellipse((x - 2, y - 1, x + 2, y + 1), fill=255), (255, 220, 90))
    for x in (4, 16, 27):
        c.part(lambda d: d.polygon([(x - 4, 19), (x + 4, 19), (x, 5)], fill=255), (250, 140, 40), rim=1)
    return c


def torch(frame):
    c = Canvas(32, 32)
    c.part(lambda d: d.polygon([(11, 16), (20, 16), (18, 31), (13, 31)], fill=255), (140, 90, 50))
    c.part(lambda d: d.rectangle((9, 14, 22, 17), fill=255), (180, 180, 190))
    w = 0 if frame == 0 else 1
    c.part(lambda d: d.polygon([(9, 14), (22, 14), (18 + w, 6), (16 - w, 1 + 2 * w), (12, 7)], fill=255),
           (250, 120, 30), light=(255, 220, 80), rim=2)
    c.flat(lambda d: d.polygon([(13, 13), (18, 13), (16, 7 + w)], fill=255), (255, 245, 170))
    return c


def spring(press):
    c = Canvas(32, 32)
    top = [0, 5, 12][press]  # the player stands on the top of the plate
    c.part(lambda d: d.rectangle((3, 26, 28, 31), fill=255), (200, 60, 60))
    coils = 3
    for i in range(coils):
        y0 = top + 3 + i * (26 - top - 3) / coils
        y1 = top + 3 + (i + 1) * (26 - top - 3) / coils
        c.part(lambda d: d.line((7, y0, 25, (y0 + y1) / 2), fill=255, width=2), (200, 200, 210), shades=False)
        c.part(lambda d: d.line((25, (y0 + y1) / 2, 7, y1), fill=255, width=2), (170, 170, 180), shades=False)
    c.part(lambda d: d.rectangle((3, top, 28, top + 4), fill=255), (200, 60, 60))
    return c


def lift(col, kind):
    big = Canvas(96, 32)
    if kind == "fall":
        big.part(lambda d: d.rectangle((0, 0, 95, 13), fill=255), col, rim=2)
        for x in range(6, 96, 12):
            big.flat(lambda d: d.line((x, 2, x, 11), fill=255), shade(col, 0.6))
        big.flat(lambda d: d.rectangle((40, 3, 55, 10), fill=255), (250, 230, 90))
        big.pattern(44, 4, ["  #  ", " ### ", "#####", " ### ", "  #  ", "     "], {"#": (200, 60, 40)})
    else:
        big.part(lambda d: d.rectangle((0, 0, 95, 13), fill=255), col, rim=2)
        for x in (4, 90):
            big.part(lambda d: d.ellipse((x - 2, 4, x + 3, 9), fill=255), (230, 230, 240))
        for x in range(16, 84, 16):
            big.flat(lambda d: d.rectangle((x, 3, x + 7, 10), fill=255), shade(col, 0.7))
    return cut(big, 3, 1)


def crusher():
    big = Canvas(96, 64)
    col = (120, 130, 150)
    big.part(lambda d: d.rectangle((2, 0, 93, 55), fill=255), col, rim=3)
    for x in range(4, 94, 10):
        big.part(lambda d: d.polygon([(x, 55), (x + 9, 55), (x + 4.5, 63)], fill=255), (220, 220, 230), rim=1)
    # angry face
    big.part(lambda d: d.rectangle((22, 16, 38, 30), fill=255), (250, 250, 250), shades=False)
    big.part(lambda d: d.rectangle((58, 16, 74, 30), fill=255), (250, 250, 250), shades=False)
    big.flat(lambda d: d.rectangle((30, 21, 35, 28), fill=255), OUTLINE)
    big.flat(lambda d: d.rectangle((61, 21, 66, 28), fill=255), OUTLINE)
    big.flat(lambda d: d.line((18, 10, 40, 16), fill=255, width=3), OUTLINE)
    big.flat(lambda d: d.line((78, 10, 56, 16), fill=255, width=3), OUTLINE)
    big.part(lambda d: d.rectangle((30, 38, 66, 46), fill=255), (250, 250, 250), shades=False)
    for x in range(34, 66, 6):
        big.flat(lambda d: d.line((x, 38, x, 46), fill=255), OUTLINE)
    for (x, y) in ((8, 6), (86, 6), (8, 46), (86, 46)):
        big.flat(lambda d: d.ellipse((x - 2, y - 2, x + 2, y + 2), fill=255), shade(col, 0.55))
    return cut(big, 3, 2)


def door(col, exit_door=False, iron=False):
    c = Canvas(32, 32)
    c.part(lambda d: d.rounded_rectangle((3, 1, 28, 31), 10, fill=255), shade(col, 0.8), rim=1)
    c.part(lambda d: d.rounded_rectangle((6, 4, 25, 31), 8, fill=255), col, rim=2)
    lt, base, dk = ramp(col)
    if iron:
        for y in (10, 18, 26):
            c.flat(lambda d: d.line((7, y, 24, y), fill=255), dk)
        for (x, y) in ((9, 7), (22, 7), (9, 14), (22, 14), (9, 22), (22, 22)):
            c.px(x, y, lt)
    else:
        for x in (12, 19):
            c.flat(lambda d: d.line((x, 6, x, 30), fill=255), dk)
    c.part(lambda d: d.ellipse((20, 16, 24, 20), fill=255), (250, 210, 60))
    if exit_door:
        c.flat(lambda d: d.rectangle((11, 6, 20, 11), fill=255), (240, 240, 230))
        c.pattern(12, 7, ["#### ", "#    ", "###  ", "#    "], {"#": (200, 50, 50)})
    return c


def water(alt=False):
    c = Canvas(32, 32)
    col = (60, 130, 220)
    c.flat(lambda d: d.rectangle((0, 0, 31, 31), fill=255), col)
    lt = (120, 180, 245)
    for y in (6, 18, 28):
        for x in range(0, 32, 16):
            xx = x + (y % 12)
            c.flat(lambda d: d.arc((xx - 8, y, xx + 4, y + 5), 200, 340, fill=255), lt)
    c.flat(lambda d: d.rectangle((0, 0, 31, 0), fill=255), (170, 210, 255))
    return c


def leaf(k):
    c = Canvas(32, 32)
    cols = [(120, 190, 60), (220, 170, 40), (200, 90, 50), (170, 210, 90)]
    ang = k * 0.7
    cx, cy = 16, 16

    def f(d):
        pts = []
        for i in range(16):
            t = i / 15.0 * math.pi * 2
            x = 7 * math.cos(t)
            y = 3.5 * math.sin(t)
            pts.append((cx + x * math.cos(ang) - y * math.sin(ang), cy + x * math.sin(ang) + y * math.cos(ang)))
        d.polygon(pts, fill=255)
    c.part(f, cols[k], rim=1)
    x0, y0 = polar(cx, cy, -6, ang)
    x1, y1 = polar(cx, cy, 7, ang)
    c.flat(lambda d: d.line((x0, y0, x1, y1), fill=255), shade(cols[k], 0.6))
    return c


def ladder(top=False):
    c = Canvas(32, 32)
    col = (190, 130, 70)
    y0 = 8 if top else 0
    c.part(lambda d: d.rectangle((5, y0, 9, 31), fill=255), col, rim=1)
    c.part(lambda d: d.rectangle((22, y0, 26, 31), fill=255), col, rim=1)
    for y in range(y0 + 4, 32, 8):
        c.part(lambda d: d.rectangle((10, y, 21, y + 2), fill=255), shade(col, 1.1), rim=1)
    if top:
        c.part(lambda d: d.ellipse((4, 4, 10, 10), fill=255), col)
        c.part(lambda d: d.ellipse((21, 4, 27, 10), fill=255), col)
    return c


def tall_grass():
    c = Canvas(32, 32)
    for (x, h, lean) in ((3, 20, -3), (9, 28, 2), (15, 22, -2), (21, 30, 3), (27, 18, -1)):
        c.part(lambda d: d.polygon([(x - 3, 32), (x + 3, 32), (x + lean, 32 - h)], fill=255), (70, 160, 60), rim=1)
    return c


def tree():
    big = Canvas(96, 96)
    big.part(lambda d: d.rectangle((40, 50, 55, 95), fill=255), (130, 84, 50), rim=2)
    big.flat(lambda d: d.line((44, 60, 44, 90), fill=255), (90, 60, 40))
    m = big.mask(lambda d: [d.ellipse((x - r, y - r, x + r, y + r), fill=255)
                            for (x, y, r) in ((48, 22, 20), (26, 36, 18), (70, 36, 18), (36, 52, 14), (60, 52, 14))])
    big.part(m, (60, 160, 70), rim=3)
    for (x, y) in ((40, 10), (20, 28), (64, 26), (50, 34), (30, 44)):
        big.flat(lambda d: d.arc((x, y, x + 12, y + 8), 190, 320, fill=255), (140, 220, 120))
    for (x, y) in ((30, 30), (62, 44), (48, 18)):
        big.part(lambda d: d.ellipse((x, y, x + 5, y + 5), fill=255), (230, 60, 60))
    return cut(big, 3, 3)


def gate(open_, exit_, col):
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((1, 0, 30, 31), fill=255), (110, 110, 120), rim=2)
    if exit_:
        c.part(lambda d: d.rectangle((6, 6, 25, 31), fill=255), (60, 50, 70), shades=False)
        star = c.mask(lambda d: star_shape(d, 16, 16, 7, 3))
        c.put(star, col)
        return c
    c.part(lambda d: d.rectangle((5, 4, 26, 31), fill=255), (40, 36, 50) if open_ else col, shades=not open_)
    if not open_:
        for x in (10, 16, 22):
            c.flat(lambda d: d.line((x, 5, x, 30), fill=255, width=2), shade(col, 0.55))
        c.part(lambda d: d.rectangle((12, 14, 20, 20), fill=255), (240, 200, 60))
        c.flat(lambda d: d.rectangle((15, 16, 17, 19), fill=255), OUTLINE)
    else:
        c.flat(lambda d: d.polygon([(16, 8), (22, 16), (18, 16), (18, 24), (14, 24), (14, 16), (10, 16)], fill=255), (120, 240, 120))
    return c


def warp(frame, col):
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((2, 2, 29, 29), fill=255), shade(col, 0.5), rim=1)
    for i in range(4):
        r = 12 - i * 3
        a0 = frame * 90 + i * 40
        c.flat(lambda d: d.arc((16 - r, 16 - r, 16 + r, 16 + r), a0, a0 + 200, fill=255, width=2), shade(col, 1.0 + i * 0.2))
    c.flat(lambda d: d.ellipse((14, 14, 18, 18), fill=255), (255, 255, 255))
    return c


def sign(n):
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((14, 18, 18, 31), fill=255), (130, 84, 50))
    c.part(lambda d: d.polygon([(1, 10), (6, 3), (29, 3), (29, 19), (6, 19)], fill=255), (210, 160, 90), rim=2)
    marks = [["###", "# #", "###"], ["#  ", "## ", "###"], [" # ", "###", " # "],
             ["# #", " # ", "# #"], ["###", " # ", " # "], ["## ", "## ", "  #"]]
    for x in range(9, 26, 6):
        c.flat(lambda d: d.line((x, 8, x + 3, 8), fill=255), (120, 80, 40))
    c.flat(lambda d: d.line((9, 14, 24, 14), fill=255), (120, 80, 40))
    c.pattern(20, 9, marks[n], {"#": (200, 50, 50)})
    return c


def fireball(frame):
    c = Canvas(32, 32)
    r = 9 + (frame % 2)
    c.part(lambda d: d.ellipse((16 - r, 16 - r, 16 + r, 16 + r), fill=255), (240, 100, 30), light=(255, 220, 80), rim=2)
    a = frame * 90
    c.flat(lambda d: d.pieslice((9, 9, 23, 23), a, a + 120, fill=255), (255, 200, 60))
    c.flat(lambda d: d.ellipse((13, 13, 19, 19), fill=255), (255, 250, 200))
    return c


def spark(frame):
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((1, 1, 30, 30), fill=255), (90, 90, 110), rim=2)
    col = (120, 220, 255) if frame == 0 else (255, 255, 140)
    pts = [(16, 3), (19, 12), (28, 9), (21, 16), (29, 24), (18, 20), (14, 29), (13, 20), (3, 24), (11, 16), (4, 7), (13, 12)]
    if frame:
        pts = [(x, 32 - y) for (x, y) in pts]
    c.part(lambda d: d.polygon(pts, fill=255), col, rim=1)
    c.flat(lambda d: d.ellipse((13, 13, 18, 18), fill=255), (255, 255, 255))
    return c


def ebar(vertical, frame):
    c = Canvas(32, 32)
    if vertical:
        c.part(lambda d: d.rectangle((9, 0, 22, 31), fill=255), (60, 70, 110), rim=1)
    else:
        c.part(lambda d: d.rectangle((0, 9, 31, 22), fill=255), (60, 70, 110), rim=1)
    col = (150, 230, 255)
    pts = []
    for i in range(9):
        t = i * 4
        o = ((i + frame) % 2) * 6 - 3
        pts.append((16 + o, t) if vertical else (t, 16 + o))
    c.flat(lambda d: d.line(pts, fill=255, width=3), col)
    c.flat(lambda d: d.line(pts, fill=255, width=1), (255, 255, 255))
    return c


def rail_canvas(w, h, y_at):
    big = Canvas(w, h)

    def track(d, dy=0, width=3):
        pts = [(x, y_at(x) + dy) for x in range(0, w + 1, 4)]
        d.line(pts, fill=255, width=width)
    for x in range(2, w, 10):
        y = y_at(x + 2)
        big.part(lambda d: d.rectangle((x, y - 1, x + 5, y + 4), fill=255), (130, 90, 60), rim=1)
    big.part(lambda d: track(d, -2), (170, 170, 185), rim=1)
    return big


def rail_pieces():
    flat = rail_canvas(32, 32, lambda x: 29)
    rise = rail_canvas(64, 64, lambda x: 61 - x / 2.0)
    fall = rail_canvas(64, 64, lambda x: 29 + x / 2.0)
    srise = rail_canvas(32, 64, lambda x: 61 - x)
    sfall = rail_canvas(32, 64, lambda x: 29 + x)
    return flat, cut(rise, 2, 2), cut(fall, 2, 2), cut(srise, 1, 2), cut(sfall, 1, 2)


def splash(frame):
    c = Canvas(32, 32)
    col = (170, 220, 255)
    h = [10, 16, 12][frame]
    spread = [4, 8, 12][frame]
    for k in (-1, 0, 1):
        x = 16 + k * spread
        hh = h - abs(k) * 3
        c.part(lambda d: d.ellipse((x - 2, 31 - hh, x + 2, 31 - hh + 4), fill=255), col, rim=1)
    if frame < 2:
        c.part(lambda d: d.ellipse((8, 26, 24, 31), fill=255), (120, 190, 250), rim=1)
    else:
        for x in (6, 26):
            c.part(lambda d: d.ellipse((x - 2, 24, x + 2, 28), fill=255), col)
    return c


def cart(frame):
    big = Canvas(64, 64)
    col = (190, 80, 60)
    big.part(lambda d: d.polygon([(4, 28), (60, 28), (54, 52), (10, 52)], fill=255), col, rim=2)
    big.part(lambda d: d.rectangle((2, 26, 61, 31), fill=255), (150, 150, 160))
    for x in (14, 50):
        big.part(lambda d: d.ellipse((x - 8, 46, x + 8, 62), fill=255), (80, 80, 90), rim=2)
        a = frame * 45
        big.flat(lambda d: d.line((x + 6 * math.cos(math.radians(a)), 54 + 6 * math.sin(math.radians(a)),
                                   x - 6 * math.cos(math.radians(a)), 54 - 6 * math.sin(math.radians(a))), fill=255, width=2), (200, 200, 210))
        big.flat(lambda d: d.ellipse((x - 2, 52, x + 2, 56), fill=255), (220, 220, 230))
    for x in (16, 32, 48):
        big.flat(lambda d: d.line((x, 34, x, 48), fill=255), shade(col, 0.6))
    return cut(big, 2, 2)


def hut():
    big = Canvas(64, 64)
    big.part(lambda d: d.rectangle((8, 28, 55, 63), fill=255), (170, 160, 150), rim=2)
    for y in range(34, 63, 8):
        big.flat(lambda d: d.line((9, y, 54, y), fill=255), (130, 120, 115))
    big.part(lambda d: d.polygon([(2, 30), (32, 4), (61, 30)], fill=255), (190, 70, 50), rim=2)
    big.part(lambda d: d.rounded_rectangle((24, 40, 39, 63), 6, fill=255), (120, 80, 50))
    big.part(lambda d: d.rectangle((44, 36, 52, 44), fill=255), (250, 230, 130), shades=False)
    return cut(big, 2, 2)


def fern():
    big = Canvas(64, 64)
    for (x0, ang) in ((32, -1.57), (32, -2.3), (32, -0.85), (32, -2.9), (32, -0.25)):
        pts = []
        for i in range(12):
            t = i / 11.0
            a = ang + t * 0.5 * (1 if ang > -1.57 else -1)
            pts.append((x0 + math.cos(a) * 30 * t, 63 + math.sin(a) * 56 * t))
        m = big.mask(lambda d: d.line(pts, fill=255, width=9))
        big.part(m, (50, 150, 70), rim=2)
        big.flat(lambda d: d.line(pts, fill=255, width=1), (150, 230, 140))
    return cut(big, 2, 2)


def tag():
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((14, 8, 17, 31), fill=255), (200, 200, 210))
    c.part(lambda d: d.polygon([(17, 6), (29, 11), (17, 16)], fill=255), (240, 80, 160))
    return c


def build():
    s = Sheet(10, 12, 32)
    a, b = bush()
    s.set(0, a)
    s.set(1, b)
    s.set(2, flower())
    s.set(3, spikes())
    s.set(4, thorns())
    s.set(5, torch(0))
    s.set(6, torch(1))
    for k in range(3):
        s.set(7 + k, spring(k))
    for k, c in enumerate(lift((200, 120, 60), "fall")):
        s.set(10 + k, c)
    cr = crusher()
    for k, n in enumerate((13, 14, 15, 23, 24, 25)):
        s.set(n, cr[k])
    s.set(16, door((170, 110, 60)))
    s.set(17, door((170, 110, 60), exit_door=True))
    s.set(18, door((120, 130, 150), iron=True))
    s.set(19, door((120, 130, 150), exit_door=True, iron=True))
    for k, c in enumerate(lift((120, 150, 200), "lift")):
        s.set(20 + k, c)
    s.set(30, water())
    for k in range(4):
        s.set(31 + k, leaf(k))
    s.set(35, ladder())
    s.set(105, ladder(top=True))
    s.set(36, tall_grass())
    for k, n in enumerate((37, 38, 39, 47, 48, 49, 57, 58, 59)):
        s.set(n, tree()[k])
    for g, col in ((0, (200, 60, 60)), (1, (60, 100, 210))):
        s.set(40 + 10 * g, gate(False, False, col))
        s.set(41 + 10 * g, gate(True, False, col))
        s.set(42 + 10 * g, gate(False, True, col))
    for k in range(4):
        s.set(43 + k, warp(k, (190, 90, 240)))
        s.set(53 + k, warp(k, (60, 200, 200)))
    for n in range(6):
        s.set(60 + n, sign(n))
    for k in range(4):
        s.set(66 + k, fireball(k))
    s.set(70, spark(0))
    s.set(71, spark(1))
    s.set(72, ebar(False, 0))
    s.set(73, ebar(False, 1))
    s.set(74, ebar(True, 0))
    s.set(75, ebar(True, 1))
    flat, rise, fall, srise, sfall = rail_pieces()
    s.set(76, flat)
    for k, n in enumerate((84, 85, 94, 95)):
        s.set(n, rise[k])
    for k, n in enumerate((86, 87, 96, 97)):
        s.set(n, fall[k])
    s.set(88, srise[0])
    s.set(98, srise[1])
    s.set(89, sfall[0])
    s.set(99, sfall[1])
    for k in range(3):
        s.set(77 + k, splash(k))
    for frame, base in ((0, 80), (1, 82)):
        cells = cart(frame)
        for k, n in enumerate((base, base + 1, base + 10, base + 11)):
            s.set(n, cells[k])
    for k, n in enumerate((100, 101, 110, 111)):
        s.set(n, hut()[k])
    for k, n in enumerate((102, 103, 112, 113)):
        s.set(n, fern()[k])
    s.set(104, tag())
    return s
