"""boss.png: 60 cells of 64x64, 6 per row. Boss b (1..10) owns cells 6 (b - 1) .. 6 (b - 1) + 5:
idle, attack pose, phase change, stunned, idle 2, attack 2. Every boss faces left."""
import math

from pix import OUTLINE, Canvas, Sheet, ramp, shade, polar, thick_line, rotate, offset
from sheet_item import star_shape
from sheet_enemy import WHITE

BOSSES = [
    ("slime king", (90, 200, 120), (250, 210, 60)),
    ("spiked armadillo", (120, 110, 150), (230, 90, 70)),
    ("fire dragon", (210, 60, 50), (250, 200, 80)),
    ("lantern phantom", (150, 120, 220), (250, 200, 80)),
    ("iron golem", (150, 160, 180), (240, 200, 60)),
    ("giant octopus", (170, 80, 190), (240, 180, 220)),
    ("storm owl", (80, 110, 200), (250, 220, 90)),
    ("rock titan", (140, 120, 100), (230, 120, 50)),
    ("queen hornet", (240, 200, 50), (60, 50, 40)),
    ("shadow knight", (80, 60, 110), (220, 50, 80)),
]
POSES = ["idle", "attack", "phase change", "stunned", "idle 2", "attack 2"]
BOSS_CELLS = {}
for b, (name, _, _) in enumerate(BOSSES):
    for p, pose in enumerate(POSES):
        BOSS_CELLS[6 * b + p] = "boss %d (%s): %s" % (b + 1, name, pose)


def big_eyes(c, x, y, pose, dx=14, r=5):
    if pose == "stunned":
        for ex in (x, x + dx):
            c.flat(lambda d: d.line((ex - 4, y - 4, ex + 4, y + 4), fill=255, width=2), OUTLINE)
            c.flat(lambda d: d.line((ex - 4, y + 4, ex + 4, y - 4), fill=255, width=2), OUTLINE)
        return
    for ex in (x, x + dx):
        c.part(lambda d: d.ellipse((ex - r, y - r, ex + r, y + r), fill=255), WHITE, shades=False)
        pr = 2 if pose != "phase change" else 1
        c.flat(lambda d: d.ellipse((ex - 3 - pr, y - pr - 1, ex - 3 + pr + 1, y + pr + 1), fill=255),
               (200, 30, 30) if pose == "phase change" else OUTLINE)
    c.flat(lambda d: d.line((x - r - 2, y - r - 3, x + 3, y - r + 1), fill=255, width=2), OUTLINE)
    c.flat(lambda d: d.line((x + dx + r + 2, y - r - 3, x + dx - 3, y - r + 1), fill=255, width=2), OUTLINE)


def mouth(c, x, y, w, pose):
    if pose in ("attack", "attack 2", "phase change"):
        h = 10 if pose != "attack 2" else 13
        c.part(lambda d: d.ellipse((x, y - 2, x + w, y + h), fill=255), (140, 30, 40), shades=False)
        for k in range(0, w - 2, 5):
            c.flat(lambda d: d.polygon([(x + k + 1, y), (x + k + 5, y), (x + k + 3, y + 3)], fill=255), WHITE)
    elif pose == "stunned":
        c.flat(lambda d: d.arc((x, y, x + w, y + 10), 200, 340, fill=255, width=2), OUTLINE)
    else:
        c.flat(lambda d: d.line((x + 2, y + 2, x + w - 2, y + 3), fill=255, width=2), OUTLINE)


def body_color(col, pose):
    if pose == "phase change":
        return shade(col, 1.3)
    if pose == "stunned":
        return shade(col, 0.8)
    return col


def boss_mushroom(c, col, acc, pose, bob):
    """The slime king: a wobbling jelly with a crown."""
    wob = 2 if bob else 0
    c.part(lambda d: d.chord((2 - wob, 10 + bob, 62 + wob, 100), 180, 360, fill=255), body_color(col, pose), rim=3, light=(200, 255, 210))
    c.part(lambda d: d.rectangle((4 - wob, 54, 60 + wob, 63), fill=255), body_color(col, pose), outline=False, shades=False)
    c.flat(lambda d: d.rectangle((2 - wob, 62, 62 + wob, 63), fill=255), OUTLINE)
    for (x, y) in ((12, 30), (50, 38), (44, 22)):
        c.flat(lambda d: d.ellipse((x, y + bob, x + 4, y + 4 + bob), fill=255), (220, 255, 225))
    c.part(lambda d: d.polygon([(20, 16 + bob), (22, 4 + bob), (28, 11 + bob), (32, 2 + bob), (36, 11 + bob), (42, 4 + bob), (44, 16 + bob)], fill=255), acc, rim=1)
    c.flat(lambda d: d.ellipse((30, 8 + bob, 34, 12 + bob), fill=255), (230, 60, 80))
    big_eyes(c, 20, 34 + bob, pose)
    mouth(c, 20, 44 + bob, 18, pose)


def boss_tortoise(c, col, acc, pose, bob):
    for x in (18, 46):
        c.part(lambda d: d.ellipse((x - 8, 52, x + 8, 63), fill=255), acc, rim=2)
    c.part(lambda d: d.chord((14, 10 + bob, 64, 76 + bob), 180, 360, fill=255), body_color(col, pose), rim=3)
    for x in (22, 34, 46, 58):
        c.part(lambda d: d.polygon([(x - 5, 22 + bob), (x + 5, 22 + bob), (x, 6 + bob)], fill=255), (240, 240, 250), rim=1)
    c.part(lambda d: d.rectangle((14, 40 + bob, 63, 46 + bob), fill=255), (250, 240, 200), rim=1)
    c.part(lambda d: d.ellipse((0, 16 + bob, 26, 42 + bob), fill=255), acc, rim=2)
    big_eyes(c, 8, 26 + bob, pose, dx=9, r=4)
    mouth(c, 2, 34 + bob, 14, pose)


def boss_dragon(c, col, acc, pose, bob):
    c.part(lambda d: d.polygon([(40, 30), (64, 10 + bob), (62, 36), (50, 44)], fill=255), shade(col, 0.8), rim=2)
    c.part(lambda d: d.polygon([(44, 44), (63, 52), (60, 60), (46, 56)], fill=255), col, rim=2)
    for x in (24, 42):
        c.part(lambda d: d.rounded_rectangle((x - 7, 52, x + 7, 63), 3, fill=255), shade(col, 0.7), rim=2)
    c.part(lambda d: d.ellipse((14, 24 + bob, 52, 60), fill=255), body_color(col, pose), rim=3)
    c.part(lambda d: d.ellipse((22, 34 + bob, 42, 58), fill=255), acc, shades=False)
    c.part(lambda d: d.ellipse((0, 6 + bob, 32, 34 + bob), fill=255), body_color(col, pose), rim=3)
    for x in (14, 24):
        c.part(lambda d: d.polygon([(x - 3, 8 + bob), (x + 4, 8 + bob), (x + 3, -2 + bob + 2)], fill=255), acc, shades=False)
    big_eyes(c, 8, 16 + bob, pose, dx=10, r=4)
    mouth(c, 1, 24 + bob, 16, pose)
    if pose in ("attack", "attack 2"):
        c.part(lambda d: d.polygon([(0, 26 + bob), (-2, 22 + bob), (6, 27 + bob)], fill=255), (250, 150, 40), shades=False)


def boss_ghost(c, col, acc, pose, bob):
    """The lantern phantom: a hooded spirit holding a lantern."""
    def f(d):
        d.polygon([(14, 16 + bob), (32, 2 + bob), (50, 16 + bob), (58, 62), (46, 56), (38, 63), (28, 56), (18, 63), (8, 58)], fill=255)
    c.part(f, body_color(col, pose), rim=3)
    c.part(lambda d: d.ellipse((18, 14 + bob, 46, 40 + bob), fill=255), (40, 30, 60), shades=False)
    if pose == "stunned":
        big_eyes(c, 24, 26 + bob, pose, dx=14, r=4)
    else:
        glow = (255, 80, 80) if pose == "phase change" else (255, 240, 120)
        for ex in (24, 36):
            c.flat(lambda d: d.ellipse((ex - 3, 23 + bob, ex + 3, 29 + bob), fill=255), glow)
    if pose in ("attack", "attack 2", "phase change"):
        c.flat(lambda d: d.ellipse((26, 32 + bob, 38, 38 + bob), fill=255), (140, 30, 60))
    lx, ly = 6, 34 + bob + (4 if pose in ("attack", "attack 2") else 0)
    c.part(lambda d: d.line((lx + 6, ly - 8, 18, 30 + bob), fill=255, width=2), (120, 100, 80), shades=False)
    c.part(lambda d: d.rounded_rectangle((lx, ly - 6, lx + 12, ly + 10), 3, fill=255), acc, rim=2, light=(255, 255, 220))
    c.flat(lambda d: d.ellipse((lx + 3, ly - 2, lx + 9, ly + 6), fill=255), (255, 255, 230))


def boss_golem(c, col, acc, pose, bob):
    for x in (20, 44):
        c.part(lambda d: d.rectangle((x - 8, 48, x + 8, 63), fill=255), shade(col, 0.75), rim=2)
    c.part(lambda d: d.rounded_rectangle((10, 16 + bob, 54, 52), 6, fill=255), body_color(col, pose), rim=3)
    c.part(lambda d: d.rounded_rectangle((18, 0 + bob, 46, 22 + bob), 4, fill=255), body_color(col, pose), rim=2)
    c.part(lambda d: d.rectangle((20, 8 + bob, 44, 14 + bob), fill=255), (40, 50, 70), shades=False)
    if pose == "stunned":
        c.pattern(24, 9 + bob, ["# #  # #", " #    # ", "# #  # #"], {"#": (250, 80, 80)})
    else:
        colr = (250, 80, 80) if pose == "phase change" else (120, 250, 120)
        c.flat(lambda d: d.rectangle((23, 10 + bob, 27, 12 + bob), fill=255), colr)
        c.flat(lambda d: d.rectangle((35, 10 + bob, 39, 12 + bob), fill=255), colr)
    c.part(lambda d: d.ellipse((26, 28 + bob, 38, 40 + bob), fill=255), acc, rim=2)
    arm_y = 20 if pose in ("attack", "attack 2") else 34
    c.part(lambda d: d.rounded_rectangle((0, arm_y + bob, 14, arm_y + 20 + bob), 4, fill=255), shade(col, 0.9), rim=2)
    c.part(lambda d: d.rounded_rectangle((50, 26 + bob, 63, 46 + bob), 4, fill=255), shade(col, 0.9), rim=2)
    for (x, y) in ((14, 20), (50, 20), (14, 48), (50, 48)):
        c.px(x, y + bob, shade(col, 1.5))


def boss_octopus(c, col, acc, pose, bob):
    for k in range(6):
        x = 8 + k * 10
        wave = ((k + bob) % 2) * 4
        c.part(lambda d: thick_line(d, [(x + 2, 40), (x - 2 + wave, 52), (x + 2, 62)], 6), shade(col, 0.85), rim=1)
    c.part(lambda d: d.ellipse((6, 2 + bob, 58, 48 + bob), fill=255), body_color(col, pose), rim=3)
    for (x, y) in ((14, 12), (44, 8), (50, 24)):
        c.flat(lambda d: d.ellipse((x, y + bob, x + 5, y + 5 + bob), fill=255), acc)
    big_eyes(c, 18, 26 + bob, pose)
    mouth(c, 22, 36 + bob, 12, pose)


def boss_owl(c, col, acc, pose, bob):
    wing = -8 if pose in ("attack", "attack 2") else 0
    for s in (-1, 1):
        c.part(lambda d: d.polygon([(32 + s * 14, 22 + bob), (32 + s * 31, 14 + wing + bob), (32 + s * 26, 50 + bob)], fill=255), shade(col, 0.8), rim=2)
    c.part(lambda d: d.ellipse((12, 8 + bob, 52, 60), fill=255), body_color(col, pose), rim=3)
    c.part(lambda d: d.ellipse((20, 30 + bob, 44, 58), fill=255), (230, 230, 240), shades=False)
    for ex in (20, 38):
        c.part(lambda d: d.polygon([(ex, 12 + bob), (ex + 6, 12 + bob), (ex + 2, 0 + bob + 2)], fill=255), body_color(col, pose), shades=False)
    big_eyes(c, 22, 22 + bob, pose, dx=18, r=6)
    c.part(lambda d: d.polygon([(28, 26 + bob), (34, 26 + bob), (31, 33 + bob)], fill=255), acc, shades=False)
    c.part(lambda d: d.rectangle((22, 58, 42, 63), fill=255), acc, shades=False)


def boss_titan(c, col, acc, pose, bob):
    c.part(lambda d: d.polygon([(6, 63), (12, 20 + bob), (30, 4 + bob), (52, 16 + bob), (60, 63)], fill=255), body_color(col, pose), rim=3)
    for (x0, y0, x1, y1) in ((20, 30, 30, 44), (40, 20, 48, 34), (14, 50, 26, 60), (44, 46, 54, 58)):
        c.flat(lambda d: d.line((x0, y0 + bob, x1, y1 + bob), fill=255, width=2), (250, 150, 60) if pose == "phase change" else shade(col, 0.6))
    big_eyes(c, 20, 22 + bob, pose, dx=14, r=4)
    mouth(c, 20, 32 + bob, 18, pose)
    if pose in ("attack", "attack 2"):
        c.part(lambda d: d.ellipse((0, 4 + bob, 18, 22 + bob), fill=255), shade(col, 1.1), rim=2)


def boss_hornet(c, col, acc, pose, bob):
    flap = (bob % 2) * 6
    for s in (0, 1):
        c.part(lambda d: d.ellipse((28 + s * 10, 0 + flap, 46 + s * 12, 26 - flap // 2), fill=255), (220, 240, 255), rim=1)
    c.part(lambda d: d.ellipse((30, 26 + bob, 62, 54 + bob), fill=255), body_color(col, pose), rim=3)
    for x in (38, 46, 54):
        c.flat(lambda d: d.rectangle((x, 28 + bob, x + 3, 52 + bob), fill=255), acc)
    c.part(lambda d: d.polygon([(60, 40 + bob), (64, 46 + bob), (58, 48 + bob)], fill=255), (230, 230, 240), shades=False)
    c.part(lambda d: d.ellipse((18, 24 + bob, 38, 44 + bob), fill=255), body_color(col, pose), rim=2)
    c.part(lambda d: d.ellipse((2, 14 + bob, 26, 38 + bob), fill=255), body_color(col, pose), rim=3)
    c.part(lambda d: d.polygon([(8, 14 + bob), (12, 6 + bob), (16, 12 + bob), (20, 4 + bob), (22, 14 + bob)], fill=255), (250, 210, 60), shades=False)
    big_eyes(c, 8, 24 + bob, pose, dx=9, r=4)
    mouth(c, 6, 31 + bob, 10, pose)
    c.part(lambda d: thick_line(d, [(24, 44 + bob), (18, 56), (22, 62)], 3), acc, rim=1)


def boss_knight(c, col, acc, pose, bob):
    for x in (22, 42):
        c.part(lambda d: d.rectangle((x - 6, 48, x + 6, 63), fill=255), shade(col, 0.75), rim=2)
    c.part(lambda d: d.polygon([(40, 16 + bob), (62, 20 + bob), (58, 60), (44, 56)], fill=255), acc, rim=2)
    c.part(lambda d: d.rounded_rectangle((14, 18 + bob, 50, 52), 6, fill=255), body_color(col, pose), rim=3)
    c.part(lambda d: d.rounded_rectangle((18, 0 + bob, 44, 24 + bob), 6, fill=255), body_color(col, pose), rim=3)
    c.part(lambda d: d.rectangle((20, 10 + bob, 40, 14 + bob), fill=255), OUTLINE, shades=False)
    eye_col = (250, 250, 120) if pose != "stunned" else (120, 120, 130)
    c.flat(lambda d: d.rectangle((22, 11 + bob, 26, 13 + bob), fill=255), eye_col)
    c.flat(lambda d: d.rectangle((32, 11 + bob, 36, 13 + bob), fill=255), eye_col)
    c.part(lambda d: d.polygon([(30, 0 + bob), (36, -6 + bob + 6), (34, 2 + bob)], fill=255), acc, shades=False)
    if pose in ("attack", "attack 2"):
        c.part(lambda d: d.polygon([(2, 4), (8, 2), (22, 30 + bob), (16, 34 + bob)], fill=255), (220, 230, 245), rim=1, light=(255, 255, 255))
    else:
        c.part(lambda d: d.polygon([(4, 60), (8, 62), (18, 34 + bob), (14, 32 + bob)], fill=255), (220, 230, 245), rim=1, light=(255, 255, 255))
    c.part(lambda d: d.ellipse((10, 30 + bob, 22, 42 + bob), fill=255), shade(col, 1.2), rim=1)


PAINTERS = [boss_mushroom, boss_tortoise, boss_dragon, boss_ghost, boss_golem, boss_octopus, boss_owl,
            boss_titan, boss_hornet, boss_knight]


def boss_cell(b, p):
    name, col, acc = BOSSES[b]
    pose = POSES[p]
    c = Canvas(64, 64)
    bob = 2 if p in (4, 5) else 0
    if pose == "phase change":
        c.part(lambda d: d.ellipse((0, 0, 63, 63), fill=255), (255, 240, 200), outline=False, shades=False, alpha=90)
    PAINTERS[b](c, col, acc, pose, bob)
    if pose == "stunned":
        for k in range(3):
            x, y = polar(32, 6, 14, k * 2.1)
            c.part(lambda d: star_shape(d, x, y, 5, 2), (255, 230, 80), rim=1)
        c = rotate(c, -8)
    return c


def build():
    s = Sheet(6, 10, 64)
    for b in range(10):
        for p in range(6):
            s.set(6 * b + p, boss_cell(b, p))
    return s
