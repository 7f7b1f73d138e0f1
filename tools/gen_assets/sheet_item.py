"""item.png: 80 cells of 32x32, 10 per row (coins, stars, power-ups, keys)."""
import math

from pix import OUTLINE, Canvas, Sheet, ramp, shade, circle, polar
from sheet_block import CHAR_COLOURS, KEY_COLOURS

ITEM_CELLS = {
    0: "coin, face", 1: "coin, turning", 2: "coin, edge", 3: "coin, turning back",
    4: "goal star, frame 1", 5: "goal star, frame 2",
    6: "heart mushroom", 7: "big heart", 8: "invincibility star", 9: "1-up mushroom",
    10: "checkpoint flag A, top left", 11: "checkpoint flag A, top right",
    20: "checkpoint flag A, bottom left", 21: "checkpoint flag A, bottom right",
    12: "checkpoint flag B, top left", 13: "checkpoint flag B, top right",
    22: "checkpoint flag B, bottom left", 23: "checkpoint flag B, bottom right",
    14: "heart", 15: "P-switch", 16: "P-switch, pressed", 17: "gem (spare)",
    18: "deadly mushroom", 19: "poison mushroom",
    24: "red coin, face", 25: "red coin, turning", 26: "red coin, edge", 27: "red coin, turning back",
    28: "hollow goal star, frame 1", 29: "hollow goal star, frame 2",
    32: "clock", 33: "permanent item: shield amulet", 34: "permanent item: winged boots",
    35: "stomp item (spiked boot)",
    60: "blue coin, face", 61: "blue coin, turning", 62: "blue coin, edge", 63: "blue coin, turning back",
    64: "gauge refill item (potion)", 65: "gauge refill cell (energy orb)",
    70: "red key", 71: "blue key", 72: "yellow key",
}
for n in range(10):
    ITEM_CELLS[40 + n] = "character change item %d (capsule)" % n
    ITEM_CELLS[50 + n] = "character change cell %d (token)" % n


def coin(col, frame, mark=True):
    c = Canvas(32, 32)
    w = [11, 7, 2, 7][frame]
    lt, base, dk = ramp(col)
    c.part(lambda d: d.ellipse((16 - w, 4, 16 + w, 27), fill=255), col, rim=2)
    if frame == 0:
        c.flat(lambda d: d.ellipse((10, 8, 22, 23), fill=255), dk)
        c.flat(lambda d: d.ellipse((11, 9, 21, 22), fill=255), col)
        if mark:
            c.flat(lambda d: d.rectangle((15, 11, 17, 20), fill=255), shade(col, 1.6))
            c.flat(lambda d: d.rectangle((17, 12, 17, 20), fill=255), dk)
    elif frame in (1, 3):
        c.flat(lambda d: d.rectangle((15, 9, 16, 22), fill=255), shade(col, 1.6) if frame == 1 else dk)
    else:
        c.flat(lambda d: d.rectangle((15, 5, 16, 26), fill=255), shade(col, 1.5))
    return c


def star_shape(d, cx, cy, r1, r2, rot=-math.pi / 2):
    pts = []
    for i in range(10):
        r = r1 if i % 2 == 0 else r2
        pts.append(polar(cx, cy, r, rot + i * math.pi / 5))
    d.polygon(pts, fill=255)


def star(col, frame=0, eyes=True, hollow=False):
    c = Canvas(32, 32)
    rot = -math.pi / 2 + (0.12 if frame else 0)
    m = c.mask(lambda d: star_shape(d, 16, 17, 14, 6, rot))
    if hollow:
        inner = c.mask(lambda d: star_shape(d, 16, 17, 9, 3.5, rot))
        c.part(m & ~inner, col, rim=1)
        c.put(inner, shade(col, 0.5), 110)
        return c
    c.part(m, col, rim=2)
    if eyes:
        c.flat(lambda d: d.rectangle((12, 13, 13, 18), fill=255), OUTLINE)
        c.flat(lambda d: d.rectangle((18, 13, 19, 18), fill=255), OUTLINE)
        c.px(12, 13, (255, 255, 255))
        c.px(18, 13, (255, 255, 255))
    if frame:
        for (x, y) in ((4, 4), (27, 6), (26, 27)):
            c.px(x, y, (255, 255, 230))
            c.px(x + 1, y, (255, 255, 200))
            c.px(x, y + 1, (255, 255, 200))
    return c


def mushroom(cap, spots, face=True, skull=False, heart=False):
    """A bell-capped toadstool with stripes; a skull mark when deadly."""
    c = Canvas(32, 32)
    c.part(lambda d: d.polygon([(12, 16), (20, 16), (22, 29), (10, 29)], fill=255), (235, 225, 200), rim=1)
    c.part(lambda d: d.polygon([(3, 18), (8, 6), (16, 1), (24, 6), (29, 18)], fill=255), cap, rim=2)
    for k, (x0, x1) in enumerate(((8, 11), (15, 17), (21, 24))):
        c.flat(lambda d: d.polygon([(x0, 17), (x1, 17), (x1 - 1 + k, 5 + abs(k - 1) * 2), (x0 + k - 1, 6 + abs(k - 1) * 2)], fill=255), shade(cap, 1.35))
    c.flat(lambda d: d.line((3, 18, 29, 18), fill=255, width=2), shade(cap, 0.6))
    if skull:
        c.pattern(13, 20, [" ### ", "# # #", "#####", " # # "], {"#": OUTLINE})
    elif face:
        c.flat(lambda d: d.rectangle((13, 21, 14, 23), fill=255), OUTLINE)
        c.flat(lambda d: d.rectangle((18, 21, 19, 23), fill=255), OUTLINE)
    return c


def heart_shape(c, cx, cy, r, col, outline=True):
    def f(d):
        d.ellipse((cx - 2 * r, cy - r, cx, cy + r), fill=255)
        d.ellipse((cx, cy - r, cx + 2 * r, cy + r), fill=255)
        d.polygon([(cx - 2 * r + 0.5, cy + 1), (cx + 2 * r - 0.5, cy + 1), (cx, cy + 2.4 * r)], fill=255)
    m = c.part(f, col, outline=outline, rim=max(1, r // 3))
    c.px(cx - r, cy - r // 2, (255, 230, 240))
    return m


def heart_fruit():
    """The heart berry: a heart-shaped fruit with a leaf, walks about."""
    c = Canvas(32, 32)
    heart_shape(c, 16, 15, 6, (240, 70, 100))
    for (x, y) in ((11, 14), (19, 13), (15, 20), (21, 19), (10, 19)):
        c.px(x, y, (255, 220, 120))
    c.part(lambda d: d.line((16, 9, 17, 3), fill=255, width=2), (110, 80, 50), shades=False)
    c.part(lambda d: d.ellipse((17, 1, 27, 7), fill=255), (90, 180, 70), rim=1)
    return c


def one_up():
    """An extra life: a green orb with a face and the letters 1UP."""
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((3, 2, 28, 27), fill=255), (70, 200, 110), rim=2, light=(190, 255, 200))
    c.flat(lambda d: d.ellipse((7, 5, 13, 10), fill=255), (230, 255, 235))
    c.pattern(7, 12, [" #  # # ### ", "##  # # # # ", " #  # # ### ", " #  # # #   ", "### ### #   "], {"#": (255, 255, 255)})
    c.pattern(8, 13, [" #  # # ### ", "##  # # # # ", " #  # # ### ", " #  # # #   ", "### ### #   "], {"#": (30, 90, 50)})
    c.pattern(7, 12, [" #  # # ### ", "##  # # # # ", " #  # # ### ", " #  # # #   ", "### ### #   "], {"#": (255, 255, 255)})
    c.part(lambda d: d.rectangle((10, 27, 13, 30), fill=255), (50, 140, 80), shades=False)
    c.part(lambda d: d.rectangle((18, 27, 21, 30), fill=255), (50, 140, 80), shades=False)
    return c


def power_star():
    """The invincibility star: a many-coloured spinning star, no face."""
    c = Canvas(32, 32)
    m = c.mask(lambda d: star_shape(d, 16, 16, 15, 6))
    c.part(m, (255, 200, 40), rim=2)
    inner = c.mask(lambda d: star_shape(d, 16, 16, 9, 3.6))
    c.put(inner, (255, 120, 200))
    core = c.mask(lambda d: star_shape(d, 16, 16, 5, 2))
    c.put(core, (120, 230, 255))
    for (x, y) in ((3, 3), (28, 5), (27, 27), (4, 27)):
        c.px(x, y, (255, 255, 230))
    return c


def flag(frame, part):
    """Checkpoint flag 2x2; frame 0/1 wave; part (row, col)."""
    big = Canvas(64, 64)
    big.part(lambda d: d.rectangle((8, 4, 11, 60), fill=255), (200, 200, 210), rim=1)
    big.part(lambda d: d.ellipse((5, 0, 14, 8), fill=255), (250, 210, 60))
    big.part(lambda d: d.rectangle((2, 56, 17, 63), fill=255), (120, 90, 60))
    wave = 3 if frame else -3

    def fl(d):
        pts = [(12, 8)]
        for i in range(0, 9):
            x = 12 + i * 5
            pts.append((x, 8 + wave * math.sin(i * 0.8 + frame)))
        for i in range(8, -1, -1):
            x = 12 + i * 5
            pts.append((x, 30 + wave * math.sin(i * 0.8 + frame)))
        d.polygon(pts, fill=255)
    m = big.part(fl, (60, 200, 90), rim=2)
    sc = Canvas(64, 64)
    star_m = sc.mask(lambda d: star_shape(d, 32, 19, 7, 3))
    big.put(star_m & m, (255, 240, 120))
    r, k = part
    out = Canvas(32, 32)
    out.a = big.a[r * 32:(r + 1) * 32, k * 32:(k + 1) * 32].copy()
    return out


def pswitch(pressed):
    c = Canvas(32, 32)
    col = (70, 110, 230)
    if pressed:
        c.part(lambda d: d.rounded_rectangle((3, 24, 28, 31), 2, fill=255), col, rim=1)
        c.part(lambda d: d.rectangle((6, 21, 25, 25), fill=255), shade(col, 1.2))
        return c
    c.part(lambda d: d.rounded_rectangle((3, 24, 28, 31), 2, fill=255), col, rim=1)
    c.part(lambda d: d.rounded_rectangle((6, 6, 25, 25), 5, fill=255), col, rim=2)
    # two arrows chasing each other: the switch swaps coins and bricks
    p = ["  #    ", " ######", "  #    ", "       ", "    #  ", "###### ", "    #  "]
    c.pattern(12, 12, p, {"#": (250, 250, 255)})
    return c


def gem(col):
    c = Canvas(32, 32)
    c.part(lambda d: d.polygon([(16, 4), (27, 13), (16, 28), (5, 13)], fill=255), col, rim=2)
    c.flat(lambda d: d.polygon([(16, 6), (22, 13), (16, 13)], fill=255), shade(col, 1.6))
    return c


def clock():
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((8, 2, 14, 8), fill=255), (230, 80, 60))
    c.part(lambda d: d.ellipse((18, 2, 24, 8), fill=255), (230, 80, 60))
    c.part(lambda d: d.ellipse((4, 5, 27, 28), fill=255), (230, 80, 60), rim=2)
    c.part(lambda d: d.ellipse((8, 9, 23, 24), fill=255), (250, 250, 240), rim=1)
    c.flat(lambda d: d.line((16, 16, 16, 10), fill=255, width=2), OUTLINE)
    c.flat(lambda d: d.line((16, 16, 20, 18), fill=255, width=2), OUTLINE)
    for a in range(12):
        x, y = polar(15.5, 16.5, 6.5, a * math.pi / 6)
        if a % 3 == 0:
            c.px(int(round(x)), int(round(y)), (120, 120, 130))
    return c


def amulet():
    c = Canvas(32, 32)
    c.flat(lambda d: d.arc((8, 1, 23, 16), 180, 360, fill=255, width=2), (230, 200, 80))
    c.part(lambda d: d.polygon([(6, 10), (25, 10), (25, 18), (16, 29), (6, 18)], fill=255), (80, 140, 230), rim=2)
    c.part(lambda d: d.ellipse((12, 12, 19, 19), fill=255), (240, 200, 60))
    return c


def boots(wings=True, spikes=False):
    c = Canvas(32, 32)
    col = (170, 90, 50)
    if wings:
        c.part(lambda d: d.polygon([(18, 8), (30, 2), (29, 10), (31, 14), (21, 16)], fill=255), (245, 245, 255), rim=1)
    c.part(lambda d: d.polygon([(6, 6), (16, 6), (16, 21), (27, 23), (27, 28), (5, 28)], fill=255), col, rim=2)
    c.part(lambda d: d.rectangle((5, 25, 27, 29), fill=255), (90, 60, 40))
    if spikes:
        for x in (7, 13, 19, 25):
            c.part(lambda d: d.polygon([(x - 2, 29), (x + 2, 29), (x, 31)], fill=255), (220, 220, 230), shades=False)
        c.part(lambda d: d.polygon([(13, 1), (16, 7), (10, 7)], fill=255), (220, 220, 230), shades=False)
    return c


def capsule(n):
    c = Canvas(32, 32)
    col = CHAR_COLOURS[n]
    c.part(lambda d: d.rounded_rectangle((4, 6, 27, 27), 10, fill=255), (240, 240, 250), rim=2)
    c.part(lambda d: d.pieslice((4, 6, 27, 27), 0, 180, fill=255), col, rim=2)
    c.flat(lambda d: d.rectangle((5, 16, 26, 17), fill=255), shade(col, 0.5))
    c.flat(lambda d: d.ellipse((9, 9, 14, 13), fill=255), (255, 255, 255))
    digits = ["###", "# #", "# #", "# #", "###"], [" # ", "## ", " # ", " # ", "###"]
    draw_digit(c, n, 15, 19, shade(col, 0.45))
    return c


DIGITS = {
    0: ["###", "# #", "# #", "# #", "###"], 1: [" # ", "## ", " # ", " # ", "###"],
    2: ["###", "  #", "###", "#  ", "###"], 3: ["###", "  #", "###", "  #", "###"],
    4: ["# #", "# #", "###", "  #", "  #"], 5: ["###", "#  ", "###", "  #", "###"],
    6: ["###", "#  ", "###", "# #", "###"], 7: ["###", "  #", " # ", " # ", " # "],
    8: ["###", "# #", "###", "# #", "###"], 9: ["###", "# #", "###", "  #", "###"],
}


def draw_digit(c, n, x, y, col):
    c.pattern(x, y, DIGITS[n % 10], {"#": col})


def token(n):
    c = Canvas(32, 32)
    col = CHAR_COLOURS[n]
    c.part(lambda d: d.ellipse((3, 3, 28, 28), fill=255), (250, 220, 90), rim=2)
    c.part(lambda d: d.ellipse((7, 7, 24, 24), fill=255), col, rim=2)
    c.flat(lambda d: d.ellipse((11, 9, 20, 17), fill=255), shade(col, 1.5))
    c.flat(lambda d: d.rectangle((10, 17, 21, 22), fill=255), shade(col, 1.5))
    draw_digit(c, n, 15, 17, shade(col, 0.4))
    return c


def potion():
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((12, 2, 19, 6), fill=255), (170, 120, 70))
    c.part(lambda d: d.rectangle((13, 6, 18, 11), fill=255), (200, 230, 240))
    c.part(lambda d: d.ellipse((5, 9, 26, 30), fill=255), (200, 230, 240), rim=1)
    c.part(lambda d: d.pieslice((7, 11, 24, 28), -10, 190, fill=255), (60, 200, 120), rim=2)
    c.flat(lambda d: d.ellipse((10, 13, 13, 17), fill=255), (255, 255, 255))
    return c


def energy_orb():
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((4, 4, 27, 27), fill=255), (60, 200, 120), rim=3, light=(200, 255, 220))
    c.flat(lambda d: d.polygon([(17, 7), (11, 17), (16, 17), (14, 25), (21, 14), (16, 14)], fill=255), (255, 250, 160))
    return c


def key(col):
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((3, 6, 16, 19), fill=255), col, rim=2)
    hole = c.mask(lambda d: d.ellipse((7, 10, 12, 15), fill=255))
    c.a[Canvas.dilate(hole)] = (16, 16, 24, 255)
    c.a[hole] = 0
    c.part(lambda d: d.rectangle((15, 11, 29, 14), fill=255), col, rim=1)
    c.part(lambda d: d.rectangle((22, 14, 24, 19), fill=255), col, rim=1)
    c.part(lambda d: d.rectangle((27, 14, 29, 21), fill=255), col, rim=1)
    return c


def build():
    s = Sheet(10, 8, 32)
    gold = (250, 196, 40)
    for f in range(4):
        s.set(f, coin(gold, f))
        s.set(24 + f, coin((230, 60, 60), f))
        s.set(60 + f, coin((70, 130, 240), f))
    s.set(4, star((255, 220, 60), 0, eyes=False))
    s.set(5, star((255, 240, 140), 1, eyes=False))
    s.set(28, star((255, 220, 60), 0, hollow=True))
    s.set(29, star((255, 240, 140), 1, hollow=True))
    s.set(6, heart_fruit())
    big = Canvas(32, 32)
    heart_shape(big, 16, 11, 7, (240, 50, 80))
    s.set(7, big)
    s.set(8, power_star())
    s.set(9, one_up())
    for frame, base in ((0, 10), (1, 12)):
        s.set(base, flag(frame, (0, 0)))
        s.set(base + 1, flag(frame, (0, 1)))
        s.set(base + 10, flag(frame, (1, 0)))
        s.set(base + 11, flag(frame, (1, 1)))
    small = Canvas(32, 32)
    heart_shape(small, 16, 12, 5, (240, 60, 90))
    s.set(14, small)
    s.set(15, pswitch(False))
    s.set(16, pswitch(True))
    s.set(17, gem((80, 220, 200)))
    s.set(18, mushroom((90, 50, 120), [(9, 10, 3), (23, 10, 3), (16, 6, 2)], skull=True))
    s.set(19, mushroom((160, 60, 200), [(9, 10, 2), (22, 9, 3), (16, 14, 2)]))
    s.set(32, clock())
    s.set(33, amulet())
    s.set(34, boots(wings=True))
    s.set(35, boots(wings=False, spikes=True))
    for n in range(10):
        s.set(40 + n, capsule(n))
        s.set(50 + n, token(n))
    s.set(64, potion())
    s.set(65, energy_orb())
    for n in range(3):
        s.set(70 + n, key(KEY_COLOURS[n]))
    return s
