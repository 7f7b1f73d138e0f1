"""Small pixel-art toolkit shared by the sheet painters.

Every sprite is built from "parts": a mask drawn with PIL primitives, painted
with three shades (light rim top-left, base, dark rim bottom-right) over a
near-black outline ring. Pure black (0, 0, 0) is the engine's transparent
colour, so nothing opaque may ever be pure black: `finish` lifts it.
"""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

OUTLINE = (16, 16, 24)
TRANSPARENT = (0, 0, 0, 0)


def clamp8(v):
    return max(0, min(255, int(v)))


def shade(rgb, f):
    """Scale a colour; f > 1 lightens toward white, f < 1 darkens."""
    r, g, b = rgb[:3]
    if f >= 1:
        t = f - 1
        return (clamp8(r + (255 - r) * t), clamp8(g + (255 - g) * t), clamp8(b + (255 - b) * t))
    return (clamp8(r * f), clamp8(g * f), clamp8(b * f))


def ramp(rgb):
    """Light, base and dark shade of a colour."""
    return (shade(rgb, 1.35), tuple(rgb[:3]), shade(rgb, 0.62))


def mix(a, b, t):
    return tuple(clamp8(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Canvas:
    """An RGBA picture held as a numpy array, painted part by part."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.a = np.zeros((h, w, 4), dtype=np.uint8)

    # --- masks -------------------------------------------------------------
    def mask(self, fn):
        """Run fn(ImageDraw) on an empty 1-bit picture and return the mask."""
        m = Image.new("L", (self.w, self.h), 0)
        fn(ImageDraw.Draw(m))
        return np.array(m) > 127

    @staticmethod
    def shift(m, dx, dy):
        out = np.zeros_like(m)
        h, w = m.shape
        xs0, xs1 = max(0, -dx), min(w, w - dx)
        ys0, ys1 = max(0, -dy), min(h, h - dy)
        if xs0 < xs1 and ys0 < ys1:
            out[ys0 + dy:ys1 + dy, xs0 + dx:xs1 + dx] = m[ys0:ys1, xs0:xs1]
        return out

    @classmethod
    def dilate(cls, m, diag=False):
        out = m.copy()
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            out |= cls.shift(m, dx, dy)
        if diag:
            for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
                out |= cls.shift(m, dx, dy)
        return out

    def put(self, m, rgb, alpha=255):
        self.a[m, 0] = rgb[0]
        self.a[m, 1] = rgb[1]
        self.a[m, 2] = rgb[2]
        self.a[m, 3] = alpha

    # --- painting ----------------------------------------------------------
    def part(self, fn, color, outline=True, shades=True, rim=1, light=None, dark=None, alpha=255):
        """Paint one shaded, outlined part whose shape fn draws in white."""
        m = self.mask(fn) if callable(fn) else fn
        if not m.any():
            return m
        if outline:
            ring = self.dilate(m) & ~m
            self.put(ring, OUTLINE, alpha)
        lt, base, dk = ramp(color)
        if light is not None:
            lt = light
        if dark is not None:
            dk = dark
        self.put(m, base, alpha)
        if shades:
            d = m & ~self.shift(m, -rim, -rim)
            l = m & ~self.shift(m, rim, rim) & ~d
            self.put(d, dk, alpha)
            self.put(l, lt, alpha)
        return m

    def flat(self, fn, color, alpha=255):
        m = self.mask(fn) if callable(fn) else fn
        self.put(m, color, alpha)
        return m

    def px(self, x, y, color, alpha=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.a[y, x, :3] = color[:3]
            self.a[y, x, 3] = alpha

    def pattern(self, x0, y0, rows, palette):
        """Hand-made pixel pattern: rows of characters, palette maps char -> colour."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in palette and palette[ch] is not None:
                    self.px(x0 + i, y0 + j, palette[ch])

    def outline_all(self):
        """Close the silhouette with an outline where parts were drawn without one."""
        m = self.a[:, :, 3] > 0
        ring = self.dilate(m) & ~m
        self.put(ring, OUTLINE)

    def image(self):
        return finish(Image.fromarray(self.a, "RGBA"))

    def paste(self, other, x, y):
        """Alpha-over another canvas (or RGBA image) at x, y."""
        src = other.a if isinstance(other, Canvas) else np.array(other.convert("RGBA"))
        h, w = src.shape[:2]
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.w, x + w), min(self.h, y + h)
        if x0 >= x1 or y0 >= y1:
            return
        s = src[y0 - y:y1 - y, x0 - x:x1 - x].astype(np.float32)
        d = self.a[y0:y1, x0:x1].astype(np.float32)
        sa = s[:, :, 3:4] / 255.0
        da = d[:, :, 3:4] / 255.0
        oa = sa + da * (1 - sa)
        rgb = np.where(oa > 0, (s[:, :, :3] * sa + d[:, :, :3] * da * (1 - sa)) / np.maximum(oa, 1e-6), 0)
        self.a[y0:y1, x0:x1, :3] = rgb.astype(np.uint8)
        self.a[y0:y1, x0:x1, 3] = (oa[:, :, 0] * 255).astype(np.uint8)


def finish(img):
    """Make the picture safe for both transparency paths: fully transparent
    pixels become (0,0,0,0), opaque pixels never pure black."""
    a = np.array(img.convert("RGBA"))
    clear = a[:, :, 3] == 0
    a[clear] = 0
    black = (~clear) & (a[:, :, 0] < 8) & (a[:, :, 1] < 8) & (a[:, :, 2] < 8)
    a[black, 0] = 16
    a[black, 1] = 16
    a[black, 2] = 24
    return Image.fromarray(a, "RGBA")


class Sheet:
    """A sprite sheet of equal cells numbered row by row."""

    def __init__(self, cols, rows, cw, ch=None):
        self.cols, self.rows = cols, rows
        self.cw, self.ch = cw, ch or cw
        self.img = Image.new("RGBA", (cols * self.cw, rows * self.ch), TRANSPARENT)
        self.filled = set()

    @property
    def count(self):
        return self.cols * self.rows

    def new(self):
        return Canvas(self.cw, self.ch)

    def set(self, n, cell):
        if not 0 <= n < self.count:
            raise IndexError(n)
        im = cell.image() if isinstance(cell, Canvas) else finish(cell)
        x, y = (n % self.cols) * self.cw, (n // self.cols) * self.ch
        self.img.paste(im, (x, y))
        self.filled.add(n)

    def get(self, n):
        x, y = (n % self.cols) * self.cw, (n // self.cols) * self.ch
        return self.img.crop((x, y, x + self.cw, y + self.ch))

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        finish(self.img).save(path, optimize=True)


def mirror(cell):
    c = Canvas(cell.w, cell.h)
    c.a = cell.a[:, ::-1].copy()
    return c


def rotate(cell, deg):
    im = Image.fromarray(cell.a, "RGBA").rotate(deg, resample=Image.NEAREST)
    c = Canvas(cell.w, cell.h)
    c.a = np.array(im)
    return c


def flip_v(cell):
    c = Canvas(cell.w, cell.h)
    c.a = cell.a[::-1].copy()
    return c


def offset(cell, dx, dy):
    src = Image.fromarray(cell.a, "RGBA")
    im = Image.new("RGBA", (cell.w, cell.h), TRANSPARENT)
    im.paste(src, (dx, dy))
    c = Canvas(cell.w, cell.h)
    c.a = np.array(im)
    return c


def scale_cell(cell, sx, sy=None, anchor="bottom"):
    """Squash or stretch a cell's content (nearest neighbour), keeping its base."""
    sy = sx if sy is None else sy
    im = Image.fromarray(cell.a, "RGBA")
    nw, nh = max(1, int(cell.w * sx)), max(1, int(cell.h * sy))
    s = im.resize((nw, nh), Image.NEAREST)
    out = Image.new("RGBA", (cell.w, cell.h), TRANSPARENT)
    x = (cell.w - nw) // 2
    y = cell.h - nh if anchor == "bottom" else (cell.h - nh) // 2
    out.paste(s, (x, y), s)
    c = Canvas(cell.w, cell.h)
    c.a = np.array(out)
    return c


_FONT_CACHE = {}

FONT_FILES = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf",
]


JP_FONT_FILES = [
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
]


def font(size, jp=False):
    if (size, jp) in _FONT_CACHE:
        return _FONT_CACHE[(size, jp)]
    f = None
    for path in (JP_FONT_FILES + FONT_FILES) if jp else FONT_FILES:
        if os.path.exists(path):
            f = ImageFont.truetype(path, size)
            break
    if f is None:
        f = ImageFont.load_default()
    _FONT_CACHE[(size, jp)] = f
    return f


def text(img, xy, s, size, fill, stroke=None, anchor="la"):
    d = ImageDraw.Draw(img)
    f = font(size, jp=any(ord(ch) > 127 for ch in s))
    if stroke:
        d.text(xy, s, font=f, fill=fill, stroke_width=2, stroke_fill=stroke, anchor=anchor)
    else:
        d.text(xy, s, font=f, fill=fill, anchor=anchor)


def circle(d, cx, cy, r, fill=255):
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=fill)


def thick_line(d, pts, w, fill=255):
    d.line(pts, fill=fill, width=w)
    r = w / 2.0
    for x, y in pts:
        d.ellipse((x - r + 0.5, y - r + 0.5, x + r - 0.5, y + r - 0.5), fill=fill)


def polar(cx, cy, r, ang):
    return (cx + r * math.cos(ang), cy + r * math.sin(ang))


def contact_sheet(sheet, path, scale=2, bg=(72, 84, 110)):
    """Scaled copy of a sheet over a checker background with cell numbers, to look at."""
    w, h = sheet.img.size
    out = Image.new("RGB", (w * scale, h * scale), bg)
    d = ImageDraw.Draw(out)
    step = 8 * scale
    for y in range(0, h * scale, step):
        for x in range(0, w * scale, step):
            if (x // step + y // step) % 2:
                d.rectangle((x, y, x + step - 1, y + step - 1), fill=shade(bg, 1.12))
    big = sheet.img.resize((w * scale, h * scale), Image.NEAREST)
    out.paste(big, (0, 0), big)
    d = ImageDraw.Draw(out)
    f = font(9)
    for n in range(sheet.count):
        x, y = (n % sheet.cols) * sheet.cw * scale, (n // sheet.cols) * sheet.ch * scale
        d.rectangle((x, y, x + sheet.cw * scale - 1, y + sheet.ch * scale - 1), outline=(40, 40, 60))
        d.text((x + 2, y + 1), str(n), font=f, fill=(255, 255, 0), stroke_width=1, stroke_fill=(0, 0, 0))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out.save(path)
