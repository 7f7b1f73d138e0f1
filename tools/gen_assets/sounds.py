"""Sound effects (Kv/se/*.wav, beshot.mp3, explosion.mp3) and config_sound.txt."""
import os

import numpy as np

from synth import (RATE, concat, env, highpass_fast, lowpass, lowpass_fast, mix, noise, normalize, note_freq,
                   osc, seeded, silence, sweep, write_mp3, write_wav, bitcrush)

# The effect keys in the order the game reads them (ids 0..133).
SE_KEYS = """kettei cursor coin flag star getitem 1up jump stamp damaged killed water blockattack tail tailhit
fireball1 fireball1hit fireball2 fireball2hit dangun dangunhit shooter shooterhit boomerang boomeranghit bakugeki
bakugekiex grenade airmzbaku dokukinoko shitatsuki sword swordhit hireattack hireattackhit gameover alarm unlock
intogate intodoor warp sengrenade daimonji blizzard freeze kaminari thuspark thuhouden denjiha spark dengeki
lugergun flame balken bosscry marmizudeppou mizmizudeppou hinoko suncutter suncutterhit katakata gogogo medamahou
sumi tornado aeroblast electricbar switch dossun taiatari thukanden spbkanden elbkanden senpu suihou dangunnohit
fireblast fireblasthit icewave icewavehit icewavefreeze icewavekicked raidenhacharge raidenhaspark raidenhahit
quaketackle quaketacklehit quaketacklecrash dunkelervollermond dvmhit rappetal tsukicked tsuhit khubunretsu
senpuhit skusword wighhinotama hone redcoin bluecoin hollowstar herjishin evishadowball ghubunretsu 1outkinoko
ravoltu schieserei chindangun chindangunhit amkpierce lckpierce punch kick punchkickhit uppercut uppercuthit brake
punch2 punch2hit kickhit sekigunhou sekigunhousuper sekigunhoucharge sekigunhouhit helmet drill hifuki keyhole
nadelneifersucht nadelnhit funka mizunohadou senpushot schiesereihit""".split()
assert len(SE_KEYS) == 134

BGM_KEYS = [("STAGECLEAR", "stageclear.ogg"), ("VSBOSS", "vsboss.ogg"), ("MISSIONGATE", "missiongate.ogg"),
            ("MUTEKI", "muteki.ogg"), ("GAMECLEAR", "gameclear.ogg"), ("TITLE", "title.ogg"), ("MENU", "menu.ogg"),
            ("CHARSELECT", "charselect.ogg"), ("GAMEOVER0", "gameover.ogg")]


# --- recipes ---------------------------------------------------------------------------
def blip(f0, f1, dur, wave="square", duty=0.5, decay=True):
    x = osc(sweep(f0, f1, dur), dur, wave, duty)
    return x * env(len(x), 0.002, 1 if decay else None, 0.0, 0.01)


def arp(notes, step, wave="square", tail=0.15, duty=0.5):
    parts = []
    for i, n in enumerate(notes):
        d = step + (tail if i == len(notes) - 1 else 0)
        f = note_freq(n) if isinstance(n, str) else n
        x = osc(f, d, wave, duty)
        parts.append(x * env(len(x), 0.002, 1, 0.3, 0.01))
    return concat(*parts)


def noise_burst(dur, rng, cutoff=4000, cutoff_end=None, curve=1.5, color="white"):
    x = noise(dur, rng, color)
    if cutoff_end is not None:
        x = lowpass(x, sweep(cutoff, cutoff_end, dur))
    else:
        x = lowpass_fast(x, cutoff)
    return normalize(x) * env(len(x), 0.002, 1, 0.0, 0.01, curve)


def boom(dur, rng, depth=1.0):
    n = noise_burst(dur, rng, 3000 * depth, 120, 2.0, "white")
    low = osc(sweep(120, 35, dur), dur, "sine") * env(int(dur * RATE), 0.002, 1, 0, 0.01, 1.5)
    return mix(n, 0.8 * low)


def thud(f0=220, dur=0.12, rng=None):
    t = osc(sweep(f0, f0 * 0.3, dur), dur, "tri") * env(int(dur * RATE), 0.001, 1, 0, 0.01, 2)
    if rng is not None:
        t = mix(t, 0.5 * noise_burst(dur * 0.5, rng, 1500))
    return t


def zap(f0, f1, dur, wave="square", vib=0.0, vibf=30.0):
    f = sweep(f0, f1, dur)
    if vib:
        f = f * (1 + vib * np.sin(2 * np.pi * vibf * np.arange(len(f)) / RATE))
    x = osc(f, dur, wave, 0.3)
    return x * env(len(x), 0.002, 1, 0.1, 0.02)


def whoosh(dur, rng, f0=600, f1=3000, curve=1.0):
    x = noise(dur, rng)
    hp = highpass_fast(x, 300)
    y = lowpass(hp, sweep(f0, f1, dur))
    e = np.sin(np.linspace(0, np.pi, len(y))) ** curve
    return normalize(y) * e


def electric(dur, rng, base=90):
    n = int(dur * RATE)
    jitter = np.repeat(rng.uniform(0.7, 1.6, n // 300 + 1), 300)[:n]
    x = osc(base * jitter, dur, "square", 0.2)
    x = mix(x, 0.4 * noise(dur, rng))
    return x * env(n, 0.003, None, 1, 0.03)


def bubble(dur, rng, count=4):
    parts = []
    for k in range(count):
        d = dur / count
        f0 = rng.uniform(300, 700)
        x = osc(sweep(f0, f0 * 2.2, d), d, "sine")
        parts.append(x * env(len(x), 0.002, 1, 0, 0.005))
    return concat(*parts)


def splash(dur, rng):
    return mix(noise_burst(dur, rng, 6000, 800, 1.2), 0.5 * bubble(dur * 0.8, rng, 3))


def hit(rng, f=700, dur=0.09):
    return mix(noise_burst(dur, rng, 5000, 600, 2.0), 0.6 * blip(f, f * 0.5, dur, "square"))


def metal(rng, f=1800, dur=0.25):
    x = mix(osc(f, dur, "square", 0.5), 0.6 * osc(f * 1.51, dur, "square", 0.5), 0.4 * osc(f * 2.3, dur, "sine"))
    return mix(x * env(len(x), 0.001, 1, 0, 0.01, 3), 0.4 * noise_burst(0.04, rng, 8000))


def roar(dur, rng, f=110):
    n = int(dur * RATE)
    vib = 1 + 0.06 * np.sin(2 * np.pi * 9 * np.arange(n) / RATE)
    x = osc(sweep(f * 1.4, f * 0.8, dur) * vib, dur, "saw")
    x = mix(lowpass_fast(x, 1500), 0.5 * noise_burst(dur, rng, 1200))
    return x * env(n, 0.05, None, 1, 0.2)


def rumble(dur, rng):
    x = noise(dur, rng, "brown")
    x = lowpass_fast(x, 250)
    return normalize(x) * env(len(x), 0.1, None, 1, 0.4)


def clicks(dur, rng, count=6, f=1200):
    parts = []
    for k in range(count):
        d = dur / count
        parts.append(concat(noise_burst(0.012, rng, 6000) * 0.8, silence(d - 0.012)) if d > 0.012 else silence(d))
    return concat(*parts)


def alarm(reps=4, a=880, b=620, d=0.12):
    return concat(*[concat(blip(a, a, d, "square", decay=False), blip(b, b, d, "square", decay=False)) for _ in range(reps)])


def sparkle(rng, n=6, dur=0.5):
    notes = ["C6", "E6", "G6", "C7", "E7", "G7", "B7"]
    out = silence(dur + 0.2)
    for k in range(n):
        f = note_freq(notes[k % len(notes)])
        x = blip(f, f, 0.12, "square", 0.25)
        s = int(k * dur / n * RATE)
        out[s:s + len(x)] += x * 0.6
    return out


def charge(dur, f0=200, f1=1600):
    n = int(dur * RATE)
    f = sweep(f0, f1, dur) * (1 + 0.05 * np.sin(2 * np.pi * 18 * np.arange(n) / RATE))
    x = osc(f, dur, "square", 0.25)
    return x * np.linspace(0.3, 1, n) * env(n, 0.01, None, 1, 0.03)


def gunshot(rng):
    return mix(noise_burst(0.15, rng, 7000, 300, 3.0), 0.8 * thud(300, 0.1))


def drill(dur, rng):
    n = int(dur * RATE)
    x = osc(140 + 30 * np.sin(2 * np.pi * 25 * np.arange(n) / RATE), dur, "saw")
    return mix(x, 0.3 * noise(dur, rng)) * env(n, 0.01, None, 1, 0.05)


def melody(notes, step, wave="square", duty=0.5):
    """notes: names or None for a rest."""
    parts = []
    for n in notes:
        if n is None:
            parts.append(silence(step))
        else:
            x = osc(note_freq(n), step, wave, duty)
            parts.append(x * env(len(x), 0.003, 1, 0.5, 0.02))
    return concat(*parts)


def make_effect(name):
    rng = seeded(name)
    R = {
        "kettei": lambda: arp(["C6", "G6"], 0.06, tail=0.18),
        "cursor": lambda: blip(900, 900, 0.05, "square", 0.25),
        "coin": lambda: arp(["A5", "E6", "A6"], 0.04, tail=0.28, duty=0.25),
        "flag": lambda: arp(["C5", "E5", "G5", "C6", "E6", "G6"], 0.07, tail=0.3),
        "star": lambda: mix(arp(["G5", "C6", "E6", "G6", "C7"], 0.08, tail=0.4), 0.5 * sparkle(rng, 8, 0.6)),
        "getitem": lambda: arp(["C5", "G5", "C6", "E6", "G6", "C7"], 0.045, tail=0.15),
        "1up": lambda: arp(["D5", "A5", "F#5", "D6", "A5", "D6", "F#6"], 0.07, tail=0.2, duty=0.25),
        "jump": lambda: blip(260, 720, 0.16, "square", 0.25),
        "stamp": lambda: mix(thud(420, 0.12), 0.4 * blip(900, 300, 0.08)),
        "damaged": lambda: zap(700, 150, 0.35, "square", vib=0.15, vibf=25),
        "killed": lambda: arp(["B4", "F4", "D4", "B3"], 0.08, "tri", tail=0.2),
        "water": lambda: splash(0.35, rng),
        "blockattack": lambda: mix(thud(160, 0.15, rng), 0.3 * blip(300, 120, 0.1, "square")),
        "tail": lambda: whoosh(0.18, rng, 800, 3500),
        "tailhit": lambda: hit(rng, 600),
        "fireball1": lambda: mix(blip(300, 900, 0.12, "saw"), 0.3 * noise_burst(0.12, rng, 3000)),
        "fireball1hit": lambda: hit(rng, 400, 0.08),
        "fireball2": lambda: mix(blip(200, 700, 0.16, "saw"), 0.4 * noise_burst(0.16, rng, 2500)),
        "fireball2hit": lambda: hit(rng, 350, 0.1),
        "dangun": lambda: zap(1400, 700, 0.08, "square"),
        "dangunhit": lambda: hit(rng, 900, 0.06),
        "shooter": lambda: zap(1800, 600, 0.1, "square", vib=0.1, vibf=60),
        "shooterhit": lambda: hit(rng, 1000, 0.07),
        "boomerang": lambda: whoosh(0.45, rng, 500, 2000) * (0.6 + 0.4 * np.sin(np.linspace(0, 6 * np.pi, int(0.45 * RATE)))),
        "boomeranghit": lambda: metal(rng, 1300, 0.15),
        "bakugeki": lambda: blip(1600, 400, 0.6, "sine"),
        "bakugekiex": lambda: boom(0.6, rng),
        "grenade": lambda: concat(whoosh(0.12, rng, 500, 1500), blip(500, 700, 0.05, "tri")),
        "airmzbaku": lambda: boom(0.7, rng, 1.2),
        "dokukinoko": lambda: zap(600, 200, 0.5, "tri", vib=0.2, vibf=8),
        "shitatsuki": lambda: blip(700, 300, 0.1, "square", 0.3),
        "sword": lambda: whoosh(0.16, rng, 2000, 7000, 0.6),
        "swordhit": lambda: metal(rng, 2000, 0.18),
        "hireattack": lambda: whoosh(0.2, rng, 1200, 5000),
        "hireattackhit": lambda: hit(rng, 800),
        "gameover": lambda: melody(["G4", "E4", "C4", None, "D4", "B3", "G3", None, "C4"], 0.22, "square", 0.5),
        "alarm": lambda: alarm(4),
        "unlock": lambda: concat(clicks(0.08, rng, 2), arp(["E6", "B6"], 0.05, tail=0.1)),
        "intogate": lambda: concat(blip(150, 90, 0.25, "square", 0.3), noise_burst(0.05, rng, 2000)),
        "intodoor": lambda: concat(noise_burst(0.04, rng, 3000), blip(120, 180, 0.25, "tri"), noise_burst(0.06, rng, 1500)),
        "warp": lambda: zap(200, 2000, 0.5, "square", vib=0.1, vibf=15),
        "sengrenade": lambda: boom(0.9, rng, 1.3),
        "daimonji": lambda: mix(noise_burst(1.0, rng, 2500, 600, 0.7), 0.5 * roar(1.0, rng, 80)),
        "blizzard": lambda: whoosh(1.0, rng, 2000, 6000, 0.5),
        "freeze": lambda: mix(sparkle(rng, 5, 0.3), 0.4 * noise_burst(0.3, rng, 9000)),
        "kaminari": lambda: concat(noise_burst(0.08, rng, 10000), mix(boom(0.9, rng, 0.8), 0.5 * rumble(0.9, rng))),
        "thuspark": lambda: electric(0.15, rng, 150),
        "thuhouden": lambda: electric(0.6, rng, 70),
        "denjiha": lambda: zap(400, 900, 0.6, "square", vib=0.3, vibf=40),
        "spark": lambda: electric(0.5, rng, 110),
        "dengeki": lambda: electric(0.3, rng, 90),
        "lugergun": lambda: gunshot(rng),
        "flame": lambda: noise_burst(0.4, rng, 2200, 700, 0.8),
        "balken": lambda: mix(thud(140, 0.25, rng), 0.5 * metal(rng, 500, 0.2)),
        "bosscry": lambda: roar(1.0, rng, 140),
        "marmizudeppou": lambda: mix(whoosh(0.3, rng, 1500, 4000), 0.4 * bubble(0.3, rng, 3)),
        "mizmizudeppou": lambda: mix(whoosh(0.25, rng, 2000, 5000), 0.4 * bubble(0.25, rng, 2)),
        "hinoko": lambda: mix(clicks(0.3, rng, 7), 0.3 * noise_burst(0.3, rng, 3000)),
        "suncutter": lambda: zap(900, 1400, 0.3, "saw", vib=0.2, vibf=20),
        "suncutterhit": lambda: hit(rng, 1100),
        "katakata": lambda: clicks(0.5, rng, 10),
        "gogogo": lambda: rumble(1.5, rng),
        "medamahou": lambda: zap(500, 200, 0.25, "square", vib=0.1, vibf=30),
        "sumi": lambda: mix(noise_burst(0.2, rng, 1200), 0.4 * blip(200, 80, 0.2, "tri")),
        "tornado": lambda: whoosh(0.9, rng, 400, 2500, 0.7),
        "aeroblast": lambda: mix(whoosh(0.5, rng, 800, 4000), 0.4 * zap(400, 1200, 0.5, "square")),
        "electricbar": lambda: electric(0.4, rng, 60) * 0.8,
        "switch": lambda: concat(noise_burst(0.02, rng, 5000), blip(600, 1200, 0.08, "square", 0.25)),
        "dossun": lambda: boom(0.5, rng, 0.4),
        "taiatari": lambda: thud(200, 0.2, rng),
        "thukanden": lambda: electric(0.4, rng, 80),
        "spbkanden": lambda: electric(0.35, rng, 100),
        "elbkanden": lambda: electric(0.35, rng, 70),
        "senpu": lambda: whoosh(0.4, rng, 600, 2500),
        "suihou": lambda: bubble(0.2, rng, 2),
        "dangunnohit": lambda: hit(rng, 700, 0.06),
        "fireblast": lambda: noise_burst(0.5, rng, 3000, 900, 0.8),
        "fireblasthit": lambda: hit(rng, 300),
        "icewave": lambda: mix(whoosh(0.4, rng, 2000, 7000), 0.3 * sparkle(rng, 4, 0.3)),
        "icewavehit": lambda: metal(rng, 2500, 0.15),
        "icewavefreeze": lambda: mix(sparkle(rng, 6, 0.35), 0.3 * noise_burst(0.4, rng, 8000)),
        "icewavekicked": lambda: mix(metal(rng, 1500, 0.2), thud(300, 0.1)),
        "raidenhacharge": lambda: charge(0.8, 150, 1200),
        "raidenhaspark": lambda: electric(0.3, rng, 200),
        "raidenhahit": lambda: mix(electric(0.2, rng, 120), hit(rng, 600)),
        "quaketackle": lambda: mix(whoosh(0.3, rng, 300, 1200), 0.6 * thud(120, 0.3)),
        "quaketacklehit": lambda: thud(250, 0.15, rng),
        "quaketacklecrash": lambda: boom(0.6, rng, 0.6),
        "dunkelervollermond": lambda: zap(200, 60, 0.8, "saw", vib=0.2, vibf=6),
        "dvmhit": lambda: hit(rng, 250, 0.15),
        "rappetal": lambda: mix(whoosh(0.3, rng, 2000, 5000), 0.4 * sparkle(rng, 4, 0.25)),
        "tsukicked": lambda: thud(500, 0.1, rng),
        "tsuhit": lambda: hit(rng, 500),
        "khubunretsu": lambda: concat(blip(400, 1200, 0.08, "square"), blip(1200, 400, 0.08, "square")),
        "senpuhit": lambda: hit(rng, 650),
        "skusword": lambda: whoosh(0.2, rng, 2500, 8000, 0.5),
        "wighhinotama": lambda: zap(300, 500, 0.6, "sine", vib=0.3, vibf=5),
        "hone": lambda: clicks(0.35, rng, 5),
        "redcoin": lambda: arp(["E6", "A6", "E7"], 0.05, tail=0.25),
        "bluecoin": lambda: arp(["G5", "C6", "G6", "C7"], 0.05, tail=0.25),
        "hollowstar": lambda: sparkle(rng, 8, 0.7),
        "herjishin": lambda: rumble(1.2, rng),
        "evishadowball": lambda: zap(300, 100, 0.5, "square", vib=0.25, vibf=12),
        "ghubunretsu": lambda: concat(blip(300, 900, 0.08, "tri"), blip(900, 300, 0.1, "tri")),
        "1outkinoko": lambda: arp(["C5", "G4", "C4"], 0.1, "tri"),
        "ravoltu": lambda: whoosh(0.2, rng, 600, 2000),
        "schieserei": lambda: concat(gunshot(rng)[:int(0.08 * RATE)], gunshot(rng)[:int(0.08 * RATE)], gunshot(rng)),
        "chindangun": lambda: zap(1000, 500, 0.12, "square"),
        "chindangunhit": lambda: hit(rng, 800, 0.07),
        "amkpierce": lambda: mix(charge(0.3, 300, 900), 0.5 * whoosh(0.3, rng, 800, 3000)),
        "lckpierce": lambda: mix(charge(0.3, 400, 1200), 0.5 * whoosh(0.3, rng, 1000, 4000)),
        "punch": lambda: whoosh(0.1, rng, 800, 2500),
        "kick": lambda: whoosh(0.14, rng, 600, 2000),
        "punchkickhit": lambda: hit(rng, 300, 0.1),
        "uppercut": lambda: mix(whoosh(0.2, rng, 500, 3000), 0.4 * blip(300, 900, 0.2, "tri")),
        "uppercuthit": lambda: mix(hit(rng, 250, 0.15), 0.5 * thud(300, 0.15)),
        "brake": lambda: lowpass_fast(noise(0.25, rng), 3500) * env(len(noise(0.25, rng)), 0.01, 1, 0.3, 0.05),
        "punch2": lambda: whoosh(0.1, rng, 1000, 3000),
        "punch2hit": lambda: hit(rng, 350, 0.1),
        "kickhit": lambda: hit(rng, 280, 0.12),
        "sekigunhou": lambda: mix(zap(800, 200, 0.4, "square"), 0.4 * noise_burst(0.4, rng, 3000)),
        "sekigunhousuper": lambda: mix(zap(1200, 100, 0.8, "saw"), 0.6 * boom(0.8, rng, 0.7)),
        "sekigunhoucharge": lambda: charge(1.0, 100, 900),
        "sekigunhouhit": lambda: hit(rng, 400, 0.15),
        "helmet": lambda: metal(rng, 900, 0.3),
        "drill": lambda: drill(0.5, rng),
        "hifuki": lambda: noise_burst(0.6, rng, 2500, 800, 0.6),
        "keyhole": lambda: concat(clicks(0.1, rng, 2), arp(["C6", "E6", "G6", "C7"], 0.06, tail=0.2)),
        "nadelneifersucht": lambda: concat(*[zap(2500, 1500, 0.04, "square") for _ in range(4)]),
        "nadelnhit": lambda: hit(rng, 1400, 0.05),
        "funka": lambda: mix(boom(1.0, rng, 0.9), 0.6 * rumble(1.0, rng)),
        "mizunohadou": lambda: mix(whoosh(0.7, rng, 500, 2500), 0.5 * bubble(0.6, rng, 5)),
        "senpushot": lambda: whoosh(0.3, rng, 900, 3500),
        "schiesereihit": lambda: hit(rng, 600, 0.08),
    }
    x = R[name]()
    return normalize(np.asarray(x, dtype=np.float64), 0.9)


def fixed_effects(se_dir):
    rng = seeded("beshot")
    beshot = normalize(mix(hit(rng, 500, 0.15), 0.6 * zap(600, 200, 0.2, "square")), 0.9)
    write_mp3(os.path.join(se_dir, "beshot.mp3"), beshot)
    rng = seeded("explosion")
    write_mp3(os.path.join(se_dir, "explosion.mp3"), normalize(boom(1.0, rng, 1.1), 0.95))


def write_config(game_dir):
    lines = ["// 効果音と音楽の設定 (サンプルゲーム)", "// 効果音のフォルダと音楽のフォルダ",
             '[DIRECTORY OF SOUND] = "Kv/se"', '[DIRECTORY OF BGM] = "Kv/bgm"',
             "[USE BACKGROUND MUSIC] = 1", "[USE SOUND EFFECT] = 1", "", "// 音楽"]
    for key, f in BGM_KEYS:
        lines.append('[BGM %s] = "%s"' % (key, f))
    lines += ["", "// 効果音"]
    for k in SE_KEYS:
        lines.append('[SE %s] = "%s.wav"' % (k, k))
    data = ("\r\n".join(lines) + "\r\n").encode("cp932")
    with open(os.path.join(game_dir, "config_sound.txt"), "wb") as f:
        f.write(data)


def build_all(game_dir):
    se_dir = os.path.join(game_dir, "Kv", "se")
    os.makedirs(se_dir, exist_ok=True)
    for k in SE_KEYS:
        write_wav(os.path.join(se_dir, k + ".wav"), make_effect(k))
    fixed_effects(se_dir)
    write_config(game_dir)
