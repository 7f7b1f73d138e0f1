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


def twinkle(d, x, y, col, big=False):
    d.point((x, y), fill=col)
    if big:
        for (dx, dy) in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            d.point((x + dx, y + dy), fill=shade(col, 0.7))


def round_trip(xs, fn):
    """Calls fn(x) for x and its copies one width left and right, so the picture tiles sideways."""
    for x in xs:
        for off in (-W, 0, W):
            fn(x + off)


def pine(d, x, y, h, snow=True):
    """A fir tree in three tiers, outlined, lit from the left, with snow on each tier."""
    dark, base, lit = (24, 60, 62), (36, 88, 84), (60, 120, 110)
    d.rectangle((x - 3, y - 6, x + 3, y), fill=(70, 50, 50), outline=OUTLINE)
    for k in range(3):
        top = y - h + k * h // 4
        bot = y - 6 - (2 - k) * h // 5
        half = h // 5 + k * h // 8
        d.polygon([(x, top), (x + half, bot), (x - half, bot)], fill=base, outline=OUTLINE)
        d.polygon([(x, top + 2), (x - 1, bot - 1), (x - half + 3, bot - 1)], fill=lit)
        d.line((x + 1, top + 3, x + half - 2, bot - 1), fill=dark)
        if snow:
            d.polygon([(x, top + 1), (x + half // 2, top + (bot - top) // 2), (x, top + (bot - top) // 2 - 2),
                       (x - half // 2, top + (bot - top) // 2)], fill=(236, 244, 255))
            d.line((x - half + 2, bot - 1, x + half - 2, bot - 1), fill=(220, 232, 250))


def bg_snow_night():
    """A snowfield under a full moon; tiles sideways."""
    rng = np.random.default_rng(606)
    im = gradient((14, 18, 56), (64, 84, 146))
    d = ImageDraw.Draw(im)
    for _ in range(110):
        x, y = int(rng.integers(0, W)), int(rng.integers(0, 260))
        twinkle(d, x, y, (250, 250, 220) if y < 160 else (190, 200, 230), big=rng.random() < 0.15)
    # the moon with two rings of glow, its seas drawn in a second shade
    for r, col in ((70, (40, 50, 104)), (54, (58, 70, 128))):
        d.ellipse((470 - r, 96 - r, 470 + r, 96 + r), fill=col)
    d.ellipse((434, 60, 506, 132), fill=(250, 246, 222), outline=(206, 200, 170))
    for (x, y, r) in ((452, 82, 9), (482, 104, 12), (466, 116, 5), (490, 76, 5)):
        d.ellipse((x - r, y - r, x + r, y + r), fill=(228, 222, 190))
    d.arc((438, 64, 502, 128), 110, 200, fill=(255, 255, 240), width=2)
    # far mountains, peaks white under the moon
    peaks = [(60, 190, 110), (200, 170, 130), (330, 200, 90), (470, 160, 140), (600, 185, 100)]

    def mountain(x, top, half):
        d.polygon([(x - half, 330), (x, top), (x + half, 330)], fill=(62, 82, 134), outline=(40, 52, 96))
        d.polygon([(x, top), (x + half, 330), (x + half // 3, 330)], fill=(52, 70, 118))
        cap = (330 - top) // 3
        d.polygon([(x, top), (x + half * cap // (330 - top), top + cap), (x + 6, top + cap - 8),
                   (x - 4, top + cap), (x - half * cap // (330 - top), top + cap)], fill=(210, 222, 246))

    for (x, top, half) in peaks:
        for off in (-W, 0, W):
            mountain(x + off, top, half)
    wrap_poly(d, lambda x: 320 + 22 * math.sin(x * 2 * math.pi / 640 * 2) + 10 * math.sin(x * 2 * math.pi / 640 * 5),
              (150, 170, 218))
    wrap_poly(d, lambda x: 326 + 22 * math.sin(x * 2 * math.pi / 640 * 2) + 10 * math.sin(x * 2 * math.pi / 640 * 5),
              (186, 202, 238))
    round_trip([k * 80 + 24 for k in range(8)],
               lambda x: pine(d, x, 344 + int(12 * math.sin(x * 2 * math.pi / 640 * 2)), 56 + (x // 80 % 3) * 10))
    wrap_poly(d, lambda x: 380 + 14 * math.sin(x * 2 * math.pi / 640 * 3 + 1), (206, 218, 246))
    wrap_poly(d, lambda x: 384 + 14 * math.sin(x * 2 * math.pi / 640 * 3 + 1), (232, 240, 255))
    for k in range(16):  # blue moon shadows in the snow
        x, y = k * 40 + 10, 410 + (k * 37) % 50
        round_trip([x], lambda xx: d.arc((xx, y, xx + 30, y + 8), 200, 340, fill=(176, 192, 232)))
    for _ in range(90):  # falling snow
        x, y = int(rng.integers(0, W)), int(rng.integers(0, H))
        round_trip([x], lambda xx: d.rectangle((xx, y, xx + 1, y + 1), fill=(250, 250, 255)))
    return im


def bg_ice_tower():
    """Inside the ice tower: walls of ice blocks, icicles, windows onto the night and its aurora."""
    rng = np.random.default_rng(616)
    im = gradient((36, 64, 118), (80, 126, 180))
    d = ImageDraw.Draw(im)
    blues = [(96, 150, 206), (86, 140, 198), (106, 160, 214)]
    for row, y in enumerate(range(0, H, 32)):
        off = (row % 2) * 24
        for x in range(-48, W + 48, 48):
            col = mix(blues[int(rng.integers(0, 3))], (40, 70, 120), 0.25 + 0.35 * (1 - y / H))
            x0 = x + off
            d.rectangle((x0, y, x0 + 47, y + 31), fill=shade(col, 0.7))
            d.rectangle((x0 + 1, y + 1, x0 + 45, y + 29), fill=col)
            d.line((x0 + 1, y + 1, x0 + 45, y + 1), fill=shade(col, 1.25))
            d.line((x0 + 1, y + 1, x0 + 1, y + 29), fill=shade(col, 1.15))
            if rng.random() < 0.3:
                gx, gy = x0 + int(rng.integers(6, 36)), y + int(rng.integers(6, 20))
                d.line((gx, gy + 5, gx + 5, gy), fill=shade(col, 1.4))
    for cx in (160, 480):  # two tall windows
        x0, x1, y0, y1 = cx - 64, cx + 64, 70, 330
        sky = gradient((10, 14, 44), (30, 40, 96), x1 - x0, y1 - y0)
        sd = ImageDraw.Draw(sky)
        for k in range(6):  # the aurora, a ribbon of green and teal
            yy = 60 + k * 6
            pts = [(x, yy + 18 * math.sin((x + cx) / 26.0 + k * 0.5)) for x in range(0, x1 - x0 + 1, 4)]
            sd.line(pts, fill=mix((70, 220, 150), (60, 150, 200), k / 5.0), width=5)
        for _ in range(30):
            twinkle(sd, int(rng.integers(2, x1 - x0 - 2)), int(rng.integers(2, y1 - y0 - 2)), (250, 250, 225),
                    big=rng.random() < 0.2)
        if cx == 480:
            sd.ellipse((80, 24, 108, 52), fill=(250, 246, 222), outline=(206, 200, 170))
        m = Image.new("L", sky.size, 0)
        ImageDraw.Draw(m).rounded_rectangle((0, 0, x1 - x0, y1 - y0), 64, fill=255)
        im.paste(sky, (x0, y0), m)
        d.rounded_rectangle((x0 - 10, y0 - 10, x1 + 10, y1 + 6), 72, outline=OUTLINE, width=2)
        d.rounded_rectangle((x0 - 8, y0 - 8, x1 + 8, y1 + 4), 70, outline=(200, 232, 255), width=4)
        d.rounded_rectangle((x0 - 4, y0 - 4, x1 + 4, y1), 66, outline=(120, 170, 220), width=3)
        d.line((cx, y0 - 4, cx, y1), fill=(200, 232, 255), width=5)
        d.line((x0, 200, x1, 200), fill=(200, 232, 255), width=5)
        d.rectangle((x0 - 16, y1, x1 + 16, y1 + 14), fill=(170, 210, 240), outline=OUTLINE)
        d.line((x0 - 15, y1 + 1, x1 + 15, y1 + 1), fill=(236, 248, 255))
    for x in (0, 304, 624):  # pillars of clear ice
        d.rectangle((x, 0, x + 32, H), fill=(150, 200, 236), outline=OUTLINE)
        d.rectangle((x + 4, 0, x + 10, H), fill=(214, 240, 255))
        d.rectangle((x + 24, 0, x + 31, H), fill=(110, 160, 210))
        for y in range(40, H, 96):
            d.rectangle((x - 4, y, x + 36, y + 10), fill=(190, 226, 250), outline=OUTLINE)
    # the ceiling and its icicles stay in deep shades: the status texts are written over them
    d.rectangle((0, 0, W, 18), fill=(50, 84, 134), outline=OUTLINE)
    d.line((0, 16, W, 16), fill=(96, 140, 196))
    for k in range(40):  # icicles under the ceiling
        x = k * 16 + int(rng.integers(0, 6))
        h = 14 + int(rng.integers(0, 34))
        d.polygon([(x, 18), (x + 10, 18), (x + 4, 18 + h)], fill=(84, 132, 190), outline=OUTLINE)
        d.line((x + 2, 19, x + 4, 14 + h), fill=(170, 214, 248))
    for _ in range(40):  # frost sparkles
        twinkle(d, int(rng.integers(0, W)), int(rng.integers(20, H)), (240, 250, 255), big=True)
    return im


def bg_storm_cove():
    """A cove under a storm: low dark clouds, rain, lightning, a rough sea between rocks; tiles sideways."""
    rng = np.random.default_rng(626)
    im = gradient((30, 34, 48), (84, 94, 108))
    d = ImageDraw.Draw(im)
    for (y, r, step, fill, edge) in ((64, 22, 32, (64, 68, 84), (44, 48, 62)), (34, 26, 40, (52, 56, 70), (36, 40, 52))):
        d.rectangle((0, 0, W, y), fill=fill)  # the low ceiling of cloud, scalloped underneath
        for grow, col in ((1, edge), (0, fill)):
            for k in range(0, W + step, step):  # the steps divide the width, so the edge tiles
                yy = y + (k // step % 4) * 4
                d.ellipse((k - r - grow, yy - r - grow, k + r + grow, yy + r + grow), fill=col)
    tiled_clouds(d, rng, 9, 60, 120, (70, 74, 90), (44, 48, 62))
    bolt = [(372, 60), (360, 110), (378, 116), (352, 190), (370, 194), (342, 272), (352, 276), (338, 306)]
    d.line(bolt, fill=(150, 156, 200), width=7)
    d.line(bolt, fill=(250, 250, 220), width=3)
    tiled_clouds(d, rng, 8, 70, 170, (92, 98, 114), (58, 62, 78))
    sea = 300
    d.rectangle((0, sea, W, H), fill=(36, 66, 78))
    for k, y in enumerate(range(sea + 6, H, 14)):  # swell, lighter toward the shore
        col = mix((50, 88, 100), (84, 128, 136), (y - sea) / float(H - sea))
        amp, per = 3 + k % 3, 640 / (8 + k % 4 * 2)
        d.line([(x, y + amp * math.sin((x + k * 37) * 2 * math.pi / per)) for x in range(0, W + 1, 4)], fill=col, width=3)
        for j in range(6 + k):  # white caps
            x = int((j * 640 / (6 + k) + k * 53) % W)
            round_trip([x], lambda xx: d.arc((xx, y - 4, xx + 14, y + 4), 200, 340, fill=(206, 220, 226), width=2))

    def headland(x, top, half, lean):
        pts = [(x - half, sea + 30), (x - half + 10, top + 40), (x - 6 + lean, top), (x + 14 + lean, top + 8),
               (x + half - 8, top + 60), (x + half, sea + 30)]
        d.polygon(pts, fill=(58, 62, 72), outline=OUTLINE)
        d.polygon([(x - half + 12, top + 44), (x - 4 + lean, top + 4), (x + 2 + lean, top + 30),
                   (x - half + 20, sea + 20)], fill=(84, 90, 102))
        d.line((x + 4 + lean, top + 20, x + half - 16, sea + 20), fill=(42, 46, 54), width=2)
        d.arc((x - half - 6, sea + 18, x + half + 6, sea + 42), 190, 350, fill=(220, 232, 236), width=3)

    for (x, top, half, lean) in ((90, 200, 70, -10), (300, 262, 30, 4), (530, 230, 56, 8)):
        for off in (-W, 0, W):
            headland(x + off, top, half, lean)
    for _ in range(260):  # slanting rain
        x, y = int(rng.integers(0, W)), int(rng.integers(0, H))
        col = (130, 140, 160) if y < sea else (150, 170, 180)
        round_trip([x], lambda xx: d.line((xx, y, xx - 4, y + 12), fill=col))
    return im


# bgN is the picture of stage 1-N: grassland, cave, water temple, sky (tiled both ways), castle, ice tower,
# moonlit snowfield, stormy cove
STAGE_BACKGROUNDS = [bg_grassland, bg_cave, bg_water_temple, bg_sky, bg_castle, bg_ice_tower, bg_snow_night,
                     bg_storm_cove]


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
    # the heroes stand together on the grass in one group, the first in the middle, turned to
    # face one another (the sheets face left)
    group = (3, 8, 0, 4, 1)
    step = 72
    left = W // 2 - (len(group) * step - 8) // 2
    for n, k in enumerate(group):
        ch = Image.open(os.path.join(IMG_DIR, "char%d.png" % (k + 1))).convert("RGBA").crop((0, 0, 32, 32))
        big = ch.resize((64, 64), Image.NEAREST)
        if n < len(group) // 2:
            big = big.transpose(Image.FLIP_LEFT_RIGHT)
        im.paste(big, (left + n * step, 366), big)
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


BIG_LETTERS = {  # 5 x 7 letters for the big lettering of the game over
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "],
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    " ": ["     "] * 7,
}


def big_lettering(im, word, cx, y, px, colours):
    """Blocky letters of px-sized pixels: outline, shadow, then three shades from top to bottom."""
    light, base, dark = colours
    width = len(word) * 6 * px - px
    x0 = cx - width // 2
    d = ImageDraw.Draw(im)
    cells = [(x0 + (i * 6 + c) * px, y + r * px) for i, ch in enumerate(word)
             for r, row in enumerate(BIG_LETTERS[ch]) for c, v in enumerate(row) if v == "#"]
    for (x, yy) in cells:  # drop shadow, then the outline ring
        d.rectangle((x + px // 2, yy + px // 2, x + px + px // 2, yy + px + px // 2), fill=(8, 6, 12))
    for (x, yy) in cells:
        d.rectangle((x - 3, yy - 3, x + px + 2, yy + px + 2), fill=OUTLINE)
    for (x, yy) in cells:
        r = (yy - y) // px
        col = light if r < 2 else base if r < 5 else dark
        d.rectangle((x, yy, x + px - 1, yy + px - 1), fill=col)
        d.line((x, yy, x + px - 1, yy), fill=shade(col, 1.3))
    return width


def gameover_picture():
    """The game over, drawn over the whole screen: big lettering on a dark panel, the orb gone grey.
    The bottom left stays dark, where the game writes its prompts."""
    im = gradient((12, 10, 22), (40, 12, 24))
    d = ImageDraw.Draw(im)
    for k in range(0, W + H, 24):
        d.line((k, 0, k - H, H), fill=(20, 14, 30), width=4)
    x0, y0, x1, y1 = 56, 120, W - 56, 340
    d.rounded_rectangle((x0 + 6, y0 + 6, x1 + 6, y1 + 6), 16, fill=(6, 4, 10))
    d.rounded_rectangle((x0, y0, x1, y1), 16, fill=(28, 18, 36), outline=OUTLINE, width=3)
    d.rounded_rectangle((x0 + 5, y0 + 5, x1 - 5, y1 - 5), 12, outline=(170, 50, 60), width=4)
    d.rounded_rectangle((x0 + 10, y0 + 10, x1 - 10, y1 - 10), 8, outline=(90, 30, 44), width=2)
    big_lettering(im, "GAME OVER", W // 2, y0 + 36, 8, ((255, 130, 100), (228, 48, 48), (150, 24, 36)))
    # the orb of the title, its light gone out and cracked
    cx, cy, r = W // 2, y0 + 36 + 7 * 8 + 58, 26
    d.ellipse((cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2), fill=OUTLINE)
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(96, 104, 124))
    d.ellipse((cx - r + 4, cy - r + 4, cx + r - 2, cy + r - 2), fill=(120, 128, 150))
    d.ellipse((cx - 12, cy - 14, cx - 4, cy - 7), fill=(190, 198, 214))
    d.line([(cx - 4, cy - r + 1), (cx + 3, cy - 8), (cx - 2, cy + 2), (cx + 6, cy + 12), (cx + 2, cy + r - 1)],
           fill=OUTLINE, width=2)
    d.ellipse((cx - 34, cy + r - 2, cx + 34, cy + r + 8), fill=(20, 12, 26))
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
