"""Whole-screen pictures: stage backgrounds, the world map, title, menus, intro, clear and ending."""
import math
import os
import re

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import pix
from pix import OUTLINE, Canvas, Sheet, shade, mix, text, finish

W, H = 640, 480


def gradient(top, bottom, w=W, h=H):
    t = np.linspace(0, 1, h)[:, None]
    a = np.zeros((h, w, 3), dtype=np.float32)
    for i in range(3):
        a[:, :, i] = top[i] + (bottom[i] - top[i]) * t
    # ordered dither into bands, so the sky reads as pixel art
    return Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "RGB").quantize(24, dither=Image.Dither.NONE).convert("RGB")


def wrap_poly(d, fn, fill, w=W, base=H):
    """Polygon under a periodic height function fn(x) -> y, filled to the bottom."""
    pts = [(x, fn(x)) for x in range(0, w + 1, 4)]
    d.polygon(pts + [(w, base), (0, base)], fill=fill)


def cloud(d, x, y, s, fill, edge):
    for (dx, dy, r) in ((0, 0, 14), (16, -8, 18), (34, 0, 14), (18, 6, 14)):
        d.ellipse((x + dx * s - r * s - 1, y + dy * s - r * s - 1, x + dx * s + r * s + 1, y + dy * s + r * s + 1), fill=edge)
    for (dx, dy, r) in ((0, 0, 14), (16, -8, 18), (34, 0, 14), (18, 6, 14)):
        d.ellipse((x + dx * s - r * s, y + dy * s - r * s, x + dx * s + r * s, y + dy * s + r * s), fill=fill)


def tiled_clouds(d, rng, n, ymin, ymax, fill, edge, w=W):
    spots = [(rng.integers(0, w), rng.integers(ymin, ymax), rng.uniform(0.7, 1.3)) for _ in range(n)]
    parts = ((0, 0, 14), (16, -8, 18), (34, 0, 14), (18, 6, 14))
    for grow, col in ((1, edge), (0, fill)):  # all outlines first, so touching clouds merge
        for (x, y, s) in spots:
            for off in (-w, 0, w):  # drawn three times so the picture tiles sideways
                for (dx, dy, r) in parts:
                    cx, cy, rr = x + off + dx * s, y + dy * s, r * s + grow
                    d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=col)


def bg_grassland():
    rng = np.random.default_rng(101)
    im = gradient((110, 180, 250), (200, 236, 255))
    d = ImageDraw.Draw(im)
    tiled_clouds(d, rng, 6, 40, 200, (250, 252, 255), (200, 220, 245))
    wrap_poly(d, lambda x: 300 + 40 * math.sin(x * 2 * math.pi / 640 * 2) + 20 * math.sin(x * 2 * math.pi / 640 * 5), (120, 190, 130))
    wrap_poly(d, lambda x: 360 + 30 * math.sin(x * 2 * math.pi / 640 * 3 + 1) + 12 * math.sin(x * 2 * math.pi / 640 * 7), (80, 160, 90))
    wrap_poly(d, lambda x: 420 + 10 * math.sin(x * 2 * math.pi / 640 * 4), (60, 130, 70))
    for k in range(8):
        x = k * 80 + 30
        d.ellipse((x, 330 + (k % 3) * 8, x + 30, 360 + (k % 3) * 8), fill=(70, 150, 80))
    return im


def bg_cave():
    rng = np.random.default_rng(202)
    im = gradient((30, 24, 40), (60, 44, 50))
    d = ImageDraw.Draw(im)
    for _ in range(70):
        x, y = rng.integers(0, W), rng.integers(0, H)
        r = rng.integers(6, 26)
        col = tuple(int(v) for v in rng.integers(45, 70, 3))
        for off in (-W, 0, W):
            d.ellipse((x + off - r, y - r // 2, x + off + r, y + r // 2), fill=col)
    for k in range(16):  # stalactites, period 640
        x = k * 40 + 10
        h = 40 + (k * 37) % 70
        d.polygon([(x, 0), (x + 24, 0), (x + 12, h)], fill=(70, 56, 70))
        d.polygon([(x + 4, 0), (x + 12, 0), (x + 10, h - 12)], fill=(90, 76, 90))
    for k in range(10):
        x = k * 64 + 20
        d.ellipse((x, 200 + (k * 53) % 180, x + 4, 204 + (k * 53) % 180), fill=(120, 220, 200))
    return im


def bg_sunset():
    rng = np.random.default_rng(303)
    im = gradient((240, 120, 80), (255, 220, 140))
    d = ImageDraw.Draw(im)
    d.ellipse((420, 220, 540, 340), fill=(255, 240, 170))
    tiled_clouds(d, rng, 5, 60, 180, (255, 190, 150), (230, 140, 110))
    wrap_poly(d, lambda x: 280 + 70 * abs(math.sin(x * math.pi / 640 * 3)) ** 0.8 * -1 + 60, (150, 90, 120))
    wrap_poly(d, lambda x: 380 + 30 * math.sin(x * 2 * math.pi / 640 * 2), (110, 70, 100))
    wrap_poly(d, lambda x: 440 + 8 * math.sin(x * 2 * math.pi / 640 * 8), (80, 50, 80))
    return im


def bg_underwater():
    rng = np.random.default_rng(404)
    im = gradient((40, 120, 200), (10, 40, 100))
    d = ImageDraw.Draw(im)
    for k in range(10):  # light shafts
        x = k * 64
        d.polygon([(x, 0), (x + 24, 0), (x + 60, H), (x + 40, H)], fill=(60, 140, 215) if k % 2 else (50, 130, 210))
    for _ in range(40):
        x, y, r = rng.integers(0, W), rng.integers(0, H), rng.integers(2, 6)
        for off in (-W, 0, W):
            d.ellipse((x + off - r, y - r, x + off + r, y + r), outline=(160, 210, 250))
    wrap_poly(d, lambda x: 430 + 20 * math.sin(x * 2 * math.pi / 640 * 3), (190, 170, 110))
    for k in range(12):
        x = k * 53 + 10
        h = 60 + (k * 29) % 60
        pts = [(x + 6 * math.sin(t / 8.0) , 440 - t) for t in range(0, h, 4)]
        d.line(pts, fill=(40, 140, 80), width=5)
    return im


def bg_water_temple():
    """Under water, with temple columns; tiles sideways."""
    im = bg_underwater()
    d = ImageDraw.Draw(im)
    for k in range(4):  # columns, period 640
        x = k * 160 + 50
        d.rectangle((x, 60, x + 40, 440), fill=(70, 110, 150))
        d.rectangle((x + 4, 60, x + 12, 440), fill=(100, 145, 185))
        d.rectangle((x + 30, 60, x + 40, 440), fill=(55, 90, 130))
        d.rectangle((x - 8, 48, x + 48, 62), fill=(90, 130, 170))
        d.rectangle((x - 8, 432, x + 48, 446), fill=(90, 130, 170))
        for y in range(90, 430, 48):
            d.line((x + 2, y, x + 38, y), fill=(60, 98, 140))
    d.rectangle((0, 30, W, 46), fill=(80, 120, 160))
    for x in range(0, W, 32):
        d.polygon([(x, 46), (x + 32, 46), (x + 16, 58)], fill=(80, 120, 160))
    return im


def bg_sky():
    """Open sky that tiles in both directions (the picture is repeated up and down too)."""
    rng = np.random.default_rng(505)
    y = np.arange(H)[:, None]
    band = 0.5 + 0.5 * np.cos(y * 2 * np.pi / H)  # periodic, so the top meets the bottom
    a = np.zeros((H, W, 3), dtype=np.float32)
    top, mid = np.array((120, 180, 250)), np.array((175, 215, 255))
    a[:] = (top[None, None, :] * band[:, :, None] + mid[None, None, :] * (1 - band[:, :, None]))
    im = Image.fromarray(a.astype(np.uint8), "RGB").quantize(20, dither=Image.Dither.NONE).convert("RGB")
    d = ImageDraw.Draw(im)
    spots = [(rng.integers(0, W), rng.integers(0, H), rng.uniform(0.7, 1.5)) for _ in range(9)]
    parts = ((0, 0, 14), (16, -8, 18), (34, 0, 14), (18, 6, 14))
    for grow, col in ((1, (200, 220, 245)), (0, (250, 252, 255))):
        for (x, yy, s) in spots:
            for ox in (-W, 0, W):
                for oy in (-H, 0, H):
                    for (dx, dy, r) in parts:
                        cx, cy, rr = x + ox + dx * s, yy + oy + dy * s, r * s + grow
                        d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=col)
    for k in range(14):  # far birds
        x, yy = int(rng.integers(0, W)), int(rng.integers(0, H))
        d.line((x - 4, yy - 2, x, yy, x + 4, yy - 2), fill=(90, 110, 150))
    return im


def bg_castle():
    im = gradient((40, 36, 60), (70, 60, 80))
    d = ImageDraw.Draw(im)
    for y in range(0, H, 32):
        off = (y // 32 % 2) * 32
        for x in range(-64, W + 64, 64):
            d.rectangle((x + off + 1, y + 1, x + off + 62, y + 30), fill=(62, 56, 80))
            d.line((x + off + 1, y + 1, x + off + 62, y + 1), fill=(80, 72, 100))
    for k in range(5):  # windows, period 640
        x = k * 128 + 40
        d.rounded_rectangle((x, 120, x + 48, 230), 24, fill=(30, 26, 50))
        d.rectangle((x + 22, 120, x + 26, 230), fill=(62, 56, 80))
        d.ellipse((x + 10, 130, x + 20, 140), fill=(250, 240, 190))
    for k in range(5):
        x = k * 128 + 104
        d.rectangle((x, 280, x + 20, 420), fill=(120, 40, 50))
        d.polygon([(x, 420), (x + 20, 420), (x + 10, 440)], fill=(120, 40, 50))
        d.rectangle((x + 8, 300, x + 12, 320), fill=(230, 190, 70))
    return im


def bg_snow_night():
    rng = np.random.default_rng(606)
    im = gradient((20, 24, 70), (70, 90, 150))
    d = ImageDraw.Draw(im)
    for _ in range(90):
        x, y = rng.integers(0, W), rng.integers(0, 300)
        d.point((int(x), int(y)), fill=(250, 250, 220))
    d.ellipse((80, 50, 140, 110), fill=(250, 250, 220))
    d.ellipse((98, 44, 150, 100), fill=(24, 28, 74))
    wrap_poly(d, lambda x: 300 + 60 * -abs(math.sin(x * math.pi / 640 * 4)) + 50, (200, 215, 240))
    wrap_poly(d, lambda x: 380 + 20 * math.sin(x * 2 * math.pi / 640 * 3), (230, 240, 255))
    for k in range(10):
        x = k * 64 + 16
        y = 370 + int(20 * math.sin((x + 16) * 2 * math.pi / 640 * 3))
        d.polygon([(x, y), (x + 30, y), (x + 15, y - 50)], fill=(40, 90, 80))
        d.polygon([(x + 6, y - 26), (x + 24, y - 26), (x + 15, y - 50)], fill=(240, 245, 255))
    for _ in range(80):
        x, y = rng.integers(0, W), rng.integers(0, H)
        d.ellipse((int(x), int(y), int(x) + 2, int(y) + 2), fill=(250, 250, 255))
    return im


# bg1 grassland (1-1), bg2 cave, bg3 water temple (1-3), bg4 sky (1-4, tiled both ways), bg5 castle (1-5), bg6 snow
STAGE_BACKGROUNDS = [bg_grassland, bg_cave, bg_water_temple, bg_sky, bg_castle, bg_snow_night]


def world_map():
    """Bg07.jpg: an island under the fixed path grid (rows 3..10, columns 2..14 hold the paths)."""
    rng = np.random.default_rng(707)
    y, x = np.mgrid[0:H, 0:W]
    sea = np.zeros((H, W, 3), dtype=np.float32)
    sea[:] = (50, 110, 200)
    wave = (np.sin(x / 9.0 + np.sin(y / 17.0) * 2) > 0.93)
    sea[wave] = (110, 170, 235)
    # island: blobby shape around the path area
    cx, cy = 270, 220
    ang = np.arctan2(y - cy, x - cx)
    rad = np.hypot((x - cx) / 1.25, y - cy)
    edge = 175 + 22 * np.sin(ang * 3 + 0.5) + 14 * np.sin(ang * 7 + 1.3) + 8 * np.sin(ang * 13)
    land = rad < edge
    beach = (rad < edge + 10) & ~land
    img = sea.copy()
    img[beach] = (240, 220, 160)
    img[land] = (110, 190, 90)
    hills = land & (np.sin(x / 23.0) * np.cos(y / 19.0) > 0.6)
    img[hills] = (90, 170, 80)
    im = Image.fromarray(img.astype(np.uint8), "RGB")
    d = ImageDraw.Draw(im)
    # mountains in the north-east, trees scattered away from the paths
    for (mx, my) in ((110, 330), (170, 350), (80, 370)):
        d.polygon([(mx - 40, my + 30), (mx, my - 40), (mx + 40, my + 30)], fill=(140, 120, 100), outline=OUTLINE)
        d.polygon([(mx - 12, my - 18), (mx, my - 40), (mx + 12, my - 18)], fill=(250, 250, 255))
    for _ in range(60):
        tx, ty = int(rng.integers(60, 520)), int(rng.integers(60, 400))
        col, row = tx // 32, ty // 32
        if 1 <= col <= 15 and 2 <= row <= 11:
            continue
        if not land[ty, tx]:
            continue
        d.ellipse((tx - 9, ty - 12, tx + 9, ty + 4), fill=(50, 130, 60), outline=OUTLINE)
        d.rectangle((tx - 2, ty + 4, tx + 2, ty + 10), fill=(120, 80, 50))
    d.rectangle((0, 448, W, H), fill=(20, 30, 60))
    text(im, (12, 452), "WORLD MAP  -  ARROWS: MOVE   Z: ENTER STAGE", 16, (250, 250, 250))
    return im


def title_picture():
    rng = np.random.default_rng(808)
    im = bg_grassland()
    d = ImageDraw.Draw(im)
    d.rectangle((0, 430, W, H), fill=(120, 80, 50))
    d.rectangle((0, 426, W, 432), fill=(80, 170, 60))
    # the logo: the game's own title from config.txt
    title = TITLE_TEXT or "ORV STYLE"
    size = 72 if len(title) <= 10 else 52
    text(im, (W // 2 + 4, 124), title, size, (120, 40, 20), anchor="mm")
    text(im, (W // 2, 120), title, size, (255, 220, 60), stroke=(120, 40, 20), anchor="mm")
    text(im, (W // 2, 190), "a little platform adventure", 20, (255, 255, 255), stroke=(40, 60, 120), anchor="mm")
    text(im, (W // 2, 330), "PRESS  Z  OR  ENTER", 24, (255, 255, 255), stroke=(60, 40, 40), anchor="mm")
    # a few heroes standing on the grass
    from sheet_char import build_one
    for k, x in ((0, 160), (3, 240), (4, 400), (8, 480)):
        ch = Image.open(os.path.join(IMG_DIR, "char%d.png" % (k + 1))).convert("RGBA").crop((0, 0, 32, 32))
        big = ch.resize((64, 64), Image.NEAREST)
        if k % 2:
            big = big.transpose(Image.FLIP_LEFT_RIGHT)
        im.paste(big, (x, 366), big)
    return im


def menu_bg():
    im = gradient((30, 40, 90), (80, 40, 110))
    d = ImageDraw.Draw(im)
    for k in range(0, W + H, 40):
        d.line((k, 0, k - H, H), fill=(50, 50, 110), width=12)
    d.rectangle((0, 0, W, 40), fill=(20, 20, 50))
    text(im, (W // 2, 20), "STAGE SELECT", 22, (255, 220, 90), stroke=(20, 20, 50), anchor="mm")
    return im


def charselect_bg():
    im = gradient((90, 30, 40), (160, 80, 40))
    d = ImageDraw.Draw(im)
    for k in range(0, W, 32):
        d.rectangle((k, 0, k + 15, H), fill=(110, 40, 45))
    d.rectangle((0, 440, W, H), fill=(40, 20, 20))
    text(im, (W // 2, 460), "UP / DOWN: CHOOSE      Z: START", 18, (255, 230, 180), anchor="mm")
    return im


def entry_sheet(labels, cw, chh, colors, icons=None):
    """Two columns (normal, highlighted) of labelled entries, one row per label."""
    im = Image.new("RGBA", (cw * 2, chh * len(labels)), (0, 0, 0, 0))
    for r, lab in enumerate(labels):
        for col in range(2):
            x0, y0 = col * cw, r * chh
            tile = Image.new("RGBA", (cw, chh), (0, 0, 0, 0))
            d = ImageDraw.Draw(tile)
            base = colors[r % len(colors)]
            fill = shade(base, 1.25) if col else shade(base, 0.55)
            d.rounded_rectangle((1, 1, cw - 2, chh - 2), min(8, chh // 3), fill=fill + (255,), outline=OUTLINE + (255,))
            d.line((4, 2, cw - 5, 2), fill=shade(fill, 1.3) + (255,))
            tx = 8
            if icons and icons[r] is not None:
                ic = icons[r]
                if ic.size[1] > chh - 2:
                    ic = ic.resize((chh - 2, chh - 2), Image.NEAREST)
                tile.paste(ic, (4, (chh - ic.size[1]) // 2), ic)
                tx = 8 + ic.size[0]
            size = max(10, min(18, chh - 8))
            text(tile, (tx, chh // 2), lab, size, (255, 255, 255) if col else (230, 230, 240),
                 stroke=OUTLINE if col else None, anchor="lm")
            if col:
                d.polygon([(cw - 14, chh // 2 - 5), (cw - 6, chh // 2), (cw - 14, chh // 2 + 5)], fill=(255, 230, 90, 255))
            im.paste(tile, (x0, y0), tile)
    return finish(im)


def arrow_tile(cw, chh, up):
    im = Image.new("RGBA", (cw, chh), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    cx, cy = cw // 2, chh // 2
    h = max(4, chh // 2 - 2)
    pts = [(cx - h, cy + h // 2), (cx + h, cy + h // 2), (cx, cy - h // 2)] if up else \
          [(cx - h, cy - h // 2), (cx + h, cy - h // 2), (cx, cy + h // 2)]
    d.polygon(pts, fill=(255, 220, 90, 255), outline=OUTLINE + (255,))
    return im


# The character pictures of the character select (display type 1) and the stage entries of
# the stage select (display type 1) are cut by the sizes config.txt gives:
STAGEMENU_STRING_SIZE = (240, 32)   # [STAGEMENU STRING SIZE]
MENU_STRING_SIZE = (200, 20)        # [MENU STRING SIZE] (the built-in size)
TITLE_TEXT = None                   # [STRING TITLE] of config.txt
CHAR_LABELS = None                  # the names the character files give, when there are files
MENU_LABELS = None                  # the stage captions config.txt gives


def stagemenuptn():
    from sheet_char import CHARACTERS
    cw, chh = STAGEMENU_STRING_SIZE
    icons = [Image.open(os.path.join(IMG_DIR, "char%d.png" % (k + 1))).convert("RGBA").crop((0, 64, 32, 96))
             for k in range(10)]
    labels = [c["name"].upper() for c in CHARACTERS]
    if CHAR_LABELS:
        labels = [CHAR_LABELS[k] or labels[k] for k in range(10)]
    from sheet_block import CHAR_COLOURS
    return entry_sheet(labels, cw, chh, CHAR_COLOURS, icons)


def menuptn():
    cw, chh = MENU_STRING_SIZE
    labels = ["STAGE %d-%d" % ((n // 10) + 1, (n % 10) + 1) for n in range(40)] + ["LOG OUT"]
    if MENU_LABELS:
        labels = [MENU_LABELS[n] or labels[n] for n in range(41)]
    colors = [(60, 150, 80), (200, 120, 50), (70, 110, 210), (170, 70, 170)]
    sheet = entry_sheet(labels, cw, chh, colors)
    out = Image.new("RGBA", (cw * 2, chh * 42), (0, 0, 0, 0))
    out.paste(sheet, (0, 0))
    out.paste(arrow_tile(cw, chh, True), (0, chh * 41))
    out.paste(arrow_tile(cw, chh, False), (cw, chh * 41))
    return finish(out)


def intro_picture():
    im = gradient((20, 30, 70), (10, 10, 30))
    d = ImageDraw.Draw(im)
    d.rectangle((20, 120, W - 20, 400), outline=(250, 210, 90), width=3)
    d.rectangle((26, 126, W - 26, 394), outline=(120, 90, 40), width=1)
    for k in range(12):
        x = 40 + k * 50
        d.ellipse((x, 440, x + 6, 446), fill=(250, 210, 90))
    return im


def clear_picture():
    im = bg_sunset()
    text(im, (W // 2 + 3, 203), "STAGE CLEAR!!", 56, (120, 40, 20), anchor="mm")
    text(im, (W // 2, 200), "STAGE CLEAR!!", 56, (255, 240, 120), stroke=(120, 40, 20), anchor="mm")
    return im


def gameover_picture():
    im = gradient((10, 10, 20), (60, 10, 20))
    text(im, (W // 2, 220), "GAME OVER", 64, (230, 40, 40), stroke=(30, 0, 0), anchor="mm")
    return im


def ending_picture():
    im = bg_snow_night()
    ground = im.crop((0, 300, W, H))
    d = ImageDraw.Draw(im)
    for k in range(30):
        a = k * 2 * math.pi / 30
        d.line((W // 2, 180, W // 2 + 400 * math.cos(a), 180 + 400 * math.sin(a)), fill=(60, 70, 130), width=6)
    im.paste(ground, (0, 300))
    text(im, (W // 2, 110), "CONGRATULATIONS!", 48, (255, 230, 100), stroke=(60, 30, 10), anchor="mm")
    text(im, (W // 2, 170), "Every stage is cleared. Thank you for playing!", 20, (255, 255, 255), stroke=(20, 20, 60), anchor="mm")
    for k in range(10):
        ch = Image.open(os.path.join(IMG_DIR, "char%d.png" % (k + 1))).convert("RGBA").crop((256, 32, 288, 64))
        big = ch.resize((48, 48), Image.NEAREST)
        im.paste(big, (80 + k * 50, 300 + (k % 2) * 16), big)
    text(im, (W // 2, 440), "PRESS T OR ENTER FOR THE TITLE", 18, (255, 255, 255), stroke=(30, 40, 90), anchor="mm")
    return im


def recolor_blocks(src_path, tint, cells):
    """A stage's own block sheet: the terrain cells of the default one in another tint."""
    im = Image.open(src_path).convert("RGBA")
    a = np.array(im).astype(np.float32)
    for n in cells:
        x, y = (n % 10) * 32, (n // 10) * 32
        sub = a[y:y + 32, x:x + 32]
        lum = sub[:, :, :3].mean(axis=2, keepdims=True)
        sub[:, :, :3] = np.clip(lum * np.array(tint) / 128.0, 18, 255)
    return finish(Image.fromarray(a.astype(np.uint8), "RGBA"))


IMG_DIR = ""


def save(im, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.endswith(".jpg"):
        im.convert("RGB").save(path, quality=88)
    else:
        im.save(path, optimize=True)


def build_all(game_dir):
    global IMG_DIR
    IMG_DIR = os.path.join(game_dir, "Kv", "img")
    for k, fn in enumerate(STAGE_BACKGROUNDS):
        save(fn(), os.path.join(IMG_DIR, "bg%d.png" % (k + 1)))
    save(world_map(), os.path.join(IMG_DIR, "Bg07.jpg"))
    save(title_picture(), os.path.join(IMG_DIR, "title.png"))
    save(menu_bg(), os.path.join(IMG_DIR, "menubg.png"))
    save(charselect_bg(), os.path.join(IMG_DIR, "stagemenubg.png"))
    save(stagemenuptn(), os.path.join(IMG_DIR, "stagemenuptn.png"))
    save(menuptn(), os.path.join(IMG_DIR, "menuptn.png"))
    save(intro_picture(), os.path.join(IMG_DIR, "intro.png"))
    save(clear_picture(), os.path.join(IMG_DIR, "clear.png"))
    save(gameover_picture(), os.path.join(IMG_DIR, "gameover.png"))
    save(ending_picture(), os.path.join(IMG_DIR, "kan.png"))
    save(recolor_blocks(os.path.join(IMG_DIR, "block.png"), (150, 130, 190), range(0, 20)),
         os.path.join(IMG_DIR, "block_castle.png"))
