"""fieldobject.png: 40 cells of 32x32, 10 per row (world-map path pieces and stage markers)."""
from pix import OUTLINE, Canvas, Sheet, shade
from sheet_item import draw_digit, star_shape

FIELD_CELLS = {
    0: "path crossing / start cell (codes 1, 1401)", 1: "vertical path (2)", 2: "horizontal path (3)",
    3: "path end (4)", 4: "corner path (5)", 5: "bridge (6)", 6: "stepping stones (7)",
    21: "stage 1 marker (22)", 22: "stage 2 marker (23)",
}
for n in range(7, 21):
    FIELD_CELLS[n] = "decoration"
for n in range(23, 40):
    FIELD_CELLS[n] = "stage marker %d (spare)" % (n - 20)

PATH = (236, 214, 160)


def path_piece(kind):
    c = Canvas(32, 32)
    col = PATH
    if kind in ("cross", "v"):
        c.part(lambda d: d.rectangle((11, 0, 20, 31), fill=255), col, rim=1)
    if kind in ("cross", "h"):
        c.part(lambda d: d.rectangle((0, 11, 31, 20), fill=255), col, rim=1)
    if kind == "cross":
        c.flat(lambda d: d.rectangle((11, 12, 20, 19), fill=255), col)
        c.part(lambda d: d.ellipse((8, 8, 23, 23), fill=255), col, rim=1)
    if kind == "end":
        c.part(lambda d: d.ellipse((6, 6, 25, 25), fill=255), (200, 80, 80), rim=2)
        c.flat(lambda d: d.ellipse((12, 12, 19, 19), fill=255), (250, 220, 200))
    if kind == "corner":
        c.part(lambda d: d.rectangle((11, 11, 31, 20), fill=255) or d.rectangle((11, 11, 20, 31), fill=255), col, rim=1)
    if kind == "bridge":
        c.part(lambda d: d.rectangle((0, 10, 31, 21), fill=255), (170, 110, 60), rim=1)
        for x in range(3, 32, 6):
            c.flat(lambda d: d.line((x, 11, x, 20), fill=255), (120, 80, 40))
    if kind == "stones":
        for (x, y) in ((4, 13), (14, 11), (24, 14)):
            c.part(lambda d: d.ellipse((x, y, x + 7, y + 6), fill=255), (180, 180, 190), rim=1)
    # the path is drawn over the map picture; dots show the way
    if kind in ("v", "h"):
        for t in (6, 16, 26):
            x, y = (15, t) if kind == "v" else (t, 15)
            c.flat(lambda d: d.rectangle((x, y, x + 1, y + 1), fill=255), shade(col, 0.7))
    return c


def marker(n, col):
    c = Canvas(32, 32)
    c.part(lambda d: d.rounded_rectangle((3, 3, 28, 28), 6, fill=255), col, rim=2)
    c.part(lambda d: d.rounded_rectangle((8, 8, 23, 23), 3, fill=255), (250, 250, 240), rim=1)
    if n >= 10:
        draw_digit(c, n // 10, 11, 13, OUTLINE)
        draw_digit(c, n % 10, 17, 13, OUTLINE)
    else:
        draw_digit(c, n, 14, 13, OUTLINE)
    return c


def deco(k):
    c = Canvas(32, 32)
    kind = k % 7
    if kind == 0:  # tree
        c.part(lambda d: d.rectangle((14, 20, 18, 30), fill=255), (130, 84, 50))
        c.part(lambda d: d.ellipse((5, 2, 27, 24), fill=255), (60, 160, 70), rim=2)
    elif kind == 1:  # hill
        c.part(lambda d: d.pieslice((1, 8, 31, 48), 180, 360, fill=255), (110, 190, 90), rim=2)
    elif kind == 2:  # castle
        c.part(lambda d: d.rectangle((5, 10, 26, 30), fill=255), (170, 170, 180), rim=2)
        for x in (5, 12, 19):
            c.part(lambda d: d.rectangle((x, 5, x + 6, 10), fill=255), (170, 170, 180))
        c.part(lambda d: d.rounded_rectangle((12, 19, 19, 30), 3, fill=255), (80, 60, 50))
        c.part(lambda d: d.polygon([(16, 0), (22, 3), (16, 6)], fill=255), (230, 60, 60))
    elif kind == 3:  # rock
        c.part(lambda d: d.polygon([(4, 28), (9, 12), (18, 8), (27, 16), (29, 28)], fill=255), (150, 140, 130), rim=2)
    elif kind == 4:  # flowers
        for (x, y, col) in ((8, 18, (240, 90, 90)), (18, 12, (250, 220, 70)), (24, 22, (240, 140, 220))):
            c.part(lambda d: d.ellipse((x - 3, y - 3, x + 3, y + 3), fill=255), col, rim=1)
    elif kind == 5:  # house
        c.part(lambda d: d.rectangle((7, 15, 25, 30), fill=255), (230, 210, 170), rim=1)
        c.part(lambda d: d.polygon([(3, 16), (16, 4), (29, 16)], fill=255), (70, 110, 200), rim=2)
    else:  # star
        c.part(lambda d: star_shape(d, 16, 16, 12, 5), (250, 220, 60), rim=2)
    return c


def build():
    s = Sheet(10, 4, 32)
    for n, kind in enumerate(("cross", "v", "h", "end", "corner", "bridge", "stones")):
        s.set(n, path_piece(kind))
    for n in range(7, 21):
        s.set(n, deco(n - 7))
    s.set(21, marker(1, (220, 60, 60)))
    s.set(22, marker(2, (60, 110, 220)))
    for n in range(23, 40):
        s.set(n, marker(n - 20, (60, 170, 80) if n % 2 else (230, 150, 40)))
    return s
