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
    if want("extras"):
        import music
        import pictures
        fixed_images = set(f for _, (_, f) in sheets().items()) | FIXED_PICTURES
        fixed_images |= set("char%d.png" % (k + 1) for k in range(10))
        made = extras.build_all(GAME, fixed_images, set(music.SONGS))
        for m in made:
            print("wrote", m, "(named by a data file)")


if __name__ == "__main__":
    main()
