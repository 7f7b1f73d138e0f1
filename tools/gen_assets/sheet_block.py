"""block.png: 100 cells of 32x32, 10 per row (terrain, pipes, item blocks)."""
from PIL import ImageDraw

from pix import OUTLINE, Canvas, Sheet, ramp, shade, mix, circle, font

# cell -> what stands there (map codes in brackets)
BLOCK_CELLS = {
    0: "brick (1)",
    1: "grass-topped ground (2)", 2: "earth (3)", 3: "grey stone (4)", 4: "riveted hard block (5)",
    5: "wooden crate (6)", 6: "castle stone (7)", 7: "sand (8)", 8: "cloud block (9)", 9: "blue underground brick (10)",
    10: "leafy hedge, drawn over the player (11)", 11: "dark castle brick, over the player (12)",
    12: "steel plate (13)", 13: "gold block (14)", 14: "mossy stone (15)",
    15: "glass block, over the player (1002)", 16: "crystal block, over the player (1003)",
    17: "arrival pipe mouth, left half / block (1004)", 18: "arrival pipe mouth, right half / block (1024)",
    19: "pink stone (1025)",
    20: "item block (orb emblem)", 30: "used item block",
    21: "cannon barrel (-5, top)", 31: "cannon base (-5, bottom)",
    22: "platform post top (1006, above)", 32: "semi-solid platform with post (1006)", 23: "thin bridge plank (1005)",
    24: "conveyor carrying left, frame 1 (1023)", 34: "conveyor carrying left, frame 2",
    25: "conveyor carrying right, frame 1 (1156)", 35: "conveyor carrying right, frame 2",
    26: "green pipe top, left (-6, 1007, 18)", 27: "green pipe top, right",
    36: "green pipe body, left (-7, 1008, 19)", 37: "green pipe body, right",
    46: "blue pipe top, left (-8, 1009)", 47: "blue pipe top, right",
    56: "blue pipe body, left (-9, 1010)", 57: "blue pipe body, right",
    28: "orange pipe top, left (16)", 29: "orange pipe top, right",
    38: "orange pipe body, left (17)", 39: "orange pipe body, right",
    48: "grey pipe top, left (spare)", 49: "grey pipe top, right",
    58: "grey pipe body, left (spare)", 59: "grey pipe body, right",
    33: "ice (20)",
    40: "grass slope rising right (-1)", 41: "grass slope falling right (-2)",
    42: "stone slope rising right (-3)", 43: "stone slope falling right (-4)",
    44: "earth slope rising right (1000)", 45: "earth slope falling right (1001)",
    66: "fire bar pivot", 67: "stopper floor (1157)",
    68: "brick debris, left half", 69: "brick debris, right half",
    76: "red keyhole block (1168)", 77: "blue keyhole block (1169)", 78: "yellow keyhole block (1170)",
}
SIDE_PIPES = {  # map code -> (top cell, bottom cell, colour, form)
    1011: (50, 60, "green", "mouth_left"), 1012: (51, 61, "green", "body"), 1013: (52, 62, "green", "mouth_right"),
    1014: (53, 63, "orange", "mouth_left"), 1015: (54, 64, "orange", "body"), 1016: (55, 65, "orange", "mouth_right"),
    1017: (70, 80, "blue", "mouth_left"), 1018: (71, 81, "blue", "body"), 1019: (72, 82, "blue", "mouth_right"),
    1020: (73, 83, "grey", "mouth_left"), 1021: (74, 84, "grey", "body"), 1022: (75, 85, "grey", "mouth_right"),
}
for code, (a, b, col, form) in SIDE_PIPES.items():
    BLOCK_CELLS[a] = "%s side pipe %s, upper (%d)" % (col, form, code)
    BLOCK_CELLS[b] = "%s side pipe %s, lower" % (col, form)
for n in range(10):
    BLOCK_CELLS[90 + n] = "character gate of character %d (%d)" % (n, 1158 + n)

PIPE = {"green": (64, 176, 72), "orange": (224, 128, 48), "blue": (64, 120, 216), "grey": (150, 150, 160)}
KEY_COLOURS = [(220, 50, 50), (60, 110, 230), (240, 200, 40)]
CHAR_COLOURS = [(230, 60, 60), (150, 160, 180), (60, 70, 150), (240, 140, 40), (150, 80, 200),
                (60, 170, 80), (120, 200, 220), (240, 120, 180), (120, 190, 40), (235, 235, 245)]


def bevel_box(c, x0, y0, x1, y1, col, edge=2):
    """A raised square: light top-left edge, dark bottom-right edge, outline."""
    lt, base, dk = ramp(col)
    c.flat(lambda d: d.rectangle((x0, y0, x1, y1), fill=255), OUTLINE)
    c.flat(lambda d: d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=255), base)
    c.flat(lambda d: d.rectangle((x0 + 1, y0 + 1, x1 - 1, y0 + edge), fill=255), lt)
    c.flat(lambda d: d.rectangle((x0 + 1, y0 + 1, x0 + edge, y1 - 1), fill=255), lt)
    c.flat(lambda d: d.rectangle((x0 + 1, y1 - edge, x1 - 1, y1 - 1), fill=255), dk)
    c.flat(lambda d: d.rectangle((x1 - edge, y0 + 1, x1 - 1, y1 - 1), fill=255), dk)


def brick(col=(196, 92, 52), mortar=(236, 200, 170)):
    c = Canvas(32, 32)
    lt, base, dk = ramp(col)
    c.flat(lambda d: d.rectangle((0, 0, 31, 31), fill=255), mortar)
    for row in range(4):
        y = row * 8
        off = 0 if row % 2 == 0 else -8
        for k in range(3):
            x = off + k * 16
            for xx0 in (x,):
                a0, a1 = max(0, xx0 + 1), min(31, xx0 + 15)
                if a0 >= a1:
                    continue
                c.flat(lambda d: d.rectangle((a0, y + 1, a1, y + 7), fill=255), base)
                c.flat(lambda d: d.rectangle((a0, y + 1, a1, y + 1), fill=255), lt)
                c.flat(lambda d: d.rectangle((a0, y + 7, a1, y + 7), fill=255), dk)
        if row % 2:
            c.flat(lambda d: d.rectangle((24, y + 1, 31, y + 7), fill=255), base)
            c.flat(lambda d: d.rectangle((24, y + 1, 31, y + 1), fill=255), lt)
            c.flat(lambda d: d.rectangle((24, y + 7, 31, y + 7), fill=255), dk)
    c.flat(lambda d: d.rectangle((0, 31, 31, 31), fill=255), shade(mortar, 0.6))
    return c


def ground(top=(80, 180, 60), soil=(150, 96, 52)):
    c = Canvas(32, 32)
    lt, base, dk = ramp(soil)
    c.flat(lambda d: d.rectangle((0, 0, 31, 31), fill=255), base)
    for (x, y) in ((5, 14), (20, 20), (12, 26), (26, 10), (3, 24), (17, 11)):
        c.flat(lambda d: d.ellipse((x, y, x + 3, y + 2), fill=255), dk)
        c.px(x + 1, y, lt)
    if top:
        tl, tb, td = ramp(top)
        c.flat(lambda d: d.rectangle((0, 0, 31, 7), fill=255), tb)
        c.flat(lambda d: d.rectangle((0, 0, 31, 1), fill=255), tl)
        for x in range(0, 32, 4):
            c.flat(lambda d: d.polygon([(x, 7), (x + 4, 7), (x + 2, 10)], fill=255), td)
        c.flat(lambda d: d.rectangle((0, 0, 31, 0), fill=255), shade(top, 1.6))
    return c


def stone(col=(140, 140, 150), rows=2):
    c = Canvas(32, 32)
    lt, base, dk = ramp(col)
    c.flat(lambda d: d.rectangle((0, 0, 31, 31), fill=255), dk)
    h = 32 // rows
    for r in range(rows):
        off = (r % 2) * 8
        for x in range(-16 + off, 32, 16):
            a0, a1 = max(0, x + 1), min(31, x + 15)
            if a0 >= a1:
                continue
            y0, y1 = r * h + 1, r * h + h - 2
            c.flat(lambda d: d.rectangle((a0, y0, a1, y1), fill=255), base)
            c.flat(lambda d: d.line((a0, y0, a1, y0), fill=255), lt)
            c.flat(lambda d: d.line((a0, y0, a0, y1), fill=255), lt)
    return c


def riveted(col):
    c = Canvas(32, 32)
    bevel_box(c, 0, 0, 31, 31, col, edge=3)
    lt, base, dk = ramp(col)
    for (x, y) in ((6, 6), (25, 6), (6, 25), (25, 25)):
        c.flat(lambda d: d.ellipse((x - 2, y - 2, x + 2, y + 2), fill=255), dk)
        c.px(x - 1, y - 1, lt)
    return c


def crate():
    c = Canvas(32, 32)
    col = (176, 120, 60)
    bevel_box(c, 0, 0, 31, 31, col, edge=2)
    lt, base, dk = ramp(col)
    for y in (10, 21):
        c.flat(lambda d: d.line((3, y, 28, y), fill=255), dk)
    c.flat(lambda d: d.line((4, 4, 27, 27), fill=255, width=3), dk)
    c.flat(lambda d: d.line((4, 4, 27, 27), fill=255, width=1), lt)
    return c


def sand():
    c = Canvas(32, 32)
    col = (226, 196, 120)
    lt, base, dk = ramp(col)
    c.flat(lambda d: d.rectangle((0, 0, 31, 31), fill=255), base)
    for y in range(3, 32, 6):
        for x in range(0, 32, 8):
            xx = x + (y // 6 % 2) * 4
            c.flat(lambda d: d.arc((xx, y, xx + 6, y + 4), 200, 340, fill=255), dk)
            c.px(xx + 3, y + 2, lt)
    c.flat(lambda d: d.line((0, 0, 31, 0), fill=255), lt)
    return c


def cloud_block():
    c = Canvas(32, 32)
    for (x, y, r) in ((9, 14, 9), (22, 12, 9), (16, 20, 10), (6, 22, 6), (26, 22, 6)):
        pass
    m = c.mask(lambda d: [d.ellipse((x - r, y - r, x + r, y + r), fill=255)
                          for (x, y, r) in ((9, 13, 8), (22, 12, 9), (16, 21, 10), (6, 22, 6), (26, 22, 5))])
    c.part(m, (240, 244, 255), rim=2, dark=(180, 196, 230))
    return c


def glass(col=(170, 220, 250), crystal=False):
    c = Canvas(32, 32)
    bevel_box(c, 0, 0, 31, 31, col, edge=1)
    lt, base, dk = ramp(col)
    c.flat(lambda d: d.line((5, 20, 20, 5), fill=255, width=2), shade(col, 1.7))
    c.flat(lambda d: d.line((10, 26, 26, 10), fill=255, width=1), lt)
    if crystal:
        c.flat(lambda d: d.polygon([(16, 6), (24, 16), (16, 26), (8, 16)], fill=255), dk)
        c.flat(lambda d: d.polygon([(16, 9), (21, 16), (16, 16), (11, 16)], fill=255), lt)
    return c


def question(used=False):
    c = Canvas(32, 32)
    col = (150, 110, 80) if used else (240, 180, 40)
    bevel_box(c, 0, 0, 31, 31, col, edge=2)
    lt, base, dk = ramp(col)
    for (x, y) in ((4, 4), (27, 4), (4, 27), (27, 27)):
        c.px(x, y, dk)
        c.px(x + 1, y, dk)
    if not used:
        # the orb of the game's title, glowing in the block
        c.part(lambda d: d.ellipse((9, 9, 22, 22), fill=255), (90, 200, 255), rim=2, light=(220, 250, 255))
        c.flat(lambda d: d.ellipse((12, 11, 15, 14), fill=255), (255, 255, 255))
        for (x, y) in ((6, 15), (25, 15), (15, 6), (15, 25)):
            c.px(x, y, (255, 250, 220))
    return c


def cannon(part):
    c = Canvas(32, 32)
    col = (70, 70, 84)
    if part == "top":
        c.part(lambda d: d.rectangle((4, 10, 27, 31), fill=255), col, rim=2)
        c.part(lambda d: d.ellipse((2, 2, 29, 24), fill=255), col, rim=2)
        c.flat(lambda d: d.ellipse((9, 7, 22, 19), fill=255), (30, 30, 40))
        c.flat(lambda d: d.ellipse((12, 9, 19, 15), fill=255), (60, 60, 70))
        c.part(lambda d: d.rectangle((2, 24, 29, 27), fill=255), (200, 170, 60))
    else:
        c.part(lambda d: d.rectangle((4, 0, 27, 22), fill=255), col, rim=2)
        c.part(lambda d: d.rectangle((1, 22, 30, 31), fill=255), (120, 100, 80), rim=2)
        circle_fill = lambda d: d.ellipse((10, 6, 21, 17), fill=255)
        c.part(circle_fill, (220, 220, 230))
        c.pattern(13, 9, ["x  x", " xx ", " xx ", "x  x"], {"x": (200, 40, 40)})
    return c


def plank(post=False, top_only=False):
    c = Canvas(32, 32)
    col = (180, 120, 64)
    if top_only:  # the post top above a platform cell
        c.part(lambda d: d.rectangle((12, 18, 19, 31), fill=255), (150, 100, 60))
        c.part(lambda d: d.ellipse((8, 8, 23, 22), fill=255), (230, 70, 60), rim=2)
        for (x, y) in ((12, 12), (18, 15), (14, 18)):
            c.flat(lambda d: d.ellipse((x, y, x + 2, y + 2), fill=255), (255, 240, 220))
        return c
    if post:
        c.part(lambda d: d.rectangle((12, 0, 19, 31), fill=255), (150, 100, 60))
    c.part(lambda d: d.rectangle((0, 0, 31, 9), fill=255), col, rim=1)
    lt, base, dk = ramp(col)
    for x in (7, 15, 23):
        c.flat(lambda d: d.line((x, 1, x, 8), fill=255), dk)
    if not post:
        c.part(lambda d: d.polygon([(2, 10), (8, 10), (3, 16)], fill=255), (150, 100, 60))
        c.part(lambda d: d.polygon([(29, 10), (23, 10), (28, 16)], fill=255), (150, 100, 60))
    return c


def conveyor(direction, frame):
    c = Canvas(32, 32)
    col = (90, 90, 104)
    c.part(lambda d: d.rounded_rectangle((0, 2, 31, 29), 8, fill=255), col, rim=2)
    c.flat(lambda d: d.rectangle((0, 2, 31, 5), fill=255), (200, 200, 60))
    for k in range(4):
        x = (k * 8 + (frame * 4 if direction > 0 else -frame * 4)) % 32
        c.flat(lambda d: d.rectangle((x, 2, x + 3, 5), fill=255), (60, 60, 40))
    for cx in (8, 24):
        c.part(lambda d: d.ellipse((cx - 5, 11, cx + 5, 21), fill=255), (170, 170, 180))
        a = frame * 45
        c.flat(lambda d: d.pieslice((cx - 4, 12, cx + 4, 20), a, a + 90, fill=255), (90, 90, 100))
    ax = [(14, 16), (18, 16)]
    if direction > 0:
        c.flat(lambda d: d.polygon([(13, 13), (19, 16), (13, 19)], fill=255), (240, 220, 60))
    else:
        c.flat(lambda d: d.polygon([(19, 13), (13, 16), (19, 19)], fill=255), (240, 220, 60))
    return c


def pipe_top(col, side):
    """Rim of a vertical pipe; side 0 the left cell, 1 the right cell."""
    c = Canvas(32, 32)
    lt, base, dk = ramp(col)
    hi = shade(col, 1.7)
    x0, x1 = (0, 33) if side == 0 else (-2, 31)
    c.flat(lambda d: d.rectangle((max(0, x0), 0, min(31, x1), 13), fill=255), OUTLINE)
    c.flat(lambda d: d.rectangle((max(0, x0 + 1), 1, min(31, x1 - 1), 12), fill=255), base)
    body0, body1 = (3, 33) if side == 0 else (-4, 28)
    c.flat(lambda d: d.rectangle((max(0, body0), 14, min(31, body1), 31), fill=255), OUTLINE)
    c.flat(lambda d: d.rectangle((max(0, body0 + 1), 14, min(31, body1 - 1), 31), fill=255), base)
    if side == 0:
        c.flat(lambda d: d.rectangle((3, 2, 7, 11), fill=255), hi)
        c.flat(lambda d: d.rectangle((10, 2, 12, 11), fill=255), lt)
        c.flat(lambda d: d.rectangle((6, 14, 9, 31), fill=255), hi)
        c.flat(lambda d: d.rectangle((12, 14, 14, 31), fill=255), lt)
    else:
        c.flat(lambda d: d.rectangle((18, 2, 29, 11), fill=255), dk)
        c.flat(lambda d: d.rectangle((16, 14, 26, 31), fill=255), dk)
    c.flat(lambda d: d.rectangle((0, 12, 31, 12), fill=255), dk if side else shade(col, 0.8))
    return c


def pipe_body(col, side):
    c = Canvas(32, 32)
    lt, base, dk = ramp(col)
    hi = shade(col, 1.7)
    b0, b1 = (3, 33) if side == 0 else (-4, 28)
    c.flat(lambda d: d.rectangle((max(0, b0), 0, min(31, b1), 31), fill=255), OUTLINE)
    c.flat(lambda d: d.rectangle((max(0, b0 + 1), 0, min(31, b1 - 1), 31), fill=255), base)
    if side == 0:
        c.flat(lambda d: d.rectangle((6, 0, 9, 31), fill=255), hi)
        c.flat(lambda d: d.rectangle((12, 0, 14, 31), fill=255), lt)
    else:
        c.flat(lambda d: d.rectangle((16, 0, 26, 31), fill=255), dk)
    return c


def side_pipe(col, form, half):
    """A horizontal pipe two cells high; half 0 upper cell, 1 lower cell."""
    c = Canvas(32, 32)
    lt, base, dk = ramp(col)
    hi = shade(col, 1.7)
    # body band: y 3..60 over the two cells (upper cell y0 = 0, lower y0 = 32)
    y_off = -32 * half

    def band(d, x0, x1, ya, yb):
        d.rectangle((x0, ya + y_off, x1, yb + y_off), fill=255)

    if form == "body":
        c.flat(lambda d: band(d, 0, 31, 3, 60), OUTLINE)
        c.flat(lambda d: band(d, 0, 31, 4, 59), base)
        c.flat(lambda d: band(d, 0, 31, 7, 10), hi)
        c.flat(lambda d: band(d, 0, 31, 13, 15), lt)
        c.flat(lambda d: band(d, 0, 31, 44, 59), dk)
        return c
    mouth_x0, mouth_x1 = (0, 13) if form == "mouth_left" else (18, 31)
    body_x0, body_x1 = (14, 31) if form == "mouth_left" else (0, 17)
    c.flat(lambda d: band(d, body_x0, body_x1, 3, 60), OUTLINE)
    c.flat(lambda d: band(d, body_x0, body_x1, 4, 59), base)
    c.flat(lambda d: band(d, body_x0, body_x1, 7, 10), hi)
    c.flat(lambda d: band(d, body_x0, body_x1, 13, 15), lt)
    c.flat(lambda d: band(d, body_x0, body_x1, 44, 59), dk)
    c.flat(lambda d: band(d, mouth_x0, mouth_x1, 0, 63), OUTLINE)
    c.flat(lambda d: band(d, mouth_x0 + 1, mouth_x1 - 1, 1, 62), base)
    c.flat(lambda d: band(d, mouth_x0 + 1, mouth_x1 - 1, 3, 7), hi)
    c.flat(lambda d: band(d, mouth_x0 + 1, mouth_x1 - 1, 10, 12), lt)
    c.flat(lambda d: band(d, mouth_x0 + 1, mouth_x1 - 1, 46, 62), dk)
    # the dark opening
    ox = mouth_x0 if form == "mouth_left" else mouth_x1 - 2
    c.flat(lambda d: band(d, ox, ox + 2, 4, 59), (30, 36, 34))
    return c


def ice():
    c = Canvas(32, 32)
    col = (150, 210, 240)
    bevel_box(c, 0, 0, 31, 31, col, edge=2)
    c.flat(lambda d: d.line((5, 12, 12, 5), fill=255, width=2), (245, 252, 255))
    c.flat(lambda d: d.line((8, 24, 24, 8), fill=255, width=1), (210, 240, 255))
    c.flat(lambda d: d.line((18, 27, 27, 18), fill=255, width=1), (210, 240, 255))
    return c


def slope(rising, top, soil):
    base = ground(top, soil) if top else stone(soil, 2)
    c = Canvas(32, 32)
    if rising:
        tri = c.mask(lambda d: d.polygon([(0, 32), (32, 32), (32, 0)], fill=255))
    else:
        tri = c.mask(lambda d: d.polygon([(0, 0), (0, 32), (32, 32)], fill=255))
    # soil fill
    src = ground(None, soil).a if top else base.a
    c.a[tri] = src[tri]
    if top:
        tl, tb, td = ramp(top)
        edge = c.mask(lambda d: d.line(((0, 32), (32, 0)) if rising else ((0, 0), (32, 32)), fill=255, width=10))
        edge &= tri
        c.put(edge, tb)
        rim = c.mask(lambda d: d.line(((0, 32), (32, 0)) if rising else ((0, 0), (32, 32)), fill=255, width=3)) & tri
        c.put(rim, tl)
    line = c.mask(lambda d: d.line(((0, 31), (31, 0)) if rising else ((0, 0), (31, 31)), fill=255, width=1))
    c.put(line, OUTLINE)
    return c


def pivot():
    c = Canvas(32, 32)
    riv = riveted((120, 110, 100))
    c.a = riv.a.copy()
    c.part(lambda d: d.ellipse((9, 9, 22, 22), fill=255), (200, 200, 210), rim=2)
    c.flat(lambda d: d.ellipse((14, 14, 17, 17), fill=255), (60, 60, 70))
    return c


def stopper():
    c = Canvas(32, 32)
    bevel_box(c, 0, 0, 31, 31, (110, 110, 120), edge=2)
    for x in range(-32, 32, 10):
        c.flat(lambda d: d.polygon([(x + 2, 29), (x + 7, 29), (x + 29, 3), (x + 24, 3)], fill=255), (240, 200, 40))
    c.flat(lambda d: d.rectangle((2, 2, 29, 5), fill=255), (200, 60, 60))
    return c


def debris(side):
    b = brick()
    c = Canvas(32, 32)
    sub = b.a[4:20, 0:16] if side == 0 else b.a[4:20, 16:32]
    c.a[8:24, 8:24] = sub
    # jagged edge
    for y in range(8, 24, 3):
        c.a[y, 8 if side else 23] = 0
    c.outline_all()
    return c


def keyhole(col):
    c = Canvas(32, 32)
    bevel_box(c, 0, 0, 31, 31, col, edge=3)
    c.flat(lambda d: d.ellipse((11, 7, 20, 16), fill=255), (30, 24, 30))
    c.flat(lambda d: d.polygon([(13, 13), (18, 13), (20, 25), (11, 25)], fill=255), (30, 24, 30))
    return c


def char_gate(n):
    c = Canvas(32, 32)
    col = CHAR_COLOURS[n]
    bevel_box(c, 0, 0, 31, 31, col, edge=2)
    lt, base, dk = ramp(col)
    c.flat(lambda d: d.rectangle((6, 6, 25, 25), fill=255), dk)
    c.flat(lambda d: d.ellipse((10, 7, 21, 18), fill=255), lt)
    c.flat(lambda d: d.rectangle((9, 18, 22, 25), fill=255), lt)
    d = ImageDraw.Draw  # digit on the chest
    digits = {
        0: ["###", "# #", "# #", "# #", "###"], 1: [" # ", "## ", " # ", " # ", "###"],
        2: ["###", "  #", "###", "#  ", "###"], 3: ["###", "  #", "###", "  #", "###"],
        4: ["# #", "# #", "###", "  #", "  #"], 5: ["###", "#  ", "###", "  #", "###"],
        6: ["###", "#  ", "###", "# #", "###"], 7: ["###", "  #", " # ", " # ", " # "],
        8: ["###", "# #", "###", "# #", "###"], 9: ["###", "# #", "###", "  #", "###"],
    }
    c.pattern(15, 19, digits[n], {"#": dk})
    c.pattern(13, 11, ["# #"], {"#": OUTLINE})
    return c


def build():
    s = Sheet(10, 10, 32)
    s.set(0, brick())
    s.set(1, ground())
    s.set(2, ground(None))
    s.set(3, stone((150, 150, 160)))
    s.set(4, riveted((200, 150, 90)))
    s.set(5, crate())
    s.set(6, stone((120, 116, 140), 4))
    s.set(7, sand())
    s.set(8, cloud_block())
    s.set(9, brick((70, 100, 170), (150, 170, 210)))
    hedge = Canvas(32, 32)
    m = hedge.mask(lambda d: [d.ellipse((x - 9, y - 9, x + 9, y + 9), fill=255)
                              for (x, y) in ((8, 10), (22, 9), (16, 20), (6, 24), (26, 23))] + [d.rectangle((0, 14, 31, 31), fill=255)])
    hedge.part(m, (60, 150, 60), rim=2)
    for (x, y) in ((7, 7), (20, 6), (13, 17), (25, 19), (5, 22)):
        hedge.flat(lambda d: d.arc((x, y, x + 6, y + 5), 180, 300, fill=255), (130, 210, 110))
    s.set(10, hedge)
    s.set(11, brick((70, 60, 80), (110, 100, 120)))
    s.set(12, riveted((160, 170, 190)))
    s.set(13, riveted((240, 200, 60)))
    moss = stone((120, 130, 110), 2)
    for x in range(0, 32, 5):
        moss.flat(lambda d: d.ellipse((x, -2, x + 6, 4 + (x % 3)), fill=255), (90, 160, 70))
    s.set(14, moss)
    s.set(15, glass())
    s.set(16, glass((200, 160, 240), crystal=True))
    s.set(17, pipe_top(PIPE["green"], 0))
    s.set(18, pipe_top(PIPE["green"], 1))
    s.set(19, stone((220, 150, 170), 2))
    s.set(20, question())
    s.set(30, question(True))
    s.set(21, cannon("top"))
    s.set(31, cannon("bottom"))
    s.set(22, plank(top_only=True))
    s.set(32, plank(post=True))
    s.set(23, plank())
    s.set(24, conveyor(-1, 0))
    s.set(34, conveyor(-1, 1))
    s.set(25, conveyor(1, 0))
    s.set(35, conveyor(1, 1))
    for (top, body, name) in ((26, 36, "green"), (46, 56, "blue"), (28, 38, "orange"), (48, 58, "grey")):
        s.set(top, pipe_top(PIPE[name], 0))
        s.set(top + 1, pipe_top(PIPE[name], 1))
        s.set(body, pipe_body(PIPE[name], 0))
        s.set(body + 1, pipe_body(PIPE[name], 1))
    s.set(33, ice())
    s.set(40, slope(True, (80, 180, 60), (150, 96, 52)))
    s.set(41, slope(False, (80, 180, 60), (150, 96, 52)))
    s.set(42, slope(True, None, (150, 150, 160)))
    s.set(43, slope(False, None, (150, 150, 160)))
    s.set(44, slope(True, (200, 170, 90), (150, 96, 52)))
    s.set(45, slope(False, (200, 170, 90), (150, 96, 52)))
    for code, (a, b, col, form) in SIDE_PIPES.items():
        s.set(a, side_pipe(PIPE[col], form, 0))
        s.set(b, side_pipe(PIPE[col], form, 1))
    s.set(66, pivot())
    s.set(67, stopper())
    s.set(68, debris(0))
    s.set(69, debris(1))
    for n in range(3):
        s.set(76 + n, keyhole(KEY_COLOURS[n]))
    for n in range(10):
        s.set(90 + n, char_gate(n))
    return s


# Stage sheets: the default sheet with its terrain cells painted for one stage's place. Every
# cell keeps its role (the map codes above draw the same cells), so a stage plays the same with
# any of them; only the look of its ground changes.

def snow_cap(c, snow=(228, 238, 252), depth=6):
    """Snow lying on a cell's top edge, hanging over it in rounded lumps."""
    sl, sb, sd = shade(snow, 1.5), snow, shade(snow, 0.72)
    lumps = [(x, depth - 2 + (x // 8) % 2 * 2) for x in range(-2, 32, 8)]
    c.flat(lambda d: [d.ellipse((x, y - 3, x + 10, y + 4), fill=255) for (x, y) in lumps], OUTLINE)
    c.flat(lambda d: d.rectangle((0, 0, 31, depth), fill=255), sb)
    c.flat(lambda d: [d.ellipse((x + 1, y - 3, x + 9, y + 3), fill=255) for (x, y) in lumps], sd)
    c.flat(lambda d: [d.ellipse((x + 1, y - 4, x + 9, y + 1), fill=255) for (x, y) in lumps], sb)
    c.flat(lambda d: d.rectangle((0, 0, 31, 1), fill=255), sl)
    for x in (4, 13, 22, 28):
        c.px(x, 3, sl)
    return c


def specks(c, spots, col):
    for (x, y) in spots:
        c.px(x, y, col)
        c.px(x + 1, y, shade(col, 0.8))
    return c


def ice_brick(col=(130, 190, 236)):
    """Blocks cut from clear ice: light mortar, a glint on every block."""
    c = brick(col, (220, 240, 255))
    for (x, y) in ((3, 2), (19, 2), (11, 10), (27, 10), (3, 18), (19, 18), (11, 26), (27, 26)):
        c.flat(lambda d: d.line((x, y + 3, x + 3, y), fill=255), (240, 250, 255))
    return c


def ice_masonry(col=(120, 176, 226)):
    """Large ice blocks of the tower's walls and floors, with frost lines and a sheen."""
    c = stone(col, 2)
    lt = shade(col, 1.6)
    for (x, y) in ((4, 9), (20, 9), (12, 25), (27, 25)):
        c.flat(lambda d: d.line((x, y, x + 5, y - 5), fill=255), lt)
    c.flat(lambda d: d.line((6, 4, 9, 4), fill=255), (245, 252, 255))
    c.flat(lambda d: d.line((14, 20, 17, 20), fill=255), (245, 252, 255))
    return c


def frozen_soil(col=(92, 98, 128)):
    """Frozen ground under snow: slate soil with frost crystals."""
    c = ground(None, col)
    return specks(c, ((8, 6), (24, 16), (4, 28), (16, 21), (28, 3)), (200, 220, 250))


def wet_rock(col=(78, 86, 100)):
    """Rock of the shore, dark and wet: round stones with a shine on top."""
    c = Canvas(32, 32)
    lt, base, dk = ramp(col)
    c.flat(lambda d: d.rectangle((0, 0, 31, 31), fill=255), dk)
    for (x0, y0, x1, y1) in ((-4, 1, 13, 14), (12, -2, 27, 10), (24, 4, 36, 17), (2, 15, 18, 30),
                             (17, 12, 31, 26), (-6, 24, 6, 36), (12, 27, 26, 38), (26, 24, 38, 36)):
        c.flat(lambda d: d.ellipse((x0, y0, x1, y1), fill=255), base)
        c.flat(lambda d: d.arc((x0 + 2, y0 + 1, x1 - 2, y1 - 2), 200, 290, fill=255), lt)
        c.px((x0 + x1) // 2 - 2, y0 + 3, (200, 214, 226))
    return c


def shore_sand(col=(168, 150, 112)):
    """Wet sand on top of the shore rock, with a darker line where the water soaked it."""
    c = wet_rock()
    sl, sb, sd = ramp(col)
    c.flat(lambda d: d.rectangle((0, 0, 31, 7), fill=255), sb)
    c.flat(lambda d: [d.ellipse((x, 4, x + 7, 10), fill=255) for x in range(0, 32, 7)], sb)
    c.flat(lambda d: d.line((0, 0, 31, 0), fill=255), sl)
    for x in range(2, 32, 6):
        c.px(x, 3, sd)
        c.px(x + 3, 5, sl)
    c.flat(lambda d: [d.arc((x, 5, x + 7, 11), 20, 160, fill=255) for x in range(0, 32, 7)], sd)
    return c


def sea_wall(col=(96, 112, 108)):
    """Stone of an old sea wall, with weed growing in the joints."""
    c = brick(col, (62, 74, 72))
    for (x, y) in ((6, 7), (21, 15), (12, 23), (28, 31)):
        c.flat(lambda d: d.line((x, y, x + 4, y), fill=255), (70, 140, 96))
        c.px(x + 1, y - 1, (100, 170, 120))
    return c


def themed(cells):
    """The default sheet with the given cells (number -> canvas) painted over it."""
    s = build()
    for n, cell in cells.items():
        s.set(n, cell)
    return s


def snow_slope(rising, soil):
    c = slope(rising, None, soil)
    top = c.mask(lambda d: d.line(((0, 32), (32, 0)) if rising else ((0, 0), (32, 32)), fill=255, width=12))
    c.put(top & (c.a[:, :, 3] > 0), (228, 238, 252))
    rim = c.mask(lambda d: d.line(((0, 31), (31, 0)) if rising else ((0, 0), (31, 31)), fill=255, width=3))
    c.put(rim & (c.a[:, :, 3] > 0), (250, 252, 255))
    line = c.mask(lambda d: d.line(((0, 31), (31, 0)) if rising else ((0, 0), (31, 31)), fill=255, width=1))
    c.put(line, OUTLINE)
    return c


def ice_cells():
    blue = (130, 190, 236)
    return {0: ice_brick(), 1: snow_cap(ground(None, (110, 160, 210))), 2: ground(None, (110, 160, 210)),
            3: stone((170, 196, 222)), 6: ice_masonry(), 9: ice_brick((90, 140, 210)), 11: ice_brick((70, 110, 170)),
            14: snow_cap(stone((150, 180, 210), 2), depth=4), 19: stone(shade(blue, 1.2), 2),
            40: snow_slope(True, (110, 160, 210)), 41: snow_slope(False, (110, 160, 210))}


def snow_cells():
    soil = (92, 98, 128)
    return {0: snow_cap(brick((150, 90, 90), (200, 196, 210)), depth=3), 1: snow_cap(frozen_soil(soil)),
            2: frozen_soil(soil), 3: stone((140, 150, 176)), 6: stone((112, 118, 146), 4),
            7: snow_cap(frozen_soil(soil), depth=10), 14: snow_cap(stone((120, 130, 150), 2), depth=4),
            40: snow_slope(True, soil), 41: snow_slope(False, soil)}


def coast_cells():
    sand_col, rock = (168, 150, 112), (78, 86, 100)
    return {0: sea_wall(), 1: shore_sand(sand_col), 2: wet_rock(rock), 3: stone((104, 112, 122)),
            6: stone((86, 96, 106), 4), 7: shore_sand((150, 134, 100)), 14: sea_wall((90, 104, 96)),
            40: slope(True, sand_col, rock), 41: slope(False, sand_col, rock)}


# file -> (the stage and what its ground is, the cells painted over the default sheet)
STAGE_SHEETS = {
    "block_ice.png": ("1-6, the ice tower: ice bricks and blocks, snow on the ground", ice_cells),
    "block_snow.png": ("1-7, the snowfield at night: snow over frozen ground, frosted stone", snow_cells),
    "block_coast.png": ("1-8, the stormy cove: wet sand on dark shore rock, weedy sea-wall stone", coast_cells),
}


def build_ice():
    return themed(ice_cells())


def build_snow():
    return themed(snow_cells())


def build_coast():
    return themed(coast_cells())
