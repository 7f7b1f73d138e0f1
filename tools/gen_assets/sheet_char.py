"""char1.png .. char10.png: 130 cells of 32x32, 10 per row, every cell facing left.

Cell plan: poses 0..19, life icon 20, heart 21, grenade 24, star sparkle 25,
option companion 30/31, seven attack groups of ten cells from 40 (group G at
40 + 10 (G - 1)), item icons 110..113 and the gear icons 120..129.
What each attack group shows follows the action that the character file gives
the slot using that group (read from game/Kv/chars/char<k>.txt when present).
"""
import math
import os
import re

from pix import OUTLINE, Canvas, Sheet, ramp, shade, mix, thick_line, polar, mirror, rotate, scale_cell, offset, flip_v
from sheet_item import heart_shape, star_shape, DIGITS

CHAR_CELLS = {
    0: "standing", 1: "rising", 2: "falling", 3: "walk 1", 4: "walk 2", 5: "run 1", 6: "run 2",
    7: "braking", 8: "skidding", 9: "bounce arc (curled)", 10: "dead", 11: "dead, squeezed flat",
    12: "dead, squeezed thin", 13: "swimming", 14: "swimming stroke", 15: "climbing 1", 16: "climbing 2",
    17: "drill", 18: "float 1", 19: "float 2", 20: "life icon", 21: "heart", 24: "grenade",
    25: "star sparkle", 30: "option companion 1", 31: "option companion 2",
    110: "after-image jump item", 111: "grenade item", 112: "grenade pack item", 113: "option item",
}
for j in range(10):
    CHAR_CELLS[120 + j] = "gear icon for ImgPattern %d" % (j + 1)

# --- the ten characters -------------------------------------------------------
CHARACTERS = [
    dict(name="Pomro", skin=(250, 205, 160), hair=(120, 70, 40), shirt=(250, 160, 40), pants=(110, 80, 60),
         shoes=(70, 110, 190), head="cap", hat=(70, 170, 230)),
    dict(name="Gorun", skin=(240, 190, 150), hair=(60, 60, 60), shirt=(150, 160, 180), pants=(90, 100, 120),
         shoes=(70, 70, 80), head="helmet", hat=(170, 180, 200), bulky=True),
    dict(name="Sebuka", skin=(240, 200, 170), hair=(30, 30, 50), shirt=(50, 60, 130), pants=(40, 45, 100),
         shoes=(40, 40, 60), head="hood", hat=(50, 60, 130), scarf=(220, 50, 60)),
    dict(name="Damon", skin=(250, 190, 120), hair=(240, 140, 40), shirt=(240, 140, 40), pants=(250, 240, 220),
         shoes=(200, 110, 40), head="cat", hat=(240, 140, 40), tail=True),
    dict(name="Mireto", skin=(250, 215, 190), hair=(250, 240, 200), shirt=(140, 70, 190), pants=(140, 70, 190),
         shoes=(90, 50, 120), head="wizard", hat=(120, 60, 180), robe=True),
    dict(name="Kento", skin=(200, 140, 100), hair=(30, 30, 30), shirt=(60, 170, 80), pants=(240, 240, 240),
         shoes=(200, 40, 40), head="headband", hat=(230, 40, 40), gloves=(220, 40, 40)),
    dict(name="Robo", skin=(150, 210, 230), hair=(110, 130, 150), shirt=(110, 190, 220), pants=(90, 110, 140),
         shoes=(70, 80, 100), head="robot", hat=(150, 210, 230)),
    dict(name="Rina", skin=(250, 210, 190), hair=(240, 110, 170), shirt=(250, 250, 250), pants=(240, 110, 170),
         shoes=(200, 60, 120), head="long", hat=(240, 110, 170), robe=True),
    dict(name="Kero", skin=(130, 200, 60), hair=(100, 170, 40), shirt=(250, 220, 80), pants=(100, 170, 40),
         shoes=(230, 160, 40), head="frog", hat=(130, 200, 60)),
    dict(name="Yuki", skin=(245, 245, 255), hair=(200, 210, 240), shirt=(230, 235, 255), pants=(170, 190, 230),
         shoes=(120, 140, 200), head="ghost", hat=(235, 240, 255), scarf=(90, 160, 240)),
]

# Action kinds (the character file's NormalAction0 / EquipedItem values) and the theme drawn for them.
SHOT_KINDS = {1: "bullet", 2: "bullet", 4: "spread", 5: "spread", 8: "fireball", 9: "fireball", 28: "fireball",
              10: "whirl", 11: "whirl", 19: "homing", 20: "bullet", 21: "bullet", 27: "charge", 29: "needle",
              24: "bullet", 25: "bullet", 26: "bullet"}
OTHER_KINDS = {3: "sword", 6: "tail", 7: "airbomb", 12: "boomerang", 13: "beam", 14: "flame", 15: "icewave",
               16: "lightning", 17: "quake", 18: "orbs", 22: "punch", 23: "uppercut"}
DEFAULT_GROUP_THEME = {1: "bullet", 2: "sword", 3: "boomerang", 4: "beam", 5: "fireball", 6: "flame", 7: "lightning"}

# Built-in character values (used when no character file is there).
DEFAULT_ACTIONS = [
    # (NormalAction0, EquipedItem1..3), (ImgGroup entries 0, 4, 5, 6)
    ((0, 6, 8, 14), (1, 1, 5, 6)), ((1, 1, 7, 16), (1, 5, 6, 7)), ((3, 0, 12, 17), (1, 4, 2, 3)),
    ((0, 0, 9, 15), (0, 1, 5, 6)), ((5, 19, 13, 18), (1, 3, 5, 6)), ((22, 23, 23, 24), (1, 2, 2, 0)),
    ((0, 6, 8, 14), (1, 1, 5, 6)), ((0, 6, 8, 14), (1, 1, 5, 6)), ((0, 6, 8, 14), (1, 1, 5, 6)),
    ((0, 6, 8, 14), (1, 1, 5, 6)),
]

THEME_COLOURS = {
    "bullet": (250, 230, 90), "spread": (120, 240, 160), "fireball": (250, 120, 30), "whirl": (170, 230, 250),
    "homing": (240, 120, 240), "charge": (100, 200, 255), "needle": (220, 220, 235), "sword": (220, 230, 245),
    "tail": (240, 200, 120), "airbomb": (90, 90, 110), "boomerang": (230, 160, 60), "beam": (120, 230, 255),
    "flame": (250, 110, 30), "icewave": (150, 220, 255), "lightning": (255, 240, 90), "quake": (190, 150, 100),
    "orbs": (180, 120, 255), "punch": (250, 200, 120), "uppercut": (250, 160, 80),
}


def read_char_file(path):
    """Take the action kinds and picture groups a character file sets ([Default] section)."""
    vals = {}
    try:
        raw = open(path, "rb").read().decode("cp932", "replace")
    except OSError:
        return vals
    section = None
    for line in raw.splitlines():
        if line.startswith("//"):
            continue
        if line.startswith("["):
            section = line.strip()
            continue
        if section != "[Default]":
            continue
        for key in ("NormalAction0", "EquipedItem1", "EquipedItem2", "EquipedItem3",
                    "ImgGroup_NA0", "ImgGroup_EI1", "ImgGroup_EI2", "ImgGroup_EI3",
                    "ImgPattern_EI1", "ImgPattern_EI2", "ImgPattern_EI3"):
            if line.startswith(key) and "=" in line:
                m = re.match(r"\s*([-+]?\d+)", line.split("=", 1)[1])
                vals[key] = int(m.group(1)) if m else 0
    return vals


def group_themes(k, game_dir):
    (na, e1, e2, e3), (g0, g4, g5, g6) = DEFAULT_ACTIONS[k]
    pats = [1, 2, 3]
    path = os.path.join(game_dir, "Kv", "chars", "char%d.txt" % (k + 1))
    v = read_char_file(path)
    na = v.get("NormalAction0", na)
    e1, e2, e3 = v.get("EquipedItem1", e1), v.get("EquipedItem2", e2), v.get("EquipedItem3", e3)
    g0, g4, g5, g6 = (v.get("ImgGroup_NA0", g0), v.get("ImgGroup_EI1", g4), v.get("ImgGroup_EI2", g5),
                      v.get("ImgGroup_EI3", g6))
    pats = [v.get("ImgPattern_EI%d" % (i + 1), pats[i]) for i in range(3)]
    themes = dict(DEFAULT_GROUP_THEME)
    # later slots first, so the normal action wins a shared group
    for kind, g in ((e3, g6), (e2, g5), (e1, g4), (na, g0)):
        t = SHOT_KINDS.get(kind) or OTHER_KINDS.get(kind)
        if t and 1 <= g <= 7:
            themes[g] = t
    item_themes = {}
    for kind, p in ((e1, pats[0]), (e2, pats[1]), (e3, pats[2])):
        t = SHOT_KINDS.get(kind) or OTHER_KINDS.get(kind)
        if t and 1 <= p <= 10 and p not in item_themes:
            item_themes[p] = t
    return themes, item_themes


# --- the figure ----------------------------------------------------------------
class Pose:
    def __init__(self, **kw):
        self.dy = 0            # body moved down
        self.lean = 0          # head and shoulders moved left (forward)
        self.feet = ((-3, 8), (3, 8))     # front, back foot relative to the hips
        self.knees = None
        self.hands = ((-2, 7), (3, 7))    # front, back hand relative to the shoulder
        self.eyes = "open"
        self.mouth = None
        self.back = False      # seen from behind (climbing)
        self.crouch = 0
        self.__dict__.update(kw)


def draw_figure(ch, p, c=None, detail=True):
    c = c or Canvas(32, 32)
    skin, hair, shirt, pants, shoes = ch["skin"], ch["hair"], ch["shirt"], ch["pants"], ch["shoes"]
    bulky = ch.get("bulky")
    hip = (16, 23 + p.dy + p.crouch)
    sh = (16 + p.lean * 0.5, 16 + p.dy + p.crouch)
    head = (15 + p.lean, 9 + p.dy + p.crouch)
    fw = 4 if bulky else 3
    back_col = shade(pants, 0.8)
    # back arm and leg
    bx, by = hip[0] + p.feet[1][0] + 1, hip[1] + p.feet[1][1]
    c.part(lambda d: thick_line(d, [(hip[0] + 1, hip[1]), (bx, by - 2)], fw), back_col, rim=1)
    c.part(lambda d: d.ellipse((bx - 2, by - 3, bx + 3, by), fill=255), shade(shoes, 0.8), rim=1)
    hx, hy = sh[0] + p.hands[1][0], sh[1] + p.hands[1][1]
    c.part(lambda d: thick_line(d, [(sh[0] + 2, sh[1]), (hx, hy)], 3), shade(shirt, 0.75), rim=1)
    c.part(lambda d: d.ellipse((hx - 1.5, hy - 1.5, hx + 1.5, hy + 1.5), fill=255), shade(ch.get("gloves", skin), 0.85), shades=False)
    # tail
    if ch.get("tail"):
        c.part(lambda d: d.line([(hip[0] + 4, hip[1] - 2), (hip[0] + 9, hip[1] - 5), (hip[0] + 11, hip[1] - 10)], fill=255, width=3),
               ch["hat"], rim=1)
    # torso (robe or shirt)
    if ch.get("robe"):
        c.part(lambda d: d.polygon([(sh[0] - 4, sh[1] - 1), (sh[0] + 4, sh[1] - 1), (hip[0] + 6, hip[1] + 4), (hip[0] - 6, hip[1] + 4)], fill=255),
               shirt, rim=1)
    else:
        w = 6 if bulky else 5
        c.part(lambda d: d.rounded_rectangle((min(sh[0], hip[0]) - w, sh[1] - 1, max(sh[0], hip[0]) + w - 1, hip[1] + 1), 3, fill=255),
               shirt, rim=1)
        c.flat(lambda d: d.rectangle((hip[0] - w + 1, hip[1] - 1, hip[0] + w - 2, hip[1]), fill=255), shade(pants, 0.9))
    if ch.get("scarf"):
        c.part(lambda d: d.rectangle((sh[0] - 4, sh[1] - 2, sh[0] + 4, sh[1] + 1), fill=255), ch["scarf"], rim=1)
        c.part(lambda d: d.polygon([(sh[0] + 3, sh[1] - 1), (sh[0] + 9, sh[1] + 1), (sh[0] + 8, sh[1] + 4)], fill=255), ch["scarf"], shades=False)
    # front leg
    fx, fy = hip[0] + p.feet[0][0] - 1, hip[1] + p.feet[0][1]
    if p.knees:
        kx, ky = hip[0] + p.knees[0], hip[1] + p.knees[1]
        c.part(lambda d: thick_line(d, [(hip[0] - 1, hip[1]), (kx, ky), (fx, fy - 2)], fw), pants, rim=1)
    else:
        c.part(lambda d: thick_line(d, [(hip[0] - 1, hip[1]), (fx, fy - 2)], fw), pants, rim=1)
    c.part(lambda d: d.ellipse((fx - 3, fy - 3, fx + 2, fy), fill=255), shoes, rim=1)
    # head
    draw_head(c, ch, head, p)
    # front arm
    hx, hy = sh[0] + p.hands[0][0], sh[1] + p.hands[0][1]
    c.part(lambda d: thick_line(d, [(sh[0] - 1, sh[1]), (hx, hy)], 3), shirt, rim=1)
    c.part(lambda d: d.ellipse((hx - 2, hy - 2, hx + 2, hy + 2), fill=255), ch.get("gloves", skin), rim=1)
    return c


def draw_head(c, ch, pos, p):
    x, y = pos
    skin, hair, hat = ch["skin"], ch["hair"], ch["hat"]
    style = ch["head"]
    r = 6
    if style == "long":
        c.part(lambda d: d.polygon([(x - 2, y - 5), (x + 8, y - 3), (x + 9, y + 10), (x + 2, y + 8)], fill=255), hair, rim=1)
    if style == "frog":
        c.part(lambda d: d.ellipse((x - 8, y - 4, x + 7, y + 7), fill=255), skin, rim=1)
        for ex in (x - 6, x + 2):
            c.part(lambda d: d.ellipse((ex, y - 8, ex + 5, y - 2), fill=255), skin, rim=1)
            c.flat(lambda d: d.rectangle((ex + 1, y - 6, ex + 2, y - 4), fill=255), OUTLINE)
        c.flat(lambda d: d.line((x - 7, y + 3, x + 1, y + 4), fill=255), shade(skin, 0.5))
        return
    if style == "ghost":
        c.part(lambda d: d.ellipse((x - r - 1, y - r - 1, x + r + 1, y + r), fill=255), hat, rim=1)
        c.part(lambda d: d.ellipse((x - 5, y - 3, x + 2, y + 4), fill=255), shade(skin, 0.97), shades=False)
        draw_eyes(c, x - 4, y - 1, p.eyes)
        return
    if style == "robot":
        c.part(lambda d: d.rounded_rectangle((x - r - 1, y - r, x + r, y + r), 2, fill=255), hat, rim=1)
        c.flat(lambda d: d.rectangle((x - 6, y - 2, x + 1, y + 1), fill=255), (40, 50, 70))
        if p.eyes == "x":
            c.pattern(x - 5, y - 2, ["# #", " # ", "# #"], {"#": (250, 80, 80)})
        elif p.back:
            pass
        else:
            c.flat(lambda d: d.rectangle((x - 5, y - 1, x - 4, y), fill=255), (120, 250, 120))
            c.flat(lambda d: d.rectangle((x - 1, y - 1, x, y), fill=255), (120, 250, 120))
        c.part(lambda d: d.line((x, y - r, x + 1, y - r - 3), fill=255, width=1), (200, 200, 210), shades=False)
        c.px(int(x + 1), int(y - r - 4), (250, 80, 80))
        return
    c.part(lambda d: d.ellipse((x - r, y - r, x + r, y + r), fill=255), skin, rim=1)
    if p.back:
        c.part(lambda d: d.ellipse((x - r, y - r, x + r, y + r - 1), fill=255), hair, rim=1)
    else:
        # hair at the back of the head (right side, facing left)
        c.flat(lambda d: d.pieslice((x - r, y - r, x + r, y + r), 250, 420, fill=255), hair)
    if style == "cap":
        c.part(lambda d: d.pieslice((x - r - 1, y - r - 2, x + r + 1, y + r - 2), 180, 360, fill=255), hat, rim=1)
        c.part(lambda d: d.rectangle((x - r - 4, y - 3, x, y - 2), fill=255), shade(hat, 0.8), shades=False)
        c.flat(lambda d: d.polygon([(x - 1, y - 5), (x + 3, y - 8), (x + 2, y - 4)], fill=255), (250, 250, 250))
    elif style == "helmet":
        c.part(lambda d: d.pieslice((x - r - 1, y - r - 2, x + r + 1, y + r + 1), 160, 380, fill=255), hat, rim=1)
        c.part(lambda d: d.rectangle((x - 1, y - r - 4, x + 1, y - r), fill=255), (220, 60, 60), shades=False)
        c.flat(lambda d: d.line((x - r, y - 3, x + r, y - 3), fill=255), shade(hat, 0.6))
        if not p.back:
            c.flat(lambda d: d.rectangle((x - r + 1, y - 2, x - 1, y + 1), fill=255), skin)
            draw_eyes(c, x - 4, y - 1, p.eyes)
    elif style == "hood":
        c.part(lambda d: d.chord((x - r - 1, y - r - 1, x + r + 1, y + r + 1), 150, 30, fill=255), hat, rim=1)
        if not p.back:
            c.flat(lambda d: d.ellipse((x - r, y - 3, x + 1, y + 2), fill=255), skin)
            draw_eyes(c, x - 4, y - 1, p.eyes)
        c.flat(lambda d: d.rectangle((x - r, y + 2, x - 1, y + 5), fill=255), shade(hat, 0.9))
    elif style == "cat":
        for ex in (x - 5, x + 2):
            c.part(lambda d: d.polygon([(ex, y - 4), (ex + 4, y - 4), (ex + 1, y - 10)], fill=255), hat, rim=1)
        c.flat(lambda d: d.pieslice((x - r, y - r, x + r, y + r), 200, 340, fill=255), hat)
    elif style == "wizard":
        c.part(lambda d: d.polygon([(x - r - 3, y - 3), (x + r + 3, y - 3), (x + 5, y - 9), (x + 9, y - 15), (x - 1, y - 9)], fill=255), hat, rim=1)
        c.px(int(x + 1), int(y - 8), (250, 230, 90))
    elif style == "headband":
        c.flat(lambda d: d.pieslice((x - r, y - r, x + r, y + r), 180, 360, fill=255), ch["hair"])
        c.part(lambda d: d.rectangle((x - r, y - 3, x + r, y - 2), fill=255), hat, shades=False)
        c.part(lambda d: d.polygon([(x + r, y - 3), (x + r + 5, y - 1), (x + r + 4, y + 2)], fill=255), hat, shades=False)
    elif style == "long":
        c.flat(lambda d: d.pieslice((x - r, y - r - 1, x + r, y + r), 180, 360, fill=255), hair)
        c.part(lambda d: d.ellipse((x + 2, y - 9, x + 7, y - 4), fill=255), (250, 230, 90))
    if not p.back:  # the face goes on last, over any outline of the headgear
        draw_eyes(c, x - 4, y - 1, p.eyes)
        if p.mouth == "open":
            c.flat(lambda d: d.rectangle((x - 5, y + 3, x - 3, y + 4), fill=255), (150, 40, 40))


def draw_eyes(c, x, y, kind):
    x, y = int(x), int(y)
    if kind == "x":
        c.pattern(x - 1, y - 1, ["# #", " # ", "# #"], {"#": OUTLINE})
    elif kind == "closed":
        c.pattern(x - 1, y, ["###"], {"#": OUTLINE})
    elif kind == "wide":
        c.pattern(x - 1, y - 1, ["##", "##", "##"], {"#": OUTLINE})
        c.px(x - 1, y - 1, (255, 255, 255))
    else:
        c.pattern(x, y - 1, ["#", "#", "#"], {"#": OUTLINE})
        c.px(x, y - 1, (255, 255, 255))


POSES = {
    0: Pose(),
    1: Pose(dy=-2, feet=((-4, 5), (3, 8)), knees=(-4, 2), hands=((-4, -8), (4, -6))),
    2: Pose(dy=-1, feet=((-6, 8), (5, 7)), hands=((-7, -2), (7, -3)), eyes="wide"),
    3: Pose(feet=((-6, 8), (4, 8)), hands=((2, 6), (-3, 6))),
    4: Pose(feet=((1, 8), (-3, 8)), hands=((-4, 6), (3, 6))),
    5: Pose(lean=-2, dy=1, feet=((-8, 7), (6, 6)), knees=(-5, 3), hands=((4, 5), (-6, 3))),
    6: Pose(lean=-2, feet=((2, 8), (-4, 5)), knees=(-3, 4), hands=((-6, 3), (4, 5))),
    7: Pose(lean=2, feet=((-8, 8), (2, 8)), hands=((4, 3), (6, 2)), eyes="closed"),
    8: Pose(lean=3, feet=((-7, 8), (4, 8)), hands=((-6, -6), (7, -4)), eyes="wide", mouth="open"),
    10: Pose(hands=((-7, -9), (7, -9)), feet=((-4, 8), (4, 8)), eyes="x", mouth="open"),
    13: Pose(dy=-1, lean=-3, feet=((6, 5), (8, 3)), hands=((-9, 0), (-6, 3))),
    14: Pose(dy=-1, lean=-3, feet=((4, 7), (9, 2)), hands=((2, 7), (6, 6)), mouth="open"),
    15: Pose(back=True, feet=((-3, 6), (3, 8)), hands=((-4, -9), (4, -4))),
    16: Pose(back=True, feet=((-3, 8), (3, 6)), hands=((-4, -4), (4, -9))),
    18: Pose(dy=-2, feet=((-4, 8), (4, 8)), hands=((-9, -3), (9, -3)), eyes="closed"),
    19: Pose(dy=-3, feet=((-3, 7), (3, 7)), hands=((-9, -6), (9, -6)), eyes="closed"),
}


def figure(ch, n):
    if n == 9:  # bounce arc: curled into a ball
        c = draw_figure(ch, Pose(dy=2, crouch=3, feet=((-4, 3), (2, 3)), knees=(-5, -1), hands=((-5, 3), (-2, 4)), eyes="closed"))
        return rotate(c, 30)
    if n == 11:
        return scale_cell(draw_figure(ch, POSES[10]), 1.3, 0.45)
    if n == 12:
        return scale_cell(draw_figure(ch, POSES[10]), 0.45, 1.0)
    if n == 17:  # drill: head-down spin with a drill cone
        c = Canvas(32, 32)
        body = rotate(draw_figure(ch, Pose(hands=((-2, -9), (2, -9)), feet=((-2, 8), (2, 8)), eyes="closed")), 180)
        c.paste(offset(body, 0, -4), 0, 0)
        c.part(lambda d: d.polygon([(9, 22), (23, 22), (16, 31)], fill=255), (200, 200, 215), rim=1)
        for y in (24, 27):
            c.flat(lambda d: d.line((12 + (y - 22) // 2, y, 20 - (y - 22) // 2, y + 1), fill=255), (120, 120, 140))
        return c
    return draw_figure(ch, POSES[n])


# --- attack group cells ------------------------------------------------------------
def pose_cell(ch, kind, air=False):
    """The player's own cell in an attack: kind names the arm."""
    feet = ((-5, 5), (4, 7)) if air else ((-5, 8), (4, 8))
    knees = (-4, 2) if air else None
    dy = -2 if air else 0
    P = dict(dy=dy, feet=feet, knees=knees)
    if kind == "forward":
        return draw_figure(ch, Pose(hands=((-10, 0), (4, 5)), **P))
    if kind == "raise":
        return draw_figure(ch, Pose(hands=((-3, -10), (5, 4)), **P))
    if kind == "back":
        return draw_figure(ch, Pose(lean=2, hands=((7, -4), (6, 4)), **P))
    if kind == "down":
        return draw_figure(ch, Pose(hands=((-6, 8), (4, 8)), **P))
    if kind == "kick":
        return draw_figure(ch, Pose(lean=2, feet=((-11, 2), (4, 8)), knees=(-6, 0), hands=((2, -2), (6, 0)), dy=dy))
    if kind == "highkick":
        return draw_figure(ch, Pose(lean=3, feet=((-10, -6), (4, 8)), knees=(-6, -3), hands=((3, -4), (7, -1)), dy=dy))
    if kind == "crouch":
        return draw_figure(ch, Pose(crouch=3, feet=((-6, 5), (5, 5)), knees=(-6, 1), hands=((-6, 2), (5, 3))))
    if kind == "tackle":
        return draw_figure(ch, Pose(lean=-5, dy=2, feet=((3, 6), (8, 4)), hands=((-10, 1), (-8, 4))))
    if kind == "spin":
        return mirror(draw_figure(ch, Pose(hands=((-9, -2), (9, -2)), **P)))
    if kind == "uppercut":
        return draw_figure(ch, Pose(dy=-2, feet=((-3, 8), (4, 6)), hands=((-4, -13), (5, 3)), mouth="open"))
    return draw_figure(ch, Pose(**P))


def flash_cell(col, size=6):
    """A muzzle flash at the right edge of a cell drawn in front of the player."""
    c = Canvas(32, 32)
    c.part(lambda d: star_shape(d, 29, 16, size, size / 2.5, 0), col, rim=1)
    c.flat(lambda d: d.ellipse((27, 14, 31, 18), fill=255), (255, 255, 240))
    return c


def projectile(theme, frame, col):
    c = Canvas(32, 32)
    lt, base, dk = ramp(col)
    if theme == "bullet":
        r = 5 + frame % 2
        c.part(lambda d: d.ellipse((16 - r, 16 - r + 1, 16 + r, 16 + r - 1), fill=255), col, rim=2)
        c.flat(lambda d: d.rectangle((20, 14, 28, 17), fill=255), shade(col, 0.8), alpha=160)
    elif theme == "fireball":
        a = frame * 90
        c.part(lambda d: d.ellipse((8, 8, 23, 23), fill=255), col, light=(255, 230, 90), rim=2)
        c.flat(lambda d: d.pieslice((10, 10, 21, 21), a, a + 140, fill=255), (255, 210, 60))
        c.flat(lambda d: d.ellipse((13, 13, 18, 18), fill=255), (255, 250, 210))
    elif theme == "spread":
        c.part(lambda d: d.polygon([(6, 16), (16, 11), (26, 16), (16, 21)], fill=255), col, rim=1)
        c.flat(lambda d: d.ellipse((13, 14, 18, 18), fill=255), (255, 255, 255) if frame % 2 else lt)
    elif theme == "whirl":
        for i in range(4):
            y = 8 + i * 5
            w = 12 - i * 2 + (frame % 2) * 2
            c.part(lambda d: d.ellipse((16 - w, y, 16 + w, y + 5), fill=255), col, rim=1)
    elif theme == "homing":
        c.part(lambda d: d.polygon([(4, 16), (20, 10), (27, 16), (20, 22)], fill=255), col, rim=1)
        c.part(lambda d: d.polygon([(22, 11), (29, 7), (27, 16)], fill=255), dk, shades=False)
        c.part(lambda d: d.polygon([(22, 21), (29, 25), (27, 16)], fill=255), dk, shades=False)
        if frame % 2:
            c.flat(lambda d: d.ellipse((27, 14, 31, 18), fill=255), (255, 220, 90))
    elif theme == "charge":
        r = [5, 6, 8, 9, 12, 13][frame % 6]
        c.part(lambda d: d.ellipse((16 - r, 16 - r, 16 + r, 16 + r), fill=255), col, light=(230, 250, 255), rim=2)
        c.flat(lambda d: d.ellipse((16 - r // 2, 16 - r // 2, 16 + r // 3, 16 + r // 3), fill=255), (255, 255, 255))
    elif theme == "needle":
        for k, y in enumerate((12, 16, 20)):
            x0 = 4 + ((k + frame) % 2) * 3
            c.part(lambda d: d.line((x0, y, x0 + 20, y), fill=255, width=2), col, shades=False)
            c.px(x0, y, (255, 255, 255))
    elif theme == "boomerang":
        c.part(lambda d: d.polygon([(4, 10), (12, 6), (28, 20), (22, 26), (16, 14), (8, 18)], fill=255), col, rim=2)
    elif theme == "beam":
        c.part(lambda d: d.rectangle((0, 10, 31, 21), fill=255), col, outline=False, rim=2, light=(230, 255, 255))
        c.flat(lambda d: d.rectangle((0, 14, 31, 17), fill=255), (250, 255, 255))
    elif theme == "flame":
        k = frame % 2
        c.part(lambda d: d.polygon([(0, 30 - k * 3), (6, 10 + k * 4), (12, 18), (18, 4 + k * 5), (24, 16), (31, 8 + k * 2), (31, 31), (0, 31)], fill=255),
               col, light=(255, 220, 90), rim=2)
        c.flat(lambda d: d.polygon([(4, 31), (10, 20), (16, 26), (22, 18), (28, 31)], fill=255), (255, 230, 120))
    elif theme == "icewave":
        for k in range(3):
            x = 6 + k * 8 + (frame % 2) * 2
            c.part(lambda d: d.polygon([(x, 26), (x + 4, 6 + k * 4), (x + 8, 26)], fill=255), col, rim=1, light=(240, 250, 255))
    elif theme == "iceblock":
        c.part(lambda d: d.rectangle((0, 0, 31, 31), fill=255), (170, 225, 250), rim=2, light=(240, 250, 255))
        c.flat(lambda d: d.line((4, 12, 12, 4), fill=255, width=2), (250, 255, 255))
    elif theme == "lightning":
        pts = [(16, 0), (10, 11), (18, 12), (9, 31), (24, 9), (16, 9), (22, 0)]
        if frame % 2:
            pts = [(32 - x, y) for (x, y) in pts]
        c.part(lambda d: d.polygon(pts, fill=255), col, rim=1, light=(255, 255, 220))
    elif theme == "orbs":
        a = frame * 1.2
        for k in range(3):
            x, y = polar(16, 16, 8, a + k * 2.09)
            c.part(lambda d: d.ellipse((x - 4, y - 4, x + 4, y + 4), fill=255), col, rim=1, light=(240, 220, 255))
    elif theme == "airbomb":
        if frame == 0:
            c.part(lambda d: d.ellipse((9, 10, 22, 25), fill=255), col, rim=2)
            c.part(lambda d: d.polygon([(12, 10), (19, 10), (21, 4), (10, 4)], fill=255), shade(col, 1.3))
        else:
            r = [0, 6, 10, 14, 12][frame]
            c.part(lambda d: d.ellipse((16 - r, 16 - r, 16 + r, 16 + r), fill=255), (250, 150, 40), light=(255, 240, 120), rim=3)
            c.flat(lambda d: d.ellipse((16 - r // 2, 16 - r // 2, 16 + r // 2, 16 + r // 2), fill=255), (255, 250, 210))
    elif theme in ("swoosh", "sword", "tail", "punch", "uppercut", "quake"):
        r = 12 + frame % 3
        c.part(lambda d: d.arc((16 - r, 16 - r, 16 + r, 16 + r), 100 + frame * 20, 260 + frame * 20, fill=255, width=4), col, rim=1)
    else:
        c.part(lambda d: d.ellipse((10, 10, 21, 21), fill=255), col)
    return c


def blade_beside(col, kind):
    c = Canvas(32, 32)
    if kind == "up":   # blade arcing over the front
        c.part(lambda d: d.arc((6, 2, 46, 42), 180, 270, fill=255, width=5), (250, 250, 255), rim=1, light=(255, 255, 255))
        c.part(lambda d: d.line((31, 14, 14, 6), fill=255, width=3), col, rim=1)
    else:              # blade straight forward
        c.part(lambda d: d.polygon([(2, 16), (8, 13), (31, 13), (31, 19), (8, 19)], fill=255), col, rim=1, light=(255, 255, 255))
        c.flat(lambda d: d.line((8, 15, 30, 15), fill=255), (255, 255, 255))
    return c


def fist_beside(col, kick=False, high=False):
    c = Canvas(32, 32)
    y = 10 if high else (20 if kick else 15)
    for k in range(3):
        c.flat(lambda d: d.line((31 - k * 2, y - 3 + k * 3, 16 - k * 2, y - 3 + k * 3), fill=255), (255, 255, 255), alpha=150)
    c.part(lambda d: d.ellipse((20, y - 5, 31, y + 5), fill=255), col, rim=2)
    return c


def dust_beside(frame):
    c = Canvas(32, 32)
    for k in range(3):
        x = 30 - k * 9 - frame * 2
        r = 4 + k
        c.part(lambda d: d.ellipse((x - r, 28 - r, x + r, 28 + r // 2), fill=255), (200, 180, 150), rim=1)
    return c


def above_cell(col, kind):
    c = Canvas(32, 32)
    if kind == "lightning":
        c.part(lambda d: d.polygon([(14, 31), (18, 20), (13, 19), (20, 4), (17, 16), (22, 17)], fill=255), col, rim=1)
        c.part(lambda d: d.ellipse((8, 0, 24, 10), fill=255), (170, 170, 190), rim=2)
    else:
        for k in range(4):
            c.flat(lambda d: d.line((12 + k * 2, 31, 12 + k * 2, 10 + k * 3), fill=255, width=1), (255, 240, 200), alpha=170)
        c.part(lambda d: d.ellipse((10, 6, 20, 16), fill=255), col, rim=2)
    return c


def attack_group(ch, theme):
    col = THEME_COLOURS[theme]
    cells = [None] * 10
    if theme in ("bullet", "spread", "fireball", "whirl", "homing", "charge", "needle"):
        cells[0] = flash_cell(col)
        cells[1] = pose_cell(ch, "forward")
        cells[2] = flash_cell(col)
        cells[3] = pose_cell(ch, "forward", air=True)
        for k in range(6):
            cells[4 + k] = projectile(theme, k, col)
        if theme == "charge":
            big = projectile("charge", 5, col)
            cells[8], cells[9] = big, rotate(big, 45)
    elif theme == "sword":
        cells[0] = pose_cell(ch, "raise")
        cells[1] = blade_beside(col, "up")
        cells[2] = pose_cell(ch, "forward")
        cells[3] = pose_cell(ch, "down")
        cells[4] = blade_beside(col, "forward")
        cells[5] = pose_cell(ch, "forward", air=True)
        for k in range(4):
            cells[6 + k] = projectile("swoosh", k, col)
    elif theme == "tail":
        cells[0] = pose_cell(ch, "spin")
        cells[1] = projectile("swoosh", 0, col)
        cells[2] = pose_cell(ch, "back")
        for k in range(3, 10):
            cells[k] = projectile("swoosh", k, col)
    elif theme == "boomerang":
        cells[0] = pose_cell(ch, "back")
        cells[1] = flash_cell(col, 4)
        cells[2] = pose_cell(ch, "forward")
        for k in range(3, 10):
            cells[k] = rotate(projectile("boomerang", 0, col), (k - 3) * 45)
    elif theme == "icewave":
        cells[0] = pose_cell(ch, "raise")
        cells[1] = flash_cell(col)
        cells[2] = pose_cell(ch, "forward")
        cells[3] = pose_cell(ch, "down")
        cells[4] = projectile("icewave", 0, col)
        cells[5] = projectile("icewave", 1, col)
        cells[6] = projectile("iceblock", 0, col)
        for k in range(7, 10):
            cells[k] = projectile("icewave", k, col)
    elif theme == "punch":
        cells[0] = pose_cell(ch, "crouch")
        cells[1] = fist_beside(ch.get("gloves", ch["skin"]))
        cells[2] = pose_cell(ch, "forward")
        cells[3] = fist_beside(ch["shoes"], kick=True)
        cells[4] = pose_cell(ch, "kick")
        cells[5] = fist_beside(ch.get("gloves", ch["skin"]))
        cells[6] = pose_cell(ch, "forward", air=True)
        cells[7] = fist_beside(ch["shoes"], high=True)
        cells[8] = pose_cell(ch, "highkick")
        cells[9] = projectile("swoosh", 1, col)
    elif theme == "uppercut":
        cells[0] = pose_cell(ch, "crouch")
        cells[1] = above_cell(ch.get("gloves", ch["skin"]), "fist")
        cells[2] = pose_cell(ch, "uppercut")
        for k in range(3, 10):
            cells[k] = projectile("swoosh", k, col)
    elif theme == "airbomb":
        cells[0] = pose_cell(ch, "down", air=True)
        for k in range(1, 5):
            cells[k] = projectile("airbomb", k - 1 if k > 1 else 0, col if k == 1 else col)
        cells[1] = projectile("airbomb", 0, col)
        cells[2] = projectile("airbomb", 1, col)
        cells[3] = projectile("airbomb", 2, col)
        cells[4] = projectile("airbomb", 3, col)
        for k in range(5, 10):
            cells[k] = projectile("airbomb", 4, col)
    elif theme == "beam":
        cells[0] = pose_cell(ch, "back")
        cells[1] = flash_cell(col, 8)
        cells[2] = pose_cell(ch, "forward")
        cells[3] = flash_cell(col, 8)
        cells[4] = pose_cell(ch, "forward", air=True)
        cells[5] = projectile("beam", 0, col)
        for k in range(6, 10):
            cells[k] = projectile("charge", k - 6, col)
    elif theme == "flame":
        cells[0] = pose_cell(ch, "back")
        cells[1] = flash_cell(col, 7)
        cells[2] = pose_cell(ch, "forward")
        puff = Canvas(32, 32)
        for k in range(3):
            puff.part(lambda d: d.ellipse((2 + k * 6, 12 - k * 2, 10 + k * 6, 20 - k * 2), fill=255), (190, 190, 200), rim=1)
        cells[3] = puff
        for k in range(4):
            cells[4 + k] = projectile("flame", k // 2, col) if k % 2 == 0 else mirror(projectile("flame", k // 2, col))
        cells[8] = projectile("fireball", 0, col)
        cells[9] = projectile("fireball", 1, col)
    elif theme == "lightning":
        cells[0] = pose_cell(ch, "raise")
        cells[1] = above_cell(col, "lightning")
        cells[2] = pose_cell(ch, "forward")
        cells[3] = pose_cell(ch, "down")
        for k in range(4):
            cells[4 + k] = projectile("lightning", k, col if k < 2 else (150, 220, 255))
        cells[8] = projectile("charge", 2, col)
        cells[9] = projectile("charge", 3, col)
    elif theme == "quake":
        cells[0] = pose_cell(ch, "crouch")
        cells[1] = dust_beside(0)
        cells[2] = pose_cell(ch, "tackle")
        cells[3] = dust_beside(1)
        cells[4] = offset(pose_cell(ch, "tackle"), 0, 1)
        for k in range(5, 10):
            cells[k] = dust_beside(k % 2)
    elif theme == "orbs":
        cells[0] = pose_cell(ch, "raise")
        cells[1] = pose_cell(ch, "forward")
        for k in range(2, 10):
            cells[k] = projectile("orbs", k, col)
    return cells


# --- the small extras -------------------------------------------------------------
def life_icon(ch):
    c = Canvas(32, 32)
    big = draw_figure(ch, Pose())
    # the head, enlarged a little
    from PIL import Image
    import numpy as np
    head = Image.fromarray(big.a[0:18, 5:27], "RGBA").resize((29, 24), Image.NEAREST)
    c.paste(head, 1, 4)
    return c


def grenade(ch):
    c = Canvas(32, 32)
    col = shade(ch["shirt"], 0.7)
    c.part(lambda d: d.ellipse((7, 9, 24, 26), fill=255), col, rim=2)
    c.part(lambda d: d.rectangle((13, 5, 18, 10), fill=255), (150, 150, 160))
    c.flat(lambda d: d.line((18, 6, 23, 2), fill=255, width=1), (200, 170, 120))
    c.part(lambda d: star_shape(d, 24, 2, 3, 1.2), (255, 200, 60), shades=False)
    c.flat(lambda d: d.ellipse((10, 12, 14, 16), fill=255), (250, 250, 250))
    return c


def sparkle():
    c = Canvas(32, 32)
    c.part(lambda d: star_shape(d, 16, 16, 9, 2.5), (255, 250, 170), rim=1, light=(255, 255, 255))
    c.flat(lambda d: d.ellipse((14, 14, 18, 18), fill=255), (255, 255, 255))
    return c


def companion(ch, frame):
    c = Canvas(32, 32)
    col = ch["hat"]
    y = 10 + frame * 2
    c.part(lambda d: d.ellipse((8, y, 23, y + 14), fill=255), col, rim=2)
    for (wx, s) in ((5, -1), (26, 1)):
        c.part(lambda d: d.polygon([(wx, y + 6), (wx + s * 5, y - 2 + frame * 4), (wx + s * 2, y + 9)], fill=255),
               (250, 250, 255), rim=1)
    draw_eyes(c, 13, y + 6, "open")
    draw_eyes(c, 18, y + 6, "open")
    return c


def zanzou_item(ch):
    c = Canvas(32, 32)
    for k, a in ((2, 70), (1, 140), (0, 255)):
        fig = scale_cell(draw_figure(ch, POSES[1]), 0.8)
        fig.a[:, :, 3] = (fig.a[:, :, 3].astype(int) * a // 255).astype("uint8")
        c.paste(fig, -4 + k * 4, 0)
    return c


def option_item(ch):
    c = Canvas(32, 32)
    c.part(lambda d: d.ellipse((2, 2, 29, 29), fill=255), (250, 240, 180), rim=2)
    comp = scale_cell(companion(ch, 0), 0.8, anchor="center")
    c.paste(comp, 0, 0)
    return c


def gear_icon(theme, n):
    col = THEME_COLOURS.get(theme, (200, 200, 200))
    c = Canvas(32, 32)
    c.part(lambda d: d.rounded_rectangle((2, 2, 29, 29), 6, fill=255), shade(col, 0.45), rim=2)
    inner = projectile(theme if theme not in ("beam",) else "charge", 1, col)
    if theme in ("sword",):
        inner = Canvas(32, 32)
        inner.part(lambda d: d.polygon([(8, 24), (22, 6), (25, 9), (11, 27)], fill=255), col, rim=1)
        inner.part(lambda d: d.line((7, 20, 13, 26), fill=255, width=3), (200, 150, 60), shades=False)
    elif theme in ("punch", "uppercut"):
        inner = Canvas(32, 32)
        inner.part(lambda d: d.rounded_rectangle((8, 9, 23, 23), 5, fill=255), (230, 60, 60), rim=2)
    elif theme == "quake":
        inner = dust_beside(0)
    inner = scale_cell(inner, 0.8, anchor="center")
    c.paste(inner, 0, 0)
    c.pattern(24, 23, DIGITS[n % 10], {"#": (255, 255, 255)})
    return c


def build_one(k, game_dir):
    ch = CHARACTERS[k]
    themes, item_themes = group_themes(k, game_dir)
    s = Sheet(10, 13, 32)
    for n in range(20):
        s.set(n, figure(ch, n))
    s.set(20, life_icon(ch))
    h = Canvas(32, 32)
    heart_shape(h, 16, 12, 5, (240, 50, 80))
    s.set(21, h)
    s.set(24, grenade(ch))
    s.set(25, sparkle())
    s.set(30, companion(ch, 0))
    s.set(31, companion(ch, 1))
    for g in range(1, 8):
        for j, cell in enumerate(attack_group(ch, themes[g])):
            if cell is not None:
                s.set(40 + 10 * (g - 1) + j, cell)
    s.set(110, zanzou_item(ch))
    s.set(111, grenade(ch))
    pack = Canvas(32, 32)
    for (x, y) in ((-7, 4), (7, 4), (0, -4)):
        pack.paste(scale_cell(grenade(ch), 0.7, anchor="center"), x, y)
    s.set(112, pack)
    s.set(113, option_item(ch))
    order = ["fireball", "whirl", "flame", "icewave", "lightning", "homing", "sword", "beam", "orbs", "bullet"]
    for j in range(10):
        s.set(120 + j, gear_icon(item_themes.get(j + 1, order[j]), j + 1))
    return s, themes


def build_all(game_dir):
    out = []
    for k in range(10):
        s, _ = build_one(k, game_dir)
        out.append(s)
    return out
