#!/usr/bin/env python3
"""Regenerates every picture and sound of the sample game (deterministic).

Run from the project root or anywhere: python3 tools/gen_assets/generate.py
Options: --only NAME[,NAME]  (block,item,object,field,enemy,enemy2,boss,block_ice,block_snow,block_coast,
                              char,pictures,sounds,music,extras,check)
         --preview DIR        also write 2x contact sheets with cell numbers to DIR
         --out DIR            write everything under DIR, laid out like the project (DIR/game/Kv/img/..,
                              DIR/tools/gen_assets/CELLS.md); the data files are still read from game/
         --compare            make everything into a temporary folder and list every committed file that
                              differs from what is made today (exit 1 when any does); game/ is not touched.
                              A WAV counts as the same when every sample is within one step (see synth.py)
"""
import argparse
import filecmp
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True

SYSTEM_PYTHON = "/usr/bin/python3"
RETRIED = "ORV_GEN_ASSETS_FIRST_PYTHON"  # set when the system python runs us again: it does so at most once
INSTALL_HINT = "install them with: bash scripts/deps --tools (Debian packages python3-numpy, python3-pil, lame, vorbis-tools)"


def missing_modules():
    missing = []
    for name in ("numpy", "PIL"):
        try:
            __import__(name)
        except ImportError:
            missing.append(name)
    return missing


def use_system_python_or_quit(missing):
    """A private python (pyenv, a venv) may lack the Debian packages the system python has: run once
    more under the system python. When that one lacks them too, say what to install and end."""
    first = os.environ.get(RETRIED)
    in_venv = sys.prefix != getattr(sys, "base_prefix", sys.prefix)
    is_system = os.path.realpath(sys.executable) == os.path.realpath(SYSTEM_PYTHON) and not in_venv
    if first is None and not is_system and os.path.exists(SYSTEM_PYTHON):
        os.environ[RETRIED] = sys.executable or "python3"
        try:
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
        except OSError:
            pass
    tried = sys.executable if first is None else "%s and %s" % (first, sys.executable)
    sys.stderr.write("generate.py: %s cannot import %s; %s\n" % (tried, " and ".join(missing), INSTALL_HINT))
    sys.exit(2)


if missing_modules():
    use_system_python_or_quit(missing_modules())  # ends here unless the system python has them

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
GAME = os.path.join(ROOT, "game")

import pix  # noqa: E402

FIXED_PICTURES = {"bg1.png", "bg2.png", "bg3.png", "bg4.png", "bg5.png", "bg6.png", "bg7.png", "bg8.png", "Bg07.jpg", "title.png",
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
        "block_ice": (sheet_block.build_ice, "block_ice.png"),
        "block_snow": (sheet_block.build_snow, "block_snow.png"),
        "block_coast": (sheet_block.build_coast, "block_coast.png"),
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
    out += ["## Stage block sheets (10 x 10, 32 px)", "",
            "A stage names one with [FILENAME BLOCK]. Every cell keeps its role in block.png (the map codes",
            "above); only these cells are painted for the stage's place:", "",
            "| file | stage | cells |", "|---|---|---|",
            "| block_castle.png | 1-5, the castle: the terrain of block.png in castle tones | 0 .. 19 |"]
    for name, (what, cells) in sheet_block.STAGE_SHEETS.items():
        out.append("| %s | %s | %s |" % (name, what, ", ".join(str(n) for n in sorted(cells()))))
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
    "block_ice.png": (10, 10, 32), "block_snow.png": (10, 10, 32), "block_coast.png": (10, 10, 32),
}
SHEET_SIZES.update({"char%d.png" % (k + 1): (10, 13, 32) for k in range(10)})


def check(out_game):
    """Every file the game loads is there, in its size; no opaque pure black in a sprite."""
    import numpy as np
    from PIL import Image
    import extras
    import sounds
    problems = []
    img = os.path.join(out_game, "Kv", "img")
    for name, (cols, rows, cell) in SHEET_SIZES.items():
        path = os.path.join(img, name)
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
    for name in ("Bg07.jpg", "kan.png", "gameover.png", "title.png") + tuple("bg%d.png" % (k + 1) for k in range(8)):
        path = os.path.join(img, name)
        if not os.path.exists(path):
            problems.append("missing " + name)
        elif Image.open(path).size != (640, 480):
            problems.append(name + " is not 640x480")
    se = os.path.join(out_game, "Kv", "se")
    for k in sounds.SE_KEYS:
        if not os.path.exists(os.path.join(se, k + ".wav")):
            problems.append("missing effect " + k)
    for f in ("beshot.mp3", "explosion.mp3"):
        if not os.path.exists(os.path.join(se, f)):
            problems.append("missing " + f)
    for _, f in sounds.BGM_KEYS:
        if not os.path.exists(os.path.join(out_game, "Kv", "bgm", f)):
            problems.append("missing music " + f)
    for rel in extras.named_files(GAME):
        if not os.path.exists(os.path.join(out_game, rel)):
            problems.append("missing %s (named by a data file)" % rel)
    total = 0
    for d in ("se", "bgm"):
        for f in os.listdir(os.path.join(out_game, "Kv", d)):
            total += os.path.getsize(os.path.join(out_game, "Kv", d, f))
    if total > 8 * 1024 * 1024:
        problems.append("the sound folders hold %.1f MB" % (total / 1048576.0))
    for p in problems:
        print("problem:", p)
    return not problems


IMAGE_PARTS = ("block", "item", "object", "field", "enemy", "enemy2", "boss", "block_ice", "block_snow",
               "block_coast", "char", "pictures")


def make_part(only, out_root, preview="", songs=None):
    """Writes the chosen sheets, pictures, sounds or music (all songs, or the named ones) under out_root."""
    want = lambda n: n in only
    out_game = os.path.join(out_root, "game")
    img = os.path.join(out_game, "Kv", "img")
    os.makedirs(img, exist_ok=True)
    for name, (fn, fname) in sheets().items():
        if not want(name):
            continue
        s = fn()
        s.save(os.path.join(img, fname))
        if preview:
            pix.contact_sheet(s, os.path.join(preview, name + ".png"))
        print("wrote", fname)
    if want("char"):
        import sheet_char
        for k, s in enumerate(sheet_char.build_all(GAME)):
            s.save(os.path.join(img, "char%d.png" % (k + 1)))
            if preview:
                pix.contact_sheet(s, os.path.join(preview, "char%d.png" % (k + 1)))
        print("wrote char1..char10.png")
    import extras
    extras.configure(GAME)
    if want("pictures"):
        import pictures
        pictures.build_all(out_game)
        print("wrote pictures")
    if want("sounds"):
        import sounds
        sounds.build_all(out_game)
        print("wrote effects and config_sound.txt")
    if want("music"):
        import music
        music.build_all(out_game, only=songs)
        print("wrote music")
    sys.stdout.flush()


def make(only, out_root, preview=""):
    """Writes the chosen parts (all when only is empty) under out_root, the project root unless
    --out names another. The pictures, the effects and the music are made side by side."""
    if only:
        make_part(only, out_root, preview)
    else:
        import multiprocessing
        import music
        songs = sorted(music.SONGS)
        work = [(set(IMAGE_PARTS), None), ({"sounds", "music"}, set(songs[0::3])), ({"music"}, set(songs[1::3])),
                ({"music"}, set(songs[2::3]))]
        with multiprocessing.get_context("fork").Pool(len(work)) as pool:
            parts = [pool.apply_async(make_part, (p, out_root, preview, s)) for (p, s) in work]
            for part in parts:
                part.get()
    out_game = os.path.join(out_root, "game")
    tables = os.path.join(out_root, "tools", "gen_assets", "CELLS.md")
    os.makedirs(os.path.dirname(tables), exist_ok=True)
    write_tables(tables)
    if not only or "extras" in only:  # after the rest: it makes only what they did not
        import extras
        import music
        extras.configure(GAME)
        fixed_images = set(f for _, (_, f) in sheets().items()) | FIXED_PICTURES
        fixed_images |= set("char%d.png" % (k + 1) for k in range(10))
        made = extras.build_all(GAME, out_game, fixed_images, set(music.SONGS))
        for m in made:
            print("wrote", m, "(named by a data file)")
    if (not only or "check" in only) and not check(out_game):
        return False
    return True


def same_file(made, kept):
    """Byte for byte; a WAV within one step, as another CPU's last bits may move a sample by one
    (a full run leaves such a WAV in game/ as it is, so this is what it would leave)."""
    if filecmp.cmp(made, kept, shallow=False):
        return True
    import synth
    return made.lower().endswith(".wav") and synth.wav_within_one_step(made, kept)


def compare():
    """Makes everything afresh in a temporary folder; lists the committed files that differ."""
    import synth
    tmp = tempfile.mkdtemp(prefix="orv-assets-")
    synth.KEPT = (tmp, ROOT)  # the encoders settle a sample near an edge as the committed file has it
    try:
        with open(os.devnull, "w") as quiet:
            saved, sys.stdout = sys.stdout, quiet
            try:
                ok = make(set(), tmp)
            finally:
                sys.stdout = saved
        stale = []
        for base, _, files in os.walk(tmp):
            for f in files:
                made = os.path.join(base, f)
                rel = os.path.relpath(made, tmp)
                kept = os.path.join(ROOT, rel)
                if not os.path.exists(kept):
                    stale.append(rel + " (not committed)")
                elif not same_file(made, kept):
                    stale.append(rel)
        for rel in sorted(stale):
            print("generated asset differs from what tools/gen_assets/generate.py makes today:", rel)
        if stale:
            print("run python3 tools/gen_assets/generate.py and commit what it writes")
        return ok and not stale
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def quit_without_encoders(only):
    """The effects and the music are encoded by lame (MP3) and oggenc (Ogg Vorbis): without them the
    run would end half-way with a traceback, so it ends before it starts."""
    if only and not only & {"sounds", "music", "extras"}:
        return
    missing = [tool for tool in ("lame", "oggenc") if shutil.which(tool) is None]
    if missing:
        sys.stderr.write("generate.py: %s not on PATH; %s\n"
                         % (" and ".join(missing) + (" are" if len(missing) > 1 else " is"), INSTALL_HINT))
        sys.exit(2)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--preview", default="")
    ap.add_argument("--out", default="")
    ap.add_argument("--compare", action="store_true")
    args = ap.parse_args()
    only = set() if args.compare else set(filter(None, args.only.split(",")))
    quit_without_encoders(only)
    if args.compare:
        sys.exit(0 if compare() else 1)
    if not make(only, os.path.abspath(args.out) if args.out else ROOT, args.preview):
        sys.exit(1)


if __name__ == "__main__":
    main()
