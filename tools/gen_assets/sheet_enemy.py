"""enemy.png (174 cells of 32x32, 6 per row) and enemy2.png (35 cells of 64x64, 5 per row).

All enemies face left (the game mirrors them for the right).
"""
import math

from pix import OUTLINE, Canvas, Sheet, ramp, shade, polar, thick_line, mirror, rotate, scale_cell, offset, flip_v
from sheet_item import star_shape

WHITE = (250, 250, 250)


# --- small building blocks ---------------------------------------------------------
def eyes(c, x, y, angry=True, big=False, dx=4, pupil_left=True):
    r = 3 if big else 2
    for ex in (x, x + dx):
        c.part(lambda d: d.ellipse((ex - r, y - r - 1, ex + r, y + r), fill=255), WHITE, shades=False)
        px = ex - (1 if pupil_left else 0)
        c.flat(lambda d: d.rectangle((px - 1 + (1 if not big else 0), y - 1, px, y + 1), fill=255), OUTLINE)
    if angry:
        c.flat(lambda d: d.line((x - r - 1, y - r - 2, x + 1, y - r), fill=255), OUTLINE)
        c.flat(lambda d: d.line((x + dx + r + 1, y - r - 2, x + dx - 1, y - r), fill=255), OUTLINE)


def feet(c, col, frame, y=31, x0=9, x1=21, w=5):
    a, b = (0, -1) if frame == 0 else (-1, 0)
    c.part(lambda d: d.ellipse((x0 - w // 2 - 1 + a * 2, y - 4 + a, x0 + w // 2 + 1 + a * 2, y + a), fill=255), col, rim=1)
    c.part(lambda d: d.ellipse((x1 - w // 2 - 1 + b * 2, y - 4 + b, x1 + w // 2 + 1 + b * 2, y + b), fill=255), col, rim=1)


def flatten(c, h=0.35):
    out = scale_cell(c, 1.15, h)
    return out


def walker(col, frame, cap=True):
    """An acorn imp: round nut body, a cupule hat with a sprout."""
    c = Canvas(32, 32)
    feet(c, (90, 60, 40), frame)
    c.part(lambda d: d.ellipse((6, 10, 26, 29), fill=255), col, rim=2)
    if cap:
        c.part(lambda d: d.chord((4, 6, 28, 20), 180, 360, fill=255), (120, 80, 50), rim=1)
        for x in range(7, 26, 4):
            c.px(x, 10, (90, 60, 36))
            c.px(x + 2, 8, (150, 105, 70))
        c.part(lambda d: d.line((16, 6, 19, 1), fill=255, width=2), (90, 160, 60), shades=False)
        c.part(lambda d: d.ellipse((18, 0, 24, 4), fill=255), (110, 190, 70), shades=False)
    eyes(c, 11, 19)
    c.flat(lambda d: d.line((11, 25, 16, 25), fill=255), OUTLINE)
    return c


def turtle(col, frame, spiky=False):
    """A beetle: domed wing case, small dark head in front."""
    c = Canvas(32, 32)
    for k, x in enumerate((10, 17, 24)):
        up = ((k + frame) % 2) * 2
        c.part(lambda d: d.line((x, 24, x - 2, 31 - up), fill=255, width=2), (60, 50, 60), shades=False)
    c.part(lambda d: d.ellipse((2, 13, 13, 25), fill=(255)), (70, 60, 80), rim=1)
    c.part(lambda d: d.line((4, 15, 1, 9), fill=255, width=1), OUTLINE, shades=False)
    eyes(c, 6, 18, angry=True, dx=0)
    c.part(lambda d: d.chord((8, 8, 31, 36), 180, 360, fill=255), col, rim=2)
    c.flat(lambda d: d.line((19, 9, 19, 21), fill=255), shade(col, 0.55))
    for (x, y) in ((13, 14), (24, 13), (15, 19), (26, 18)):
        c.flat(lambda d: d.ellipse((x, y, x + 2, y + 2), fill=255), shade(col, 1.5))
    c.part(lambda d: d.rectangle((9, 21, 30, 24), fill=255), shade(col, 0.7), shades=False)
    if spiky:
        for x in (12, 19, 26):
            c.part(lambda d: d.polygon([(x - 3, 12), (x + 3, 12), (x, 3)], fill=255), (240, 240, 250), rim=1)
    return c


def shell(col, spin=0):
    """The shell walker's wing case on its own."""
    c = Canvas(32, 32)
    c.part(lambda d: d.chord((4, 10, 28, 38), 180, 360, fill=255), col, rim=2)
    c.flat(lambda d: d.line((16, 11, 16, 23), fill=255), shade(col, 0.55))
    for (x, y) in ((9, 16), (21, 15), (11, 20), (23, 20)):
        c.flat(lambda d: d.ellipse((x, y, x + 2, y + 2), fill=255), shade(col, 1.5))
    c.part(lambda d: d.rectangle((5, 23, 27, 26), fill=255), shade(col, 0.7), shades=False)
    return c


def caterpillar(col, frame):
    c = Canvas(32, 32)
    for k in range(4):
        x = 22 - k * 6
        y = 15 + ((k + frame) % 2) * 2
        c.part(lambda d: d.ellipse((x, y, x + 9, y + 9), fill=255), col if k % 2 else shade(col, 1.15), rim=1)
    c.part(lambda d: d.ellipse((2, 12, 14, 24), fill=255), shade(col, 1.3), rim=2)
    eyes(c, 5, 17, angry=False, dx=4)
    c.part(lambda d: d.line((5, 12, 3, 7), fill=255, width=1), OUTLINE, shades=False)
    return c


def spiky_blob(col, frame):
    c = Canvas(32, 32)
    feet(c, (60, 60, 70), frame)
    for k in range(7):
        a = math.pi + k * math.pi / 6
        x, y = polar(16, 19, 12, a)
        x2, y2 = polar(16, 19, 17, a)
        c.part(lambda d: d.polygon([polar(16, 19, 10, a - 0.25), polar(16, 19, 10, a + 0.25), (x2, y2)], fill=255), (230, 230, 240), rim=1)
    c.part(lambda d: d.ellipse((5, 9, 27, 29), fill=255), col, rim=2)
    eyes(c, 11, 18)
    return c


def plant_head(col, open_):
    """A snapping trap flower: petals round a toothed mouth."""
    c = Canvas(32, 32)
    for k in range(6):
        a = k * math.pi / 3 + math.pi / 6
        x, y = polar(16, 15, 11, a)
        c.part(lambda d: d.ellipse((x - 5, y - 5, x + 5, y + 5), fill=255), (250, 210, 60), rim=1)
    if open_:
        c.part(lambda d: d.ellipse((5, 4, 27, 26), fill=255), col, rim=2)
        c.flat(lambda d: d.ellipse((9, 9, 23, 21), fill=255), (90, 20, 50))
        for x in range(10, 23, 4):
            c.flat(lambda d: d.polygon([(x, 9), (x + 3, 9), (x + 1.5, 12)], fill=255), WHITE)
            c.flat(lambda d: d.polygon([(x, 21), (x + 3, 21), (x + 1.5, 18)], fill=255), WHITE)
    else:
        c.part(lambda d: d.ellipse((6, 5, 26, 25), fill=255), col, rim=2)
        c.flat(lambda d: d.line((8, 15, 24, 15), fill=255, width=2), (90, 20, 50))
        for x in range(9, 24, 4):
            c.flat(lambda d: d.line((x, 13, x + 1, 17), fill=255), WHITE)
    return c


def stem(col=(60, 160, 70)):
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((13, 0, 18, 31), fill=255), col, rim=1)
    c.part(lambda d: d.ellipse((2, 10, 14, 18), fill=255), col, rim=1)
    c.part(lambda d: d.ellipse((18, 18, 30, 26), fill=255), col, rim=1)
    return c


def frog(col, state):
    """state: stand, rise, fall, crouch."""
    c = Canvas(32, 32)
    if state == "rise":
        c.part(lambda d: d.line((18, 22, 24, 31), fill=255, width=4), shade(col, 0.8), rim=1)
        c.part(lambda d: d.line((12, 22, 8, 31), fill=255, width=4), shade(col, 0.8), rim=1)
        body = (6, 6, 26, 24)
    elif state == "crouch":
        c.part(lambda d: d.ellipse((2, 25, 30, 31), fill=255), shade(col, 0.8), rim=1)
        body = (4, 14, 28, 30)
    elif state == "fall":
        c.part(lambda d: d.line((20, 20, 28, 28), fill=255, width=4), shade(col, 0.8), rim=1)
        c.part(lambda d: d.line((10, 20, 2, 28), fill=255, width=4), shade(col, 0.8), rim=1)
        body = (6, 6, 26, 26)
    else:
        c.part(lambda d: d.ellipse((3, 26, 29, 31), fill=255), shade(col, 0.8), rim=1)
        body = (5, 10, 27, 29)
    c.part(lambda d: d.ellipse(body, fill=255), col, rim=2)
    c.part(lambda d: d.ellipse((body[0] + 3, body[1] + 8, body[2] - 3, body[3] - 1), fill=255), (240, 240, 200), shades=False)
    eyes(c, body[0] + 5, body[1] + 3, angry=False, big=True, dx=9)
    return c


def energy_ball(col, frame, r=7):
    c = Canvas(32, 32)
    rr = r + frame % 2
    c.part(lambda d: d.ellipse((16 - rr, 16 - rr, 16 + rr, 16 + rr), fill=255), col, rim=2, light=shade(col, 1.6))
    c.flat(lambda d: d.ellipse((13, 13, 17, 17), fill=255), (255, 255, 255))
    return c


def flame(col, frame, eyes_=False, small=False):
    c = Canvas(32, 32)
    k = frame % 2
    s = 0.6 if small else 1.0

    def f(d):
        pts = [(16 - 10 * s, 30), (16 - 11 * s, 18), (16 - 5 * s, 12 + k * 2), (16 - 2 * s, 2 + 4 * k), (16 + 4 * s, 10),
               (16 + 8 * s, 5 + 3 * (1 - k)), (16 + 11 * s, 18), (16 + 10 * s, 30)]
        pts = [(x, 31 - (31 - y) * s) for (x, y) in pts]
        d.polygon(pts, fill=255)
    c.part(f, col, light=(255, 230, 100), rim=2)
    c.flat(lambda d: d.ellipse((16 - 6 * s, 31 - 14 * s, 16 + 6 * s, 30), fill=255), (255, 240, 160))
    if eyes_:
        eyes(c, 12, 21, angry=True, dx=6)
    return c


def chain_band():
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((0, 10, 31, 21), fill=255), (150, 90, 200), rim=2, light=(220, 180, 255))
    for x in range(0, 32, 8):
        c.flat(lambda d: d.ellipse((x + 1, 12, x + 7, 19), fill=255), (250, 220, 255))
    return c


def lizard(col, frame, state="walk"):
    c = Canvas(32, 32)
    feet(c, shade(col, 0.7), frame, x0=11, x1=23)
    c.part(lambda d: d.polygon([(22, 20), (31, 14), (30, 22), (24, 26)], fill=255), col, rim=1)
    c.part(lambda d: d.ellipse((8, 14, 27, 29), fill=255), col, rim=2)
    c.part(lambda d: d.ellipse((10, 20, 22, 29), fill=255), (240, 220, 150), shades=False)
    if state == "breath":
        c.part(lambda d: d.ellipse((1, 10, 15, 20), fill=255), col, rim=2)
        c.flat(lambda d: d.pieslice((-2, 12, 10, 22), 120, 240, fill=255), (150, 30, 30))
    else:
        c.part(lambda d: d.ellipse((2, 11, 15, 21), fill=255), col, rim=2)
    eyes(c, 7, 14, angry=True, dx=0)
    for x in (14, 19, 24):
        c.part(lambda d: d.polygon([(x - 2, 15), (x + 2, 15), (x, 10)], fill=255), (250, 200, 60), shades=False)
    return c


def bomber(col):
    c = Canvas(32, 32)
    c.part(lambda d: d.polygon([(18, 12), (30, 8), (30, 18)], fill=255), shade(col, 0.8), rim=1)
    c.part(lambda d: d.ellipse((2, 12, 28, 24), fill=255), col, rim=2)
    c.part(lambda d: d.ellipse((6, 13, 14, 19), fill=255), (160, 220, 250), shades=False)
    c.part(lambda d: d.rectangle((10, 22, 18, 25), fill=255), (80, 80, 90))
    c.part(lambda d: d.ellipse((1, 11, 5, 25), fill=255), (220, 220, 230), shades=False)
    return c


def bomb(frame):
    c = Canvas(32, 32)
    if frame == 0:
        c.part(lambda d: d.ellipse((11, 9, 21, 25), fill=255), (70, 70, 90), rim=2)
        c.part(lambda d: d.polygon([(12, 8), (20, 8), (22, 3), (10, 3)], fill=255), (200, 60, 60), shades=False)
        return c
    r = [0, 11, 15, 15][frame]
    col = [(0,), (250, 200, 60), (250, 120, 40), (180, 170, 160)][frame]
    c.part(lambda d: d.ellipse((16 - r, 16 - r, 16 + r, 16 + r), fill=255), col, rim=3, light=(255, 250, 200))
    if frame < 3:
        c.flat(lambda d: d.ellipse((16 - r // 2, 16 - r // 2, 16 + r // 2, 16 + r // 2), fill=255), (255, 250, 220))
    else:
        for (x, y) in ((9, 10), (20, 12), (14, 21)):
            c.flat(lambda d: d.ellipse((x, y, x + 5, y + 5), fill=255), (120, 110, 100))
    return c


def hopper(col, state):
    c = Canvas(32, 32)
    if state == "crouch":
        body = (5, 15, 27, 31)
    elif state == "air":
        body = (6, 6, 26, 26)
        c.part(lambda d: d.line((12, 24, 8, 31), fill=255, width=3), shade(col, 0.7), rim=1)
        c.part(lambda d: d.line((20, 24, 25, 31), fill=255, width=3), shade(col, 0.7), rim=1)
    else:
        body = (6, 10, 26, 30)
    ear_y = body[1]
    for ex in (10, 18):
        c.part(lambda d: d.ellipse((ex, ear_y - 9, ex + 5, ear_y + 3), fill=255), col, rim=1)
    c.part(lambda d: d.ellipse(body, fill=255), col, rim=2)
    eyes(c, body[0] + 5, body[1] + 7, angry=True, dx=5)
    c.flat(lambda d: d.rectangle((body[0] + 6, body[1] + 12, body[0] + 8, body[1] + 14), fill=255), WHITE)
    return c


def missile(col):
    """A finned rocket with a red nose cone."""
    c = Canvas(32, 32)
    c.part(lambda d: d.polygon([(20, 9), (30, 3), (30, 10)], fill=255), (200, 60, 50), rim=1)
    c.part(lambda d: d.polygon([(20, 23), (30, 29), (30, 22)], fill=255), (200, 60, 50), rim=1)
    c.part(lambda d: d.rounded_rectangle((8, 9, 30, 23), 5, fill=255), col, rim=2)
    c.part(lambda d: d.pieslice((0, 9, 16, 23), 90, 270, fill=255), (220, 60, 50), rim=2)
    c.part(lambda d: d.ellipse((14, 12, 20, 18), fill=255), (160, 220, 250), rim=1)
    c.flat(lambda d: d.rectangle((27, 12, 31, 20), fill=255), (250, 180, 60))
    eyes(c, 17, 15, angry=True, dx=0)
    return c


def ghost(col, frame, shy=False):
    """A wisp: a flame-tipped spirit with a wavy tail."""
    c = Canvas(32, 32)
    k = frame % 2

    def f(d):
        d.ellipse((5, 8, 27, 28), fill=255)
        d.polygon([(7, 14), (11, 1 + k * 2), (15, 10), (19, 0 + (1 - k) * 3), (23, 9), (26, 4 + k * 2), (27, 16)], fill=255)
        d.polygon([(20, 24), (31, 29 - k * 4), (25, 18)], fill=255)
    c.part(f, col, rim=2, light=(255, 255, 255))
    if shy:
        c.pattern(9, 17, ["# ", " #", "# "], {"#": OUTLINE})
        c.pattern(16, 17, [" #", "# ", " #"], {"#": OUTLINE})
    else:
        eyes(c, 11, 18, angry=True, dx=6)
        c.flat(lambda d: d.arc((10, 20, 20, 26), 20, 160, fill=255), OUTLINE)
    return c


def bat(col, frame):
    c = Canvas(32, 32)
    wing = -6 if frame == 0 else 6
    for s in (-1, 1):
        c.part(lambda d: d.polygon([(16, 15), (16 + s * 15, 13 + wing), (16 + s * 11, 19), (16 + s * 7, 17)], fill=255), shade(col, 0.85), rim=1)
    c.part(lambda d: d.ellipse((9, 10, 23, 25), fill=255), col, rim=2)
    for ex in (11, 18):
        c.part(lambda d: d.polygon([(ex, 11), (ex + 3, 11), (ex + 1, 6)], fill=255), col, shades=False)
    eyes(c, 13, 16, angry=True, dx=5)
    return c


def bruiser(col, state):
    """A boxer-like walker: stand, walk0, walk1, down, punch."""
    c = Canvas(32, 32)
    frame = 1 if state == "walk1" else 0
    if state == "down":
        c.part(lambda d: d.ellipse((3, 20, 29, 31), fill=255), col, rim=2)
        eyes(c, 9, 25, angry=False, dx=6)
        c.pattern(8, 24, ["# #", " # ", "# #"], {"#": OUTLINE})
        return c
    feet(c, (80, 60, 50), frame)
    c.part(lambda d: d.rounded_rectangle((6, 8, 25, 28), 6, fill=255), col, rim=2)
    c.part(lambda d: d.rectangle((6, 22, 25, 26), fill=255), (60, 60, 160), shades=False)
    eyes(c, 10, 14, angry=True, dx=6)
    if state == "punch":
        c.part(lambda d: thick_line(d, [(10, 18), (0, 17)], 4), col, rim=1)
    else:
        c.part(lambda d: d.ellipse((2, 14, 10, 22), fill=255), (230, 50, 50), rim=1)
        c.part(lambda d: d.ellipse((22, 15, 30, 23), fill=255), (230, 50, 50), rim=1)
    return c


def glove(col=(230, 50, 50)):
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((22, 14, 31, 21), fill=255), (250, 240, 230), rim=1)
    c.part(lambda d: d.rounded_rectangle((6, 9, 24, 25), 6, fill=255), col, rim=2)
    for k in range(3):
        c.flat(lambda d: d.line((31, 10 + k * 6, 27, 10 + k * 6), fill=255), (255, 255, 255), alpha=160)
    return c


def knight(col, frame, flat_=False):
    c = Canvas(32, 32)
    feet(c, (70, 70, 80), frame, x0=12, x1=21)
    c.part(lambda d: d.rounded_rectangle((9, 9, 24, 27), 4, fill=255), col, rim=2)
    c.part(lambda d: d.rectangle((9, 13, 16, 16), fill=255), (40, 40, 60), shades=False)
    c.part(lambda d: d.polygon([(16, 9), (20, 2), (22, 9)], fill=255), (220, 60, 60), shades=False)
    c.part(lambda d: d.rectangle((2, 19, 14, 21), fill=255), (200, 200, 210), rim=1)
    c.part(lambda d: d.polygon([(0, 20), (4, 17), (4, 23)], fill=255), (230, 230, 240), shades=False)
    return c


def lance():
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((8, 18, 31, 21), fill=255), (200, 160, 90), rim=1)
    c.part(lambda d: d.polygon([(0, 19.5), (12, 15), (12, 24)], fill=255), (230, 230, 240), rim=1)
    return c


def rock(col=(150, 130, 110), frame=0):
    c = Canvas(32, 32)
    c.part(lambda d: d.polygon([(6, 20), (9, 9), (19, 6), (27, 13), (26, 24), (14, 27)], fill=255), col, rim=2)
    c.flat(lambda d: d.line((12, 14, 18, 18), fill=255), shade(col, 0.6))
    return rotate(c, frame * 90) if frame else c


def turret(col):
    c = Canvas(32, 32)
    c.part(lambda d: d.rectangle((0, 12, 16, 20), fill=255), (80, 80, 90), rim=1)
    c.part(lambda d: d.pieslice((6, 6, 28, 34), 180, 360, fill=255), col, rim=2)
    c.part(lambda d: d.rectangle((4, 22, 29, 31), fill=255), shade(col, 0.8), rim=2)
    eyes(c, 14, 15, angry=True, dx=6)
    return c


def hammer(frame):
    c = Canvas(32, 32)
    h = Canvas(32, 32)
    h.part(lambda d: d.rectangle((14, 12, 17, 28), fill=255), (180, 120, 60), rim=1)
    h.part(lambda d: d.rectangle((8, 5, 23, 13), fill=255), (170, 170, 185), rim=2)
    return rotate(h, frame * 90 + 45)


def thrower(col, state):
    """A mole miner in a hard hat."""
    c = Canvas(32, 32)
    fur = (140, 100, 80)
    air = state in ("rise", "fall")
    if not air:
        feet(c, (90, 60, 50), 0, x0=12, x1=22)
    else:
        c.part(lambda d: d.line((14, 24, 10 if state == "rise" else 12, 31), fill=255, width=3), (90, 60, 50), rim=1)
        c.part(lambda d: d.line((20, 24, 24 if state == "rise" else 22, 31), fill=255, width=3), (90, 60, 50), rim=1)
    c.part(lambda d: d.ellipse((8, 8, 28, 29), fill=255), fur, rim=2)
    c.part(lambda d: d.ellipse((10, 16, 22, 28), fill=255), (220, 190, 160), shades=False)
    c.part(lambda d: d.chord((7, 2, 27, 18), 180, 360, fill=255), col, rim=2)
    c.part(lambda d: d.rectangle((4, 9, 20, 11), fill=255), shade(col, 0.8), shades=False)
    c.part(lambda d: d.ellipse((5, 14, 11, 19), fill=255), (240, 150, 170), shades=False)
    eyes(c, 12, 14, angry=True, dx=5)
    if state == "throw":
        c.part(lambda d: thick_line(d, [(16, 18), (13, 4)], 3), fur, rim=1)
        c.part(lambda d: d.rectangle((9, 0, 17, 4), fill=255), (170, 170, 185), rim=1)
    else:
        c.part(lambda d: thick_line(d, [(12, 20), (5, 23)], 3), fur, rim=1)
    return c


def wheel(col, frame=0):
    c = Canvas(32, 32)
    for k in range(8):
        a = k * math.pi / 4 + frame * 0.4
        c.part(lambda d: d.polygon([polar(16, 17, 10, a - 0.3), polar(16, 17, 10, a + 0.3), polar(16, 17, 15, a)], fill=255), (230, 230, 240), rim=1)
    c.part(lambda d: d.ellipse((5, 6, 27, 28), fill=255), col, rim=2)
    eyes(c, 11, 15, angry=True, dx=6)
    return c


def cannon_pod(col):
    c = Canvas(32, 32)
    for k in range(8):
        a = k * math.pi / 4
        x, y = polar(16, 17, 12, a)
        c.part(lambda d: d.ellipse((x - 3, y - 3, x + 3, y + 3), fill=255), shade(col, 0.7), rim=1)
    c.part(lambda d: d.ellipse((6, 7, 26, 27), fill=255), col, rim=2)
    c.part(lambda d: d.ellipse((11, 12, 21, 22), fill=255), (250, 240, 200), rim=1)
    c.flat(lambda d: d.ellipse((14, 15, 18, 19), fill=255), OUTLINE)
    return c


def bubble(frame):
    c = Canvas(32, 32)
    r = 10 + frame
    c.part(lambda d: d.ellipse((16 - r, 16 - r, 16 + r, 16 + r), fill=255), (160, 210, 250), rim=1, light=(240, 250, 255))
    c.flat(lambda d: d.ellipse((16 - r + 3, 16 - r + 3, 16 - r + 8, 16 - r + 7), fill=255), (255, 255, 255))
    c.a[:, :, 3] = (c.a[:, :, 3].astype(int) * 220 // 255).astype("uint8")
    return c


def vacuum(col, sucking):
    c = Canvas(32, 32)
    c.part(lambda d: d.rounded_rectangle((8, 6, 29, 30), 4, fill=255), col, rim=2)
    mouth = (0, 10, 12, 26) if sucking else (3, 12, 12, 24)
    c.part(lambda d: d.ellipse(mouth, fill=255), shade(col, 0.7), rim=1)
    c.flat(lambda d: d.ellipse((mouth[0] + 3, mouth[1] + 3, mouth[2] - 2, mouth[3] - 3), fill=255), (40, 30, 50))
    eyes(c, 16, 13, angry=sucking, dx=6)
    if sucking:
        for k in range(3):
            c.flat(lambda d: d.arc((-10 + k * 4, 6, 6 + k * 4, 30), 300, 60, fill=255), (220, 240, 255), alpha=170)
    return c


def eyeball(col):
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((4, 4, 27, 27), fill=255), WHITE, rim=2)
    c.part(lambda d: d.ellipse((6, 10, 17, 21), fill=255), col, rim=1)
    c.flat(lambda d: d.ellipse((8, 13, 13, 18), fill=255), OUTLINE)
    for (a, b) in ((22, 8), (24, 20)):
        c.flat(lambda d: d.line((a, b, a - 4, b + 3), fill=255), (220, 80, 80))
    return c


def fish(col, frame):
    c = Canvas(32, 32)
    t = -3 if frame else 3
    c.part(lambda d: d.polygon([(22, 16), (31, 8 + t), (31, 24 + t)], fill=255), shade(col, 0.8), rim=1)
    c.part(lambda d: d.ellipse((2, 8, 26, 25), fill=255), col, rim=2)
    c.part(lambda d: d.polygon([(10, 9), (18, 2), (20, 10)], fill=255), shade(col, 0.8), shades=False)
    eyes(c, 8, 14, angry=True, dx=0)
    c.flat(lambda d: d.line((3, 20, 8, 19), fill=255), OUTLINE)
    return c


def cloud(col=(240, 244, 255), face=True):
    c = Canvas(32, 32)
    m = c.mask(lambda d: [d.ellipse((x - r, y - r, x + r, y + r), fill=255) for (x, y, r) in ((9, 14, 7), (20, 12, 8), (16, 19, 9), (26, 19, 5))])
    c.part(m, col, rim=2, dark=(190, 200, 230))
    if face:
        c.flat(lambda d: d.rectangle((12, 15, 13, 18), fill=255), OUTLINE)
        c.flat(lambda d: d.rectangle((18, 15, 19, 18), fill=255), OUTLINE)
        c.flat(lambda d: d.arc((12, 17, 20, 23), 20, 160, fill=255), OUTLINE)
    return c


def rider(col, throwing):
    """A goggled imp that rides a cloud."""
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((7, 8, 25, 28), fill=255), col, rim=2)
    for x in (9, 21):
        c.part(lambda d: d.polygon([(x - 2, 10), (x + 2, 10), (x, 3)], fill=255), col, shades=False)
    c.part(lambda d: d.rectangle((7, 13, 25, 15), fill=255), (90, 70, 50), shades=False)
    for x in (10, 17):
        c.part(lambda d: d.ellipse((x, 11, x + 6, 17), fill=255), (180, 230, 250), rim=1)
        c.flat(lambda d: d.rectangle((x + 2, 13, x + 3, 15), fill=255), OUTLINE)
    c.flat(lambda d: d.arc((11, 18, 21, 25), 20, 160, fill=255), OUTLINE)
    if throwing:
        c.part(lambda d: thick_line(d, [(20, 20), (23, 4)], 3), col, rim=1)
        c.part(lambda d: d.ellipse((19, 0, 27, 7), fill=255), (240, 80, 80), rim=1)
    return c


def star_shot(frame, col=(255, 220, 60)):
    c = Canvas(32, 32)
    c.part(lambda d: star_shape(d, 16, 16, 12, 5, -math.pi / 2 + frame * 0.31), col, rim=2)
    return c


def urchin(col, frame):
    c = Canvas(32, 32)
    for k in range(8):
        a = k * math.pi / 4 + frame * 0.2
        c.part(lambda d: d.polygon([polar(16, 16, 8, a - 0.35), polar(16, 16, 8, a + 0.35), polar(16, 16, 15, a)], fill=255), shade(col, 1.2), rim=1)
    c.part(lambda d: d.ellipse((6, 6, 26, 26), fill=255), col, rim=2)
    eyes(c, 11, 15, angry=True, dx=6)
    return c


def dish(col, flat_=False):
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((1, 14, 31, 24), fill=255), col, rim=2)
    c.part(lambda d: d.chord((8, 6, 24, 22), 180, 360, fill=255), (170, 230, 250), rim=1)
    eyes(c, 13, 12, angry=True, dx=5)
    for x in (6, 16, 26):
        c.flat(lambda d: d.ellipse((x - 1, 18, x + 1, 20), fill=255), (255, 240, 120))
    return c


def aura_walker(col, frame, aura=False):
    c = Canvas(32, 32)
    if aura:
        c.part(lambda d: d.ellipse((0, 6, 31, 31), fill=255), (200, 120, 250), outline=False, alpha=130)
    feet(c, shade(col, 0.6), frame)
    c.part(lambda d: d.rounded_rectangle((6, 14, 26, 29), 5, fill=255), col, rim=2)
    c.part(lambda d: d.ellipse((12, 8, 20, 16), fill=255), (250, 220, 90), rim=1)
    eyes(c, 10, 20, angry=True, dx=7)
    return c


def lobber(col, state):
    c = Canvas(32, 32)
    frame = 1 if state == "walk1" else 0
    feet(c, (80, 60, 50), frame)
    c.part(lambda d: d.ellipse((6, 10, 26, 29), fill=255), col, rim=2)
    eyes(c, 10, 17, angry=True, dx=6)
    if state == "throw":
        c.part(lambda d: thick_line(d, [(16, 14), (14, 2)], 3), col, rim=1)
        c.part(lambda d: d.ellipse((10, 0, 18, 7), fill=255), (120, 200, 80), rim=1)
    else:
        c.part(lambda d: thick_line(d, [(12, 20), (5, 23)], 3), col, rim=1)
    return c


def mortar(col):
    c = Canvas(32, 32)
    c.part(lambda d: d.polygon([(6, 14), (14, 2), (22, 8), (16, 18)], fill=255), (70, 70, 80), rim=1)
    c.part(lambda d: d.rounded_rectangle((4, 14, 28, 31), 5, fill=255), col, rim=2)
    eyes(c, 10, 21, angry=True, dx=7)
    return c


def seed(col, frame):
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((9, 9, 23, 23), fill=255), col, rim=2)
    c.flat(lambda d: d.line((16, 9, 16 + (frame - 1.5) * 2, 4), fill=255, width=2), (80, 150, 60))
    return c


def spinner(col, frame):
    c = Canvas(32, 32)
    for k in range(3):
        a = k * 2.09 + frame * 0.5
        c.part(lambda d: d.polygon([(16, 16), polar(16, 16, 15, a - 0.35), polar(16, 16, 15, a + 0.35)], fill=255), col, rim=1)
    c.part(lambda d: d.ellipse((11, 11, 21, 21), fill=255), (250, 250, 250), rim=1)
    return c


def leaper(col, state):
    c = Canvas(32, 32)
    if state == "ground":
        body = (5, 12, 27, 30)
    elif state == "up":
        body = (7, 4, 25, 26)
    else:
        body = (5, 8, 27, 28)
    c.part(lambda d: d.polygon([(body[2] - 4, body[1] + 6), (31, body[1] + 1), (30, body[1] + 12)], fill=255), shade(col, 0.8), rim=1)
    c.part(lambda d: d.ellipse(body, fill=255), col, rim=2)
    eyes(c, body[0] + 4, body[1] + 7, angry=True, dx=6)
    c.part(lambda d: d.polygon([(body[0] + 1, body[1] + 12), (body[0] - 4, body[1] + 14), (body[0] + 3, body[1] + 15)], fill=255), (250, 200, 60), shades=False)
    return c


def bird(col, state):
    c = Canvas(32, 32)
    if state == "perch":
        c.part(lambda d: d.ellipse((7, 8, 25, 30), fill=255), col, rim=2)
        c.part(lambda d: d.ellipse((15, 14, 27, 28), fill=255), shade(col, 0.8), rim=1)
    else:
        up = state == "fly1"
        c.part(lambda d: d.polygon([(14, 16), (28, 4 if up else 28), (24, 18)], fill=255), shade(col, 0.85), rim=1)
        c.part(lambda d: d.ellipse((5, 10, 25, 24), fill=255), col, rim=2)
    c.part(lambda d: d.polygon([(7, 15), (0, 18), (7, 20)], fill=255), (250, 180, 40), shades=False)
    eyes(c, 10, 14, angry=True, dx=0)
    return c


def ambusher(col, state):
    c = Canvas(32, 32)
    open_ = state in ("b", "charge")
    c.part(lambda d: d.ellipse((2, 10, 30, 30), fill=255), col, rim=2)
    if open_:
        c.flat(lambda d: d.pieslice((2, 14, 18, 30), 120, 240, fill=255), (140, 30, 40))
    eyes(c, 10, 16, angry=True, dx=7)
    if state == "charge":
        for k in range(3):
            c.flat(lambda d: d.line((31, 14 + k * 5, 24, 14 + k * 5), fill=255), WHITE, alpha=170)
    return c


def pounder(col, frame, pound=False):
    c = Canvas(32, 32)
    feet(c, (80, 70, 60), frame, x0=9, x1=22, w=7)
    c.part(lambda d: d.rounded_rectangle((4, 8 if not pound else 12, 28, 29), 4, fill=255), col, rim=2)
    eyes(c, 10, 16 if not pound else 20, angry=True, dx=7)
    c.part(lambda d: d.rectangle((4, 8 if not pound else 12, 28, 11 if not pound else 15), fill=255), shade(col, 0.7), shades=False)
    return c


def darter(col):
    c = Canvas(32, 32)
    c.part(lambda d: d.polygon([(0, 16), (12, 9), (30, 11), (30, 21), (12, 23)], fill=255), col, rim=2)
    c.part(lambda d: d.polygon([(20, 11), (28, 4), (30, 11)], fill=255), shade(col, 0.7), shades=False)
    eyes(c, 10, 15, angry=True, dx=0)
    return c


ENEMY_CELLS = {}


def build():
    s = Sheet(6, 29, 32)
    E = ENEMY_CELLS

    def put(n, cell, what):
        s.set(n, cell)
        E[n] = what

    brown, green, red, purple = (180, 110, 60), (70, 170, 70), (220, 60, 50), (150, 80, 190)
    put(0, walker((200, 150, 80), 0), "walker, walk 1 (kind 1; also the plain egg)")
    put(1, walker((200, 150, 80), 1), "walker, walk 2")
    put(2, flatten(walker((200, 150, 80), 0)), "walker, flattened")
    put(3, turtle((60, 170, 170), 0), "ledge walker, walk 1 (2)")
    put(4, turtle((60, 170, 170), 1), "ledge walker, walk 2")
    put(5, flatten(turtle((60, 170, 170), 0), 0.45), "ledge walker, flattened")
    put(6, caterpillar((120, 200, 60), 0), "crawler 1 (3)")
    put(7, caterpillar((120, 200, 60), 1), "crawler 2")
    put(8, flatten(caterpillar((120, 200, 60), 0), 0.5), "crawler, flattened")
    put(9, spiky_blob((110, 110, 200), 0), "spiked walker 1 (4)")
    put(10, spiky_blob((110, 110, 200), 1), "spiked walker 2")
    put(11, walker((120, 90, 200), 0), "spare walker")
    put(12, walker((120, 90, 200), 1), "spare walker 2")
    put(13, energy_ball((250, 150, 60), 0), "spare shot")
    put(14, energy_ball((250, 150, 60), 1), "spare shot 2")
    put(15, plant_head((60, 110, 220), False), "pipe plant head, shut (7)")
    put(16, plant_head((60, 110, 220), True), "pipe plant head, open")
    put(17, stem(), "pipe plant stem")
    put(18, frog((80, 160, 220), "stand"), "jump shooter standing (5)")
    put(19, frog((80, 160, 220), "rise"), "jump shooter rising")
    put(20, frog((80, 160, 220), "fall"), "jump shooter falling")
    put(21, flatten(frog((80, 160, 220), "stand")), "jump shooter flattened")
    put(22, energy_ball((250, 90, 200), 0), "aimed shot 1")
    put(23, energy_ball((250, 90, 200), 1), "aimed shot 2")
    put(24, flame((250, 110, 30), 0, eyes_=True), "flame patrol (9)")
    put(25, flatten(flame((250, 110, 30), 0, eyes_=True), 0.4), "flame patrol flattened")
    put(26, flip_v(flame((250, 110, 30), 0, small=True)), "falling flame")
    put(27, flame((250, 110, 30), 1, small=True), "falling flame, landed")
    put(28, energy_ball((120, 220, 120), 0), "spare shot 3")
    put(29, chain_band(), "tether band (shot 14)")
    put(30, lizard(red, 0), "fire breather walk 1 (6)")
    put(31, lizard(red, 1), "fire breather walk 2")
    put(32, lizard(red, 0, "breath"), "fire breather breathing")
    put(33, flatten(lizard(red, 0)), "fire breather flattened")
    put(34, flame((250, 130, 40), 0, small=False), "flame piece 1")
    put(35, flame((250, 160, 40), 1, small=False), "flame piece 2")
    put(36, bomber((200, 200, 80)), "bomber (8)")
    put(37, flatten(bomber((200, 200, 80)), 0.5), "bomber flattened")
    for k in range(4):
        put(38 + k, bomb(k), ["bomb falling", "bomb exploding 1", "bomb exploding 2", "bomb exploding 3"][k])
    pink = (240, 140, 180)
    put(42, hopper(pink, "ground"), "hopper on the ground (12)")
    put(43, hopper(pink, "air"), "hopper in the air")
    put(44, hopper(pink, "crouch"), "hopper crouching")
    put(45, flatten(hopper(pink, "ground")), "hopper flattened")
    put(46, missile((180, 185, 200)), "missile (13)")
    put(47, flatten(missile((180, 185, 200)), 0.5), "missile flattened")
    put(48, ghost((170, 220, 255), 0, shy=True), "chaser resting (10)")
    put(49, ghost((170, 220, 255), 1), "chaser chasing")
    put(50, flatten(ghost((170, 220, 255), 0)), "chaser flattened")
    put(51, bat((120, 80, 160), 0), "sine flier 1 (16, 17)")
    put(52, bat((120, 80, 160), 1), "sine flier 2")
    put(53, flatten(bat((120, 80, 160), 0)), "sine flier flattened")
    boxer = (240, 180, 120)
    put(54, bruiser(boxer, "stand"), "puncher standing (11)")
    put(55, bruiser(boxer, "walk0"), "puncher walk 1")
    put(56, bruiser(boxer, "walk1"), "puncher walk 2")
    put(57, bruiser(boxer, "down"), "puncher defeated")
    put(58, glove(), "puncher fist")
    put(59, bruiser(boxer, "punch"), "puncher punching")
    put(60, knight((170, 170, 190), 0), "lunger 1 (28)")
    put(61, knight((170, 170, 190), 1), "lunger 2")
    put(62, flatten(knight((170, 170, 190), 0)), "lunger flattened")
    put(63, lance(), "lunger lance (front cell)")
    put(64, knight((170, 170, 190), 0), "lunger lunging body")
    put(65, rock(), "boss lobbed rock (boss shot 1001)")
    put(66, turret((200, 80, 80)), "turret (15)")
    put(67, flatten(turret((200, 80, 80))), "turret flattened")
    put(68, energy_ball((250, 220, 60), 0, r=6), "horizontal shot 1")
    put(69, energy_ball((250, 220, 60), 1, r=6), "horizontal shot 2")
    put(70, hammer(0), "hammer 1")
    put(71, hammer(1), "hammer 2")
    put(72, thrower((250, 200, 40), "stand"), "hammer thrower (18)")
    put(73, thrower((250, 200, 40), "throw"), "hammer thrower throwing")
    put(74, thrower((250, 200, 40), "rise"), "hammer thrower rising")
    put(75, thrower((250, 200, 40), "fall"), "hammer thrower falling")
    put(76, flatten(thrower((250, 200, 40), "stand")), "hammer thrower flattened")
    put(77, spinner((250, 100, 200), 0), "boss spiral shot")
    put(78, wheel((120, 120, 130)), "roller (20)")
    put(79, cannon_pod((200, 120, 60)), "radial shooter (21)")
    put(80, bubble(0), "bubble 1")
    put(81, bubble(1), "bubble 2")
    put(82, turtle((170, 70, 180), 0, spiky=True), "spiny walker 1 (27; also the spiny egg)")
    put(83, turtle((170, 70, 180), 1, spiky=True), "spiny walker 2")
    put(84, vacuum((120, 160, 200), False), "suction idle (22)")
    put(85, vacuum((120, 160, 200), True), "suction sucking")
    put(86, eyeball((200, 50, 60)), "charged shot eye")
    put(87, energy_ball((250, 60, 80), 1, r=9), "charged shot")
    put(88, fish((240, 120, 60), 0), "swimmer (24)")
    put(89, fish((240, 120, 60), 1), "swimmer chasing")
    orange = (250, 150, 50)
    put(90, hopper(orange, "ground"), "facing hopper ground (23)")
    put(91, hopper(orange, "air"), "facing hopper air")
    put(92, hopper(orange, "crouch"), "facing hopper crouching")
    put(93, flatten(hopper(orange, "ground")), "facing hopper flattened")
    put(94, rider((150, 90, 200), False), "cloud rider (25, 26)")
    put(95, rider((150, 90, 200), True), "cloud rider throwing")
    for k in range(4):
        put(96 + k, star_shot(k), "boss star shot %d" % (k + 1))
    put(100, cloud(), "rider's cloud")
    put(101, flatten(cloud(), 0.5), "cloud rider flattened")
    put(102, urchin((200, 60, 160), 0), "wall crawler 1 (29, 48)")
    put(103, urchin((200, 60, 160), 1), "wall crawler 2")
    put(104, dish((150, 150, 170)), "sway shooter (30)")
    put(105, flatten(dish((150, 150, 170)), 0.5), "sway shooter flattened")
    put(106, energy_ball((120, 240, 200), 0, r=6), "radial shot 1")
    put(107, energy_ball((120, 240, 200), 1, r=6), "radial shot 2")
    put(108, aura_walker(purple, 0), "aura walker 1 (31)")
    put(109, aura_walker(purple, 1), "aura walker 2")
    put(110, aura_walker(purple, 0, aura=True), "aura walker, aura up")
    put(111, flatten(aura_walker(purple, 0)), "aura walker flattened")
    put(112, energy_ball((160, 120, 255), 0, r=8), "boss orbit shot 1")
    put(113, energy_ball((200, 160, 255), 1, r=8), "boss orbit shot 2")
    lob = (120, 110, 200)
    put(114, lobber(lob, "throw"), "lobber throwing (36)")
    put(115, lobber(lob, "walk0"), "lobber pacing 1")
    put(116, lobber(lob, "walk1"), "lobber pacing 2")
    put(117, flatten(lobber(lob, "walk0")), "lobber flattened")
    put(118, seed((120, 200, 80), 0), "lob shot 1")
    put(119, seed((120, 200, 80), 3), "lob shot 2")
    put(120, mortar((110, 130, 90)), "mortar (35)")
    put(121, flatten(mortar((110, 130, 90))), "mortar flattened")
    for k in range(4):
        put(122 + k, rock((90, 90, 100), k), "mortar shell %d" % (k + 1))
    put(126, urchin((250, 200, 60), 0), "bouncer 1 (34)")
    put(127, urchin((250, 230, 100), 1), "bouncer 2")
    for k in range(4):
        put(128 + k, rotate(wheel((200, 60, 60), k), -k * 22), "dasher %d (37)" % (k + 1))
    put(132, lobber((220, 90, 40), "throw"), "fire ring caster (38)")
    put(133, flatten(lobber((220, 90, 40), "walk0")), "fire ring caster flattened")
    for k in range(4):
        put(134 + k, flame((250, 110, 30), k, small=False) if k % 2 == 0 else energy_ball((250, 150, 40), k, r=9),
            "orbiting fire %d" % (k + 1))
    put(138, turtle((230, 140, 50), 0), "shell walker 1 (39)")
    put(139, turtle((230, 140, 50), 1), "shell walker 2")
    put(140, shell((230, 140, 50)), "shell walker's shell")
    put(141, urchin((120, 120, 130), 0), "spiked sine flier 1 (41, 42)")
    put(142, urchin((120, 120, 130), 1), "spiked sine flier 2")
    put(143, flatten(cannon_pod((90, 160, 200))), "aimed burst flattened")
    put(144, leaper((90, 200, 120), "ground"), "leaper ground (43)")
    put(145, leaper((90, 200, 120), "up"), "leaper rising")
    put(146, leaper((90, 200, 120), "down"), "leaper falling")
    put(147, flatten(leaper((90, 200, 120), "ground")), "leaper flattened")
    put(148, cannon_pod((90, 160, 200)), "aimed burst 1 (47)")
    put(149, offset(cannon_pod((110, 180, 220)), 0, 1), "aimed burst 2")
    put(150, bird((70, 70, 90), "perch"), "swooper perched (44)")
    put(151, bird((70, 70, 90), "fly1"), "swooper flying 1")
    put(152, bird((70, 70, 90), "fly2"), "swooper flying 2")
    put(153, flatten(bird((70, 70, 90), "perch")), "swooper flattened")
    put(154, energy_ball((250, 250, 120), 0, r=7), "straight shot 1")
    put(155, energy_ball((250, 200, 80), 1, r=7), "straight shot 2")
    put(156, ambusher((150, 110, 80), "a"), "ambusher 1 (45)")
    put(157, ambusher((150, 110, 80), "b"), "ambusher 2")
    put(158, ambusher((150, 110, 80), "charge"), "ambusher charging")
    put(159, flatten(ambusher((150, 110, 80), "a")), "ambusher flattened")
    put(160, plant_head((240, 140, 40), False), "shooting pipe plant head 1 (50)")
    put(161, plant_head((240, 140, 40), True), "shooting pipe plant head 2")
    put(162, pounder((130, 130, 150), 0), "ground pounder walk 1 (46)")
    put(163, pounder((130, 130, 150), 1), "ground pounder walk 2")
    put(164, pounder((130, 130, 150), 0, pound=True), "ground pounder pounding (spare)")
    put(165, flatten(pounder((130, 130, 150), 0)), "ground pounder flattened")
    put(166, stem((200, 150, 60)), "shooting pipe plant stem")
    put(167, spinner((250, 250, 250), 1), "spinning shot")
    put(168, leaper((240, 90, 90), "ground"), "quick hopper ground (51)")
    put(169, leaper((240, 90, 90), "up"), "quick hopper rising")
    put(170, leaper((240, 90, 90), "down"), "quick hopper falling")
    put(171, flatten(leaper((240, 90, 90), "ground")), "quick hopper flattened")
    put(172, darter((90, 150, 220)), "vertical darter (52)")
    put(173, flatten(darter((90, 150, 220)), 0.5), "vertical darter flattened")
    return s


# --- the 64-pixel sheet ----------------------------------------------------------------
def up2(cell):
    """A 32-px drawing blown up to 64 px (blocky) with a fresh outline pass."""
    from PIL import Image
    import numpy as np
    im = Image.fromarray(cell.a, "RGBA").resize((64, 64), Image.NEAREST)
    c = Canvas(64, 64)
    c.a = np.array(im)
    return c


def big_boxer(state):
    c = Canvas(64, 64)
    col = (200, 120, 90)
    if state == "down":
        c.part(lambda d: d.ellipse((6, 40, 58, 63), fill=255), col, rim=3)
        c.pattern(20, 48, ["#   #", " # # ", "  #  ", " # # ", "#   #"], {"#": OUTLINE})
        return c
    step = 3 if state == "walk1" else 0
    for x in (18 + step, 40 - step):
        c.part(lambda d: d.rounded_rectangle((x - 7, 54, x + 7, 63), 3, fill=255), (90, 70, 60), rim=2)
    c.part(lambda d: d.rounded_rectangle((14, 8, 50, 56), 10, fill=255), col, rim=3)
    c.part(lambda d: d.rectangle((14, 44, 50, 52), fill=255), (60, 60, 170), shades=False)
    eyes(c, 22, 22, angry=True, big=True, dx=12)
    c.part(lambda d: d.rectangle((22, 32, 36, 35), fill=255), (150, 40, 40), shades=False)
    if state == "charge":
        c.part(lambda d: thick_line(d, [(20, 38), (0, 38)], 8), col, rim=2)
    else:
        c.part(lambda d: d.ellipse((2, 26, 20, 44), fill=255), (230, 50, 50), rim=2)
        c.part(lambda d: d.ellipse((44, 28, 62, 46), fill=255), (230, 50, 50), rim=2)
    return c


def big_glove():
    c = Canvas(64, 64)
    c.part(lambda d: d.rectangle((44, 32, 63, 46), fill=255), (250, 240, 230), rim=2)
    c.part(lambda d: d.rounded_rectangle((8, 24, 48, 54), 12, fill=255), (230, 50, 50), rim=3)
    for k in range(4):
        c.flat(lambda d: d.line((63, 24 + k * 8, 52, 24 + k * 8), fill=255, width=2), WHITE, alpha=150)
    return c


def wind_man(state):
    c = Canvas(64, 64)
    col = (90, 170, 200)
    if state == "flat":
        c.part(lambda d: d.ellipse((8, 44, 56, 63), fill=255), col, rim=3)
        return c
    c.part(lambda d: d.polygon([(20, 60), (44, 60), (40, 30), (24, 30)], fill=255), shade(col, 0.8), rim=2)
    c.part(lambda d: d.ellipse((16, 10, 48, 40), fill=255), col, rim=3)
    eyes(c, 24, 24, angry=True, big=True, dx=10)
    if state == "throw":
        c.part(lambda d: thick_line(d, [(22, 34), (12, 8)], 6), col, rim=2)
        c.part(lambda d: d.ellipse((4, 0, 20, 14), fill=255), (200, 240, 255), rim=2)
    else:
        c.part(lambda d: thick_line(d, [(20, 36), (8, 44)], 6), col, rim=2)
    return c


def swirl(frame):
    c = Canvas(64, 64)
    for i in range(5):
        r = 28 - i * 5
        a0 = frame * 60 + i * 50
        c.part(lambda d: d.arc((32 - r, 34 - r, 32 + r, 34 + r), a0, a0 + 160, fill=255, width=3), (200, 240, 255), rim=1)
    return c


def tornado(frame):
    c = Canvas(64, 64)
    for i in range(7):
        y = 6 + i * 8
        w = 26 - i * 3 + ((i + frame) % 2) * 3
        x = 32 + ((i + frame) % 3 - 1) * 2
        c.part(lambda d: d.ellipse((x - w, y, x + w, y + 9), fill=255), (190, 220, 240), rim=2, light=(250, 255, 255))
    return c


def aura(frame):
    c = Canvas(64, 64)
    r = 28 - frame * 2
    c.part(lambda d: d.ellipse((32 - r, 32 - r, 32 + r, 32 + r), fill=255), (200, 120, 255), outline=False, rim=4, light=(250, 220, 255))
    c.flat(lambda d: d.ellipse((32 - r + 8, 32 - r + 8, 32 + r - 8, 32 + r - 8), fill=255), (240, 200, 255))
    return c


def blast():
    c = Canvas(64, 64)
    for k in range(10):
        a = k * math.pi / 5
        c.part(lambda d: d.polygon([polar(32, 32, 14, a - 0.3), polar(32, 32, 14, a + 0.3), polar(32, 32, 30, a)], fill=255), (250, 160, 40), rim=1)
    c.part(lambda d: d.ellipse((12, 12, 52, 52), fill=255), (250, 200, 60), light=(255, 250, 200), rim=4)
    c.flat(lambda d: d.ellipse((24, 24, 40, 40), fill=255), (255, 255, 230))
    return c


def floater(frame):
    c = Canvas(64, 64)
    col = (150, 90, 210)
    bob = [0, 2, 4, 2][frame]
    for k in range(4):
        x = 16 + k * 10
        c.part(lambda d: d.polygon([(x - 4, 40 + bob), (x + 4, 40 + bob), (x + (k % 2) * 4 - 2, 60 + bob)], fill=255), shade(col, 0.8), rim=1)
    c.part(lambda d: d.ellipse((8, 6 + bob, 56, 46 + bob), fill=255), col, rim=3)
    eyes(c, 20, 24 + bob, angry=frame == 3, big=True, dx=14)
    if frame == 3:
        c.part(lambda d: d.ellipse((22, 34 + bob, 38, 42 + bob), fill=255), (120, 30, 60), shades=False)
    c.part(lambda d: d.ellipse((26, 0 + bob, 38, 10 + bob), fill=255), (250, 220, 90), rim=2)
    return c


def boulder(frame):
    c = Canvas(64, 64)
    col = (150, 130, 110)
    c.part(lambda d: d.ellipse((4, 4, 60, 60), fill=255), col, rim=4)
    for k in range(5):
        a = k * 1.25 + frame * 0.6
        x, y = polar(32, 32, 16, a)
        c.flat(lambda d: d.ellipse((x - 4, y - 3, x + 4, y + 3), fill=255), shade(col, 0.65))
    eyes(c, 20, 28, angry=True, big=True, dx=14)
    return c


def big_hopper(col, state):
    c = Canvas(64, 64)
    if state == "crouch":
        body = (8, 28, 56, 63)
    elif state == "air":
        body = (12, 12, 52, 52)
        for x in (22, 42):
            c.part(lambda d: d.line((x, 48, x + (-6 if x < 32 else 6), 63), fill=255, width=6), shade(col, 0.7), rim=2)
    else:
        body = (10, 20, 54, 62)
    for ex in (20, 36):
        c.part(lambda d: d.ellipse((ex, body[1] - 18, ex + 9, body[1] + 6), fill=255), col, rim=2)
    c.part(lambda d: d.ellipse(body, fill=255), col, rim=3)
    eyes(c, body[0] + 10, body[1] + 14, angry=True, big=True, dx=12)
    c.flat(lambda d: d.rectangle((body[0] + 12, body[1] + 24, body[0] + 16, body[1] + 28), fill=255), WHITE)
    return c


def build2():
    s = Sheet(5, 7, 64)
    E2 = {}

    def put(n, cell, what):
        s.set(n, cell)
        E2[n] = what
    put(0, big_boxer("walk0"), "big puncher walk 1 (14)")
    put(1, big_boxer("walk1"), "big puncher walk 2 / in the air")
    put(2, big_boxer("down"), "big puncher defeated")
    put(3, big_glove(), "big puncher fist")
    put(4, big_boxer("charge"), "big puncher charging body")
    put(5, wind_man("stand"), "tornado thrower body (19)")
    put(6, wind_man("throw"), "tornado thrower throwing")
    put(7, wind_man("flat"), "tornado thrower stomped")
    put(8, swirl(0), "tornado thrower swirl 1")
    put(9, swirl(1), "tornado thrower swirl 2")
    put(10, tornado(0), "tornado shot 1")
    put(11, tornado(1), "tornado shot 2")
    put(12, aura(0), "aura 1 (glowing)")
    put(13, aura(1), "aura 2 (glowing)")
    put(14, blast(), "tether floater's blast")
    for k in range(4):
        put(15 + k, floater(k), "tether floater %d (32)" % (k + 1))
    put(19, up2(walker((180, 110, 60), 0)), "spare: big walker")
    put(20, up2(walker((180, 110, 60), 1)), "spare: big walker 2")
    put(21, up2(flatten(walker((180, 110, 60), 0))), "spare: big walker flattened")
    put(22, boulder(0), "boulder 1 (33)")
    put(23, boulder(1), "boulder 2")
    put(24, up2(urchin((120, 120, 130), 0)), "spare: big urchin")
    pink, orange = (240, 140, 180), (250, 150, 50)
    put(25, big_hopper(pink, "ground"), "big hopper ground (40)")
    put(26, big_hopper(pink, "air"), "big hopper air")
    put(27, big_hopper(pink, "crouch"), "big hopper crouching")
    put(28, scale_cell(big_hopper(pink, "ground"), 1.1, 0.4), "big hopper flattened")
    put(29, up2(energy_ball((250, 90, 200), 0)), "spare: big shot")
    put(30, big_hopper(orange, "ground"), "big facing hopper ground (49)")
    put(31, big_hopper(orange, "air"), "big facing hopper air")
    put(32, big_hopper(orange, "crouch"), "big facing hopper crouching")
    put(33, scale_cell(big_hopper(orange, "ground"), 1.1, 0.4), "big facing hopper flattened")
    put(34, up2(energy_ball((120, 240, 200), 1)), "spare: big shot 2")
    build2.cells = E2
    return s
