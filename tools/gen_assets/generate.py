#!/usr/bin/env python3
"""Regenerates every picture and sound of the sample game (deterministic).

Run from the project root or anywhere: python3 tools/gen_assets/generate.py
Options: --only NAME[,NAME]  (block,item,object,field,enemy,enemy2,boss,char,pictures,sounds,music,extras)
         --preview DIR        also write 2x contact sheets with cell numbers to DIR
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True

try:
    import numpy  # noqa: F401
    import PIL  # noqa: F401
except ImportError:
    # A private python (pyenv, venv) may lack the Debian packages: use the system one.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
GAME = os.path.join(ROOT, "game")
IMG = os.path.join(GAME, "Kv", "img")

import pix  # noqa: E402

FIXED_PICTURES = {"bg1.png", "bg2.png", "bg3.png", "bg4.png", "bg5.png", "bg6.png", "Bg07.jpg", "title.png",
                  "menubg.png", "stagemenubg.png", "stagemenuptn.png", "menuptn.png", "intro.png", "clear.png",
                  "gameover.png", "kan.png", "block_castle.png"}


def sheets():
    import sheet_block
    import sheet_item
    import sheet_object
    import sheet_enemy
    import sheet_boss
    import sheet_char
    import sheet_field
    return {
        "block": (sheet_block.build, "block.png"),
        "item": (sheet_item.build, "item.png"),
        "object": (sheet_object.build, "object.png"),
        "field": (sheet_field.build, "fieldobject.png"),
        "enemy": (sheet_enemy.build, "enemy.png"),
        "enemy2": (sheet_enemy.build2, "enemy2.png"),
        "boss": (sheet_boss.build, "boss.png"),
    }


def write_tables(path):
    """CELLS.md: what stands in every cell of every sheet, for map and character authors."""
    import sheet_block, sheet_item, sheet_object, sheet_field, sheet_enemy, sheet_boss, sheet_char
    if not sheet_enemy.ENEMY_CELLS:
        sheet_enemy.build()
    if not hasattr(sheet_enemy.build2, "cells"):
        sheet_enemy.build2()
    out = ["# Cell tables of the sample game's sheets", "",
           "Written by generate.py from the tables it draws by. Cells are numbered row by row from the top left.", ""]
    for title, table in (("block.png (10 x 10, 32 px)", sheet_block.BLOCK_CELLS),
                         ("item.png (10 x 8, 32 px)", sheet_item.ITEM_CELLS),
                         ("object.png (10 x 12, 32 px)", sheet_object.OBJECT_CELLS),
                         ("fieldobject.png (10 x 4, 32 px)", sheet_field.FIELD_CELLS),
                         ("enemy.png (6 x 29, 32 px)", sheet_enemy.ENEMY_CELLS),
                         ("enemy2.png (5 x 7, 64 px)", sheet_enemy.build2.cells),
                         ("boss.png (6 x 10, 64 px)", sheet_boss.BOSS_CELLS),
                         ("char1.png .. char10.png (10 x 13, 32 px, facing left)", sheet_char.CHAR_CELLS)):
        out += ["## " + title, "", "| cell | what |", "|---|---|"]
        out += ["| %d | %s |" % (n, table[n]) for n in sorted(table)]
        out.append("")
    out += ["## Attack groups of the character sheets", "",
            "Group G fills cells 40 + 10 (G - 1) .. + 9. What a group shows follows the action of the slot",
            "that uses it in the character file (the normal action wins a shared group):", "",
            "| character | group 1 | 2 | 3 | 4 | 5 | 6 | 7 |", "|---|---|---|---|---|---|---|---|"]
    for k in range(10):
        themes, _ = sheet_char.group_themes(k, GAME)
        out.append("| char%d | %s |" % (k + 1, " | ".join(themes[g] for g in range(1, 8))))
    out += ["", "Shot groups: b muzzle flash beside, b+1 shooting pose, b+2 flash in the air, b+3 air pose,",
            "b+4.. the shot's frames. Sword: b raise, b+1 blade beside, b+2 slash, b+3, b+4 thrust blade, b+5 thrust.",
            "Punch combo: b guard, b+1 fist, b+2 punch, b+3 foot, b+4 kick, b+5 fist, b+6 punch in the air,",
            "b+7 high foot, b+8 high kick. Beam: b, b+1/b+3 muzzle, b+2/b+4 poses, b+5 the beam.",
            "Flame: b, b+1 nozzle flame, b+2 pose, b+3 exhaust, b+4..b+7 flames. Ice wave: b+4/b+5 wave, b+6 ice block.",
            "Lightning: b raise, b+1 cloud above, b+2, b+3, b+4..b+7 bolts. Quake tackle: b crouch, b+1/b+3 dust, b+2/b+4 tackle.",
            "Orbs: b, b+1 poses, b+2..b+6 orbs. Uppercut: b crouch, b+1 fist above, b+2 uppercut.", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


SHEET_SIZES = {  # file: (columns, rows, cell size)
    "fieldobject.png": (10, 4, 32), "block.png": (10, 10, 32), "enemy.png": (6, 29, 32), "enemy2.png": (5, 7, 64),
    "item.png": (10, 8, 32), "object.png": (10, 12, 32), "boss.png": (6, 10, 64),
}
SHEET_SIZES.update({"char%d.png" % (k + 1): (10, 13, 32) for k in range(10)})


def check():
    """Every file the game loads is there, in its size; no opaque pure black in a sprite."""
    import numpy as np
    from PIL import Image
    import extras
    import sounds
    problems = []
    for name, (cols, rows, cell) in SHEET_SIZES.items():
        path = os.path.join(IMG, name)
        if not os.path.exists(path):
            problems.append("missing " + name)
            continue
        im = Image.open(path)
        if im.size != (cols * cell, rows * cell):
            problems.append("%s is %dx%d, wants %dx%d" % (name, im.size[0], im.size[1], cols * cell, rows * cell))
        a = np.array(im.convert("RGBA"))
        black = (a[:, :, 3] > 0) & (a[:, :, :3].max(axis=2) == 0)
        if black.any():
            problems.append("%s has %d opaque pure-black pixels" % (name, int(black.sum())))
    for name in ("Bg07.jpg", "kan.png", "bg1.png", "bg2.png", "bg3.png", "bg4.png", "bg5.png", "bg6.png"):
        path = os.path.join(IMG, name)
        if not os.path.exists(path):
            problems.append("missing " + name)
        elif Image.open(path).size != (640, 480):
            problems.append(name + " is not 640x480")
    se = os.path.join(GAME, "Kv", "se")
    for k in sounds.SE_KEYS:
        if not os.path.exists(os.path.join(se, k + ".wav")):
            problems.append("missing effect " + k)
    for f in ("beshot.mp3", "explosion.mp3"):
        if not os.path.exists(os.path.join(se, f)):
            problems.append("missing " + f)
    for _, f in sounds.BGM_KEYS:
        if not os.path.exists(os.path.join(GAME, "Kv", "bgm", f)):
            problems.append("missing music " + f)
    for rel in extras.named_files(GAME):
        if not os.path.exists(os.path.join(GAME, rel)):
            problems.append("missing %s (named by a data file)" % rel)
    total = 0
    for d in ("se", "bgm"):
        for f in os.listdir(os.path.join(GAME, "Kv", d)):
            total += os.path.getsize(os.path.join(GAME, "Kv", d, f))
    if total > 8 * 1024 * 1024:
        problems.append("the sound folders hold %.1f MB" % (total / 1048576.0))
    for p in problems:
        print("problem:", p)
    return not problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--preview", default="")
    args = ap.parse_args()
    only = set(filter(None, args.only.split(",")))
    want = lambda n: not only or n in only
    os.makedirs(IMG, exist_ok=True)
    for name, (fn, fname) in sheets().items():
        if not want(name):
            continue
        s = fn()
        s.save(os.path.join(IMG, fname))
        if args.preview:
            pix.contact_sheet(s, os.path.join(args.preview, name + ".png"))
        print("wrote", fname)
    if want("char"):
        import sheet_char
        for k, s in enumerate(sheet_char.build_all(GAME)):
            s.save(os.path.join(IMG, "char%d.png" % (k + 1)))
            if args.preview:
                pix.contact_sheet(s, os.path.join(args.preview, "char%d.png" % (k + 1)))
        print("wrote char1..char10.png")
    import extras
    extras.configure(GAME)
    if want("pictures"):
        import pictures
        pictures.build_all(GAME)
        print("wrote pictures")
    if want("sounds"):
        import sounds
        sounds.build_all(GAME)
        print("wrote effects and config_sound.txt")
    if want("music"):
        import music
        music.build_all(GAME)
        print("wrote music")
    write_tables(os.path.join(HERE, "CELLS.md"))
    if want("extras"):
        import music
        import pictures
        fixed_images = set(f for _, (_, f) in sheets().items()) | FIXED_PICTURES
        fixed_images |= set("char%d.png" % (k + 1) for k in range(10))
        made = extras.build_all(GAME, fixed_images, set(music.SONGS))
        for m in made:
            print("wrote", m, "(named by a data file)")
    if not only and not check():
        sys.exit(1)
    if "check" in only and not check():
        sys.exit(1)


if __name__ == "__main__":
    main()
