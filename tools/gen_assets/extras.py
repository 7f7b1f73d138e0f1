"""Pictures and music that the game's data files name beyond the fixed set.

The configuration, stage, character and boss files name their own pictures and music by
path ("Kv/img/..", "Kv/bgm/.."). Every such name that the fixed set does not cover gets a
picture or a song made from its name, so that every file the game loads exists.
"""
import glob
import os
import re
import zlib

import numpy as np
from PIL import Image

from pix import finish

QUOTED = re.compile(r'"([^"]+)"')


def data_files(game_dir):
    pats = ["*.txt", "Kv/map/*.txt", "Kv/chars/*.txt", "Kv/boss/*.txt"]
    out = []
    for p in pats:
        out += sorted(glob.glob(os.path.join(game_dir, p)))
    return out


def read_text(path):
    try:
        return open(path, "rb").read().decode("cp932", "replace")
    except OSError:
        return ""


def named_files(game_dir):
    """Every quoted path under Kv/ in the data files (forward slashes)."""
    names = set()
    for f in data_files(game_dir):
        for line in read_text(f).splitlines():
            if line.startswith("//"):
                continue
            for m in QUOTED.finditer(line):
                p = m.group(1).strip().replace("\\", "/")
                if p.startswith("Kv/") and os.path.splitext(p)[1].lower() in (".png", ".jpg", ".bmp", ".ogg", ".wav", ".mp3"):
                    names.add(p)
    return sorted(names)


def config_pair(game_dir, key, default):
    """The last "[KEY] = a, b" of config.txt."""
    val = default
    for line in read_text(os.path.join(game_dir, "config.txt")).splitlines():
        if line.startswith(key) and "=" in line:
            nums = re.findall(r"-?\d+", line.split("=", 1)[1])
            if len(nums) >= 2:
                val = (int(nums[0]), int(nums[1]))
    return val


def config_string(game_dir, key):
    for line in read_text(os.path.join(game_dir, "config.txt")).splitlines():
        if line.startswith(key):
            m = QUOTED.search(line)
            if m:
                return m.group(1)
    return None


def char_names(game_dir, count=10):
    names = []
    for k in range(count):
        name = None
        section = None
        for line in read_text(os.path.join(game_dir, "Kv", "chars", "char%d.txt" % (k + 1))).splitlines():
            if line.startswith("["):
                section = line.strip()
            elif section == "[Default]" and line.startswith("CharName"):
                m = QUOTED.search(line)
                if m:
                    name = m.group(1)
        names.append(name)
    return names


def tint_picture(im, name):
    """A copy of a picture in another hue, chosen by the name."""
    h = zlib.crc32(name.encode()) % 360
    a = np.array(im.convert("RGBA")).astype(np.float32)
    rgb = a[:, :, :3]
    ang = np.radians(h)
    # rotate hue around the grey axis
    k = np.array([1, 1, 1]) / np.sqrt(3)
    c, s = np.cos(ang), np.sin(ang)
    K = np.array([[0, -k[2], k[1]], [k[2], 0, -k[0]], [-k[1], k[0], 0]])
    R = np.eye(3) * c + s * K + (1 - c) * np.outer(k, k)
    out = np.clip(rgb @ R.T, 0, 255)
    keep = a[:, :, 3] == 0
    a[:, :, :3] = out
    a[keep] = 0
    return finish(Image.fromarray(a.astype(np.uint8), "RGBA"))


def make_picture(out_dir, rel):
    import pictures
    img_dir = os.path.join(out_dir, "Kv", "img")
    base = os.path.basename(rel).lower()
    stem = os.path.splitext(base)[0]
    src = None
    for sheet in ("enemy2", "enemy", "block", "boss", "item", "object", "fieldobject"):
        if stem.startswith(sheet):
            src = Image.open(os.path.join(img_dir, sheet + ".png"))
            break
    if src is not None:
        im = tint_picture(src, rel)
    elif "intro" in stem:
        im = pictures.intro_picture()
    elif "clear" in stem:
        im = pictures.clear_picture()
    elif "over" in stem:
        im = pictures.gameover_picture()
    elif "title" in stem:
        im = pictures.title_picture()
    elif "ending" in stem or stem.startswith("kan"):
        im = pictures.ending_picture()
    elif "stagemenuptn" in stem or "charptn" in stem:
        im = pictures.stagemenuptn()
    elif "ptn" in stem:
        im = pictures.menuptn()
    elif "stagemenu" in stem or "charselect" in stem:
        im = pictures.charselect_bg()
    elif "menu" in stem:
        im = pictures.menu_bg()
    else:
        k = zlib.crc32(rel.encode()) % len(pictures.STAGE_BACKGROUNDS)
        im = tint_picture(pictures.STAGE_BACKGROUNDS[k](), rel)
    path = os.path.join(out_dir, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if base.endswith(".jpg"):
        im.convert("RGB").save(path, quality=88)
    elif base.endswith(".bmp"):
        im.convert("RGB").save(path)
    else:
        finish(im).save(path, optimize=True)


def configure(game_dir):
    """Sizes and labels of the menu pictures, from config.txt and the character files."""
    import pictures
    pictures.STAGEMENU_STRING_SIZE = config_pair(game_dir, "[STAGEMENU STRING SIZE]", pictures.STAGEMENU_STRING_SIZE)
    pictures.MENU_STRING_SIZE = config_pair(game_dir, "[MENU STRING SIZE]", pictures.MENU_STRING_SIZE)
    pictures.TITLE_TEXT = config_string(game_dir, "[STRING TITLE]")
    names = char_names(game_dir)
    if any(names):
        pictures.CHAR_LABELS = names
    caps = [config_string(game_dir, "[STRING NEWGAME]")]
    caps += [config_string(game_dir, "[STRING CONTINUE%d]" % n) for n in range(1, 40)]
    caps += [config_string(game_dir, "[STRING LOGOUT]")]
    if any(caps):
        pictures.MENU_LABELS = caps


def build_all(game_dir, out_dir, fixed_images, fixed_music):
    """Reads the data files of game_dir; writes what they name under out_dir."""
    import music
    import sounds
    import synth
    made = []
    songs = []
    for rel in named_files(game_dir):
        ext = os.path.splitext(rel)[1].lower()
        base = os.path.basename(rel)
        if rel.startswith("Kv/img/") and ext in (".png", ".jpg", ".bmp"):
            if base in fixed_images and ext != ".bmp":
                continue
            make_picture(out_dir, rel)
            made.append(rel)
        elif rel.startswith("Kv/bgm/") and ext == ".ogg":
            if base not in fixed_music:
                songs.append(base)
        elif ext in (".wav", ".ogg", ".mp3"):
            path = os.path.join(out_dir, rel)
            if not os.path.exists(path):
                x = sounds.make_effect("kettei")
                if ext == ".wav":
                    synth.write_wav(path, x)
                elif ext == ".mp3":
                    synth.write_mp3(path, x)
                else:
                    synth.write_ogg(path, x)
                made.append(rel)
    if songs:
        music.build_all(out_dir, extra=songs, only=songs)
        made += ["Kv/bgm/" + s for s in songs]
    return made
