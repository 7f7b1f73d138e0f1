"""Chiptune music (Kv/bgm/*.ogg): a small composer over the synthesiser.

Every song is a chord progression, a seeded melody built from a two-bar motif and its
variations, a bass line, an arpeggio voice and noise drums, rendered bar by bar so that
the loops join without a gap.
"""
import os

import numpy as np

from synth import RATE, env, lowpass_fast, midi_freq, noise, normalize, osc, seeded, write_ogg

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
HARMONIC = [0, 2, 3, 5, 7, 8, 11]

SONGS = {
    # name: tempo, key (midi of the tonic), scale, progression (scale degrees 0..6 per bar), bars, lead, style
    "title.ogg": dict(tempo=128, key=60, scale=MAJOR, prog=[0, 4, 5, 3], bars=16, lead="square", duty=0.5, drums="pop"),
    "menu.ogg": dict(tempo=108, key=65, scale=MAJOR, prog=[0, 5, 1, 4], bars=12, lead="square", duty=0.25, drums="soft"),
    "charselect.ogg": dict(tempo=120, key=62, scale=MAJOR, prog=[3, 4, 2, 5], bars=12, lead="square", duty=0.125, drums="soft"),
    "stage1.ogg": dict(tempo=140, key=60, scale=MAJOR, prog=[0, 3, 4, 0, 5, 3, 1, 4], bars=16, lead="square", duty=0.5, drums="pop"),
    "stage2.ogg": dict(tempo=116, key=57, scale=MINOR, prog=[0, 5, 6, 0], bars=12, lead="tri", duty=0.5, drums="sparse"),
    # stage3: the water temple (calm), stage4: the sky platforms (lively)
    "stage3.ogg": dict(tempo=96, key=63, scale=MAJOR, prog=[0, 2, 3, 4], bars=10, lead="tri", duty=0.5, drums="soft"),
    "stage4.ogg": dict(tempo=152, key=67, scale=MAJOR, prog=[0, 4, 5, 3, 0, 4, 3, 4], bars=16, lead="square", duty=0.25, drums="drive"),
    "stage5.ogg": dict(tempo=132, key=55, scale=HARMONIC, prog=[0, 3, 4, 0, 5, 3, 4, 4], bars=16, lead="square", duty=0.5, drums="drive"),
    "stage6.ogg": dict(tempo=112, key=64, scale=MAJOR, prog=[0, 5, 3, 4], bars=12, lead="square", duty=0.125, drums="soft"),
    "vsboss.ogg": dict(tempo=160, key=52, scale=HARMONIC, prog=[0, 5, 6, 4], bars=16, lead="square", duty=0.25, drums="drive", bass="rush"),
    "boss.ogg": dict(tempo=150, key=50, scale=MINOR, prog=[0, 0, 5, 4], bars=16, lead="saw", duty=0.5, drums="drive", bass="rush"),
    "boss2.ogg": dict(tempo=170, key=53, scale=HARMONIC, prog=[0, 6, 5, 4], bars=16, lead="square", duty=0.5, drums="drive", bass="rush"),
    "missiongate.ogg": dict(tempo=150, key=58, scale=MINOR, prog=[0, 0, 6, 6, 5, 5, 4, 4], bars=8, lead="square", duty=0.25, drums="drive", bass="rush"),
    "muteki.ogg": dict(tempo=184, key=62, scale=MAJOR, prog=[0, 6, 0, 6], bars=16, lead="square", duty=0.5, drums="drive", bass="rush"),
    "gameclear.ogg": dict(tempo=100, key=60, scale=MAJOR, prog=[0, 4, 5, 2, 3, 0, 3, 4], bars=12, lead="square", duty=0.5, drums="soft"),
    # jingles (played once)
    "stageclear.ogg": dict(tempo=150, key=60, scale=MAJOR, prog=[0, 3, 4, 0], bars=4, lead="square", duty=0.5, drums="pop", jingle=True),
    "gameover.ogg": dict(tempo=90, key=57, scale=MINOR, prog=[0, 5, 3, 0], bars=3, lead="tri", duty=0.5, drums="none", jingle=True),
    "intro.ogg": dict(tempo=140, key=62, scale=MAJOR, prog=[0, 4], bars=2, lead="square", duty=0.25, drums="pop", jingle=True),
}


def chord(scale, key, degree):
    """Triad of a scale degree as midi notes around the key."""
    notes = []
    for k in (0, 2, 4):
        i = degree + k
        notes.append(key + scale[i % 7] + 12 * (i // 7))
    return notes


def scale_notes(scale, key, lo, hi):
    out = []
    for octv in range(-3, 4):
        for s in scale:
            m = key + s + 12 * octv
            if lo <= m <= hi:
                out.append(m)
    return sorted(out)


def compose_lead(song, rng):
    """A list of (step, length, midi) over the whole song, 16 steps a bar."""
    scale, key, prog = song["scale"], song["key"], song["prog"]
    pool = scale_notes(scale, key, key + 5, key + 19)
    rhythms = [
        [4, 2, 2, 4, 4], [2, 2, 2, 2, 4, 4], [6, 2, 4, 4], [4, 4, 2, 2, 4], [3, 3, 2, 4, 4], [2, 2, 4, 2, 2, 4],
    ]
    bars = song["bars"]

    def motif(bar0, base_idx):
        notes = []
        idx = base_idx
        for b in range(2):
            ch = chord(scale, key + 12, prog[(bar0 + b) % len(prog)])
            rhythm = rhythms[rng.integers(len(rhythms))]
            step = 0
            for j, length in enumerate(rhythm):
                if step % 4 == 0:  # strong beats land on chord tones
                    target = ch[rng.integers(3)]
                    cands = [i for i, m in enumerate(pool) if m % 12 == target % 12]
                    idx = min(cands, key=lambda i: abs(i - idx)) if cands else idx
                else:
                    idx = int(np.clip(idx + rng.choice([-2, -1, -1, 1, 1, 2]), 0, len(pool) - 1))
                rest = rng.random() < 0.08 and j > 0
                notes.append((b * 16 + step, length, None if rest else pool[idx]))
                step += length
        return notes, idx

    phrases = []
    idx = len(pool) // 2
    a, idx = motif(0, idx)
    b_, idx = motif(2, idx + 2)
    for p in range(0, bars, 2):
        kind = (p // 2) % 4
        if kind in (0, 2):
            base = a
        elif kind == 1:
            base = b_
        else:
            base, idx = motif(p, idx)
        var = []
        for (s, l, m) in base:
            if m is not None and rng.random() < 0.25:
                m = pool[int(np.clip(pool.index(m) + rng.choice([-1, 1]), 0, len(pool) - 1))] if m in pool else m
            var.append((p * 16 + s, l, m))
        phrases.extend(var)
    if song.get("jingle"):
        # end on a long tonic
        last = bars * 16
        phrases = [n for n in phrases if n[0] < last - 8]
        phrases.append((last - 8, 8, key + 12))
    return phrases


def render_note(buf, start, length, freq, wave, duty, vol, step_s, decay=0.6):
    n = int(length * step_s * RATE)
    if n <= 0:
        return
    s = int(start * step_s * RATE)
    x = osc(freq, n / RATE, wave, duty)
    e = env(len(x), 0.004, 1, decay, min(0.03, n / RATE / 3))
    end = min(len(buf), s + len(x))
    buf[s:end] += (x * e * vol)[:end - s]


def render(song, name):
    rng = seeded(name)
    step_s = 60.0 / song["tempo"] / 4
    bars = song["bars"]
    total = int(bars * 16 * step_s * RATE)
    if song.get("jingle"):
        total += int(0.6 * RATE)
    buf = np.zeros(total)
    scale, key, prog = song["scale"], song["key"], song["prog"]
    # lead
    for (s, l, m) in compose_lead(song, rng):
        if m is not None:
            render_note(buf, s, l * 0.9, midi_freq(m), song["lead"], song["duty"], 0.30 if song["lead"] != "saw" else 0.22, step_s)
    # echo of the lead an octave up, quiet, for a fuller sound in the driving songs
    bass_style = song.get("bass", "bounce")
    for bar in range(bars):
        ch = chord(scale, key - 12, prog[bar % len(prog)])
        root = ch[0]
        if bass_style == "rush":
            pattern = [(i * 2, 2, root + (12 if i % 2 else 0)) for i in range(8)]
        elif song["drums"] in ("soft", "sparse", "none"):
            pattern = [(0, 6, root), (8, 4, ch[2] - 12 if ch[2] - 12 > key - 30 else ch[2]), (12, 4, root)]
        else:
            pattern = [(0, 3, root), (4, 2, root + 12), (6, 2, ch[1]), (8, 3, root), (12, 2, ch[2]), (14, 2, root + 12)]
        for (s, l, m) in pattern:
            render_note(buf, bar * 16 + s, l * 0.95, midi_freq(m), "tri", 0.5, 0.42, step_s, decay=0.8)
        # arpeggio voice
        if song["drums"] != "none":
            arp = chord(scale, key, prog[bar % len(prog)])
            for i in range(0, 16, 2 if song["drums"] in ("soft", "sparse") else 1):
                m = arp[(i // (2 if song["drums"] in ("soft", "sparse") else 1)) % 3] + 12
                render_note(buf, bar * 16 + i, 0.8, midi_freq(m), "square", 0.125, 0.06, step_s, decay=0.2)
    # drums
    drums(buf, song["drums"], bars, step_s, rng)
    if song.get("jingle"):
        fade = int(0.5 * RATE)
        buf[-fade:] *= np.linspace(1, 0, fade)
    return normalize(buf, 0.85)


def drums(buf, style, bars, step_s, rng):
    if style == "none":
        return
    kick = osc(np.geomspace(160, 40, int(0.12 * RATE)), 0.12, "sine") * env(int(0.12 * RATE), 0.001, 1, 0, 0.01, 2)
    nz = noise(0.15, rng)
    snare = lowpass_fast(nz, 5000) * env(len(nz), 0.001, 1, 0, 0.01, 3)
    hat_n = noise(0.03, rng)
    hat = (hat_n - lowpass_fast(hat_n, 4000)) * env(len(hat_n), 0.001, 1, 0, 0.005, 2)

    def put(sample, step, vol):
        s = int(step * step_s * RATE)
        e = min(len(buf), s + len(sample))
        buf[s:e] += sample[:e - s] * vol

    for bar in range(bars):
        b = bar * 16
        if style == "pop":
            for s in (0, 8, 10):
                put(kick, b + s, 0.55)
            for s in (4, 12):
                put(snare, b + s, 0.3)
            for s in range(0, 16, 2):
                put(hat, b + s, 0.12)
        elif style == "drive":
            for s in (0, 4, 8, 12):
                put(kick, b + s, 0.55)
            for s in (4, 12):
                put(snare, b + s, 0.32)
            for s in range(16):
                put(hat, b + s, 0.08 if s % 2 else 0.13)
        elif style == "soft":
            put(kick, b, 0.4)
            put(snare, b + 8, 0.15)
            for s in range(0, 16, 4):
                put(hat, b + s + 2, 0.08)
        elif style == "sparse":
            put(kick, b, 0.45)
            if bar % 2:
                put(snare, b + 12, 0.15)


def build_all(game_dir, extra=(), only=None):
    bgm = os.path.join(game_dir, "Kv", "bgm")
    os.makedirs(bgm, exist_ok=True)
    names = dict(SONGS)
    for n in extra:  # music files named by stage or boss files that have no song of their own
        if n not in names:
            base = dict(SONGS["stage1.ogg"])
            rng = seeded(n)
            base["key"] = 55 + int(rng.integers(0, 10))
            base["tempo"] = 110 + int(rng.integers(0, 50))
            base["scale"] = [MAJOR, MINOR][int(rng.integers(0, 2))]
            names[n] = base
    for name, song in names.items():
        if only is not None and name not in only:
            continue
        write_ogg(os.path.join(bgm, name), render(song, name), quality=1)
