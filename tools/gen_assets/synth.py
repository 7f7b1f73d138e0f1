"""A tiny synthesiser: oscillators, envelopes, noise and filters on numpy arrays (22050 Hz mono)."""
import filecmp
import os
import subprocess
import wave
import zlib

import numpy as np

RATE = 22050


def t_axis(dur):
    return np.arange(int(dur * RATE)) / RATE


def note_freq(name):
    """'A4' -> 440.0; 'C#5', 'Eb3' accepted."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    n = names[name[0]]
    i = 1
    if len(name) > 2 or (len(name) == 2 and name[1] in "#b"):
        if name[1] == "#":
            n += 1
            i = 2
        elif name[1] == "b":
            n -= 1
            i = 2
    octave = int(name[i:])
    return 440.0 * 2 ** ((n + 12 * (octave + 1) - 69) / 12.0)


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def osc(freq, dur, wave="square", duty=0.5, phase0=0.0):
    """freq: a number or an array of per-sample frequencies."""
    n = int(dur * RATE)
    f = np.full(n, float(freq)) if np.isscalar(freq) else np.asarray(freq, dtype=np.float64)[:n]
    ph = (phase0 + np.cumsum(f) / RATE) % 1.0
    if wave == "square":
        return np.where(ph < duty, 1.0, -1.0)
    if wave == "tri":
        return 4 * np.abs(ph - 0.5) - 1
    if wave == "saw":
        return 2 * ph - 1
    if wave == "sine":
        return np.sin(2 * np.pi * ph)
    raise ValueError(wave)


def sweep(f0, f1, dur, curve="exp"):
    n = int(dur * RATE)
    x = np.linspace(0, 1, n)
    if curve == "exp" and f0 > 0 and f1 > 0:
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


def env(n, attack=0.005, decay=None, sustain=1.0, release=0.02, curve=1.0):
    """Attack, then either an exponential-ish decay to silence (decay=None means hold), then release."""
    e = np.ones(n)
    a = max(1, int(attack * RATE))
    e[:a] = np.linspace(0, 1, a)
    if decay is not None:
        x = np.linspace(0, 1, n - a)
        e[a:] = (1 - x) ** curve * (1 - sustain) + sustain * (1 - x)
    r = min(n, max(1, int(release * RATE)))
    e[n - r:] *= np.linspace(1, 0, r)
    return e


def noise(dur, rng, color="white"):
    n = int(dur * RATE)
    x = rng.uniform(-1, 1, n)
    if color == "brown":
        x = np.cumsum(x)
        x -= np.convolve(x, np.ones(200) / 200, mode="same")
        x /= max(1e-9, np.abs(x).max())
    return x


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff a number or per-sample array (Hz)."""
    c = np.full(len(x), float(cutoff)) if np.isscalar(cutoff) else np.asarray(cutoff)[:len(x)]
    a = 1 - np.exp(-2 * np.pi * c / RATE)
    y = np.zeros(len(x))
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def lowpass_fast(x, cutoff):
    """Fixed-cutoff one-pole low-pass via an exponential kernel (vectorised)."""
    a = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    k = int(min(len(x), max(8, 6 / a)))
    ker = a * (1 - a) ** np.arange(k)
    return np.convolve(x, ker)[:len(x)]


def highpass_fast(x, cutoff):
    return x - lowpass_fast(x, cutoff)


def bitcrush(x, levels=16):
    return np.round(x * levels) / levels


def mix(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[:len(p)] += p
    return out


def concat(*parts):
    return np.concatenate(parts)


def silence(dur):
    return np.zeros(int(dur * RATE))


def normalize(x, peak=0.9):
    m = np.abs(x).max()
    return x if m < 1e-9 else x * (peak / m)


# Truncating to 16 bits puts an edge at every whole step, and some samples sit on one by design: a
# peak normalised to 0.9 is 28800 steps. numpy picks other sin, exp and power code for other CPUs
# (with AVX-512 or without), whose last bits differ, so such a sample came out 28800 on one machine
# and 28799.999999999996, truncated to 28799, on another. A value within EDGE below a whole step
# counts as that step: the edges then lie where no sample sits on purpose.
EDGE = 1e-7  # steps; the CPUs' float results differ by less than 1e-8 steps (measured: 6e-9 at most)
NEAR = 1e-8  # steps: a sample this close to an edge may fall on its other side on another CPU; a
             # whole step lies EDGE from its edge, so it is never this close

# When set, (made root, kept root): an encoded file made under the first is matched with the one at
# the same place under the second (generate.py --compare); otherwise with the file it replaces.
KEPT = None


def to_pcm(x):
    """-1..1 floats to 16-bit samples (32000 for 1, truncated toward zero)."""
    v = np.clip(x, -1, 1) * 32000
    return np.trunc(v + np.copysign(EDGE, v)).astype("<i2")


def near_edges(x):
    """The samples of to_pcm(x) that another CPU may make one step off: (indices, their other value)."""
    m = np.abs(np.clip(x, -1, 1) * 32000) + EDGE
    f = m - np.floor(m)
    at = np.flatnonzero((f < NEAR) | (f > 1 - NEAR))
    step = np.where(f[at] < NEAR, -1, 1) * np.where(x[at] < 0, -1, 1)
    return at, to_pcm(x[at]) + step


def read_wav(path):
    """(format, 16-bit samples) of a WAV file; None when it is not one of those."""
    try:
        with wave.open(path, "rb") as w:
            p = w.getparams()
            if p.sampwidth != 2:
                return None
            return (p.nchannels, p.sampwidth, p.framerate, p.nframes), np.frombuffer(w.readframes(p.nframes), "<i2")
    except (OSError, EOFError, wave.Error):
        return None


def wav_within_one_step(a, b):
    """Same format and length, and no sample more than one step apart: all that a last-bit difference
    in numpy's arithmetic on another CPU can do to a WAV; a real change to a sound moves it further."""
    wa, wb = read_wav(a), read_wav(b)
    if wa is None or wb is None or wa[0] != wb[0] or os.path.getsize(a) != os.path.getsize(b):
        return False
    return bool(np.all(np.abs(wa[1].astype(np.int32) - wb[1]) <= 1))


def save_pcm(path, pcm):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def write_wav(path, x):
    """A WAV already there within one step of this one is left as it is (see wav_within_one_step)."""
    pcm = to_pcm(x)
    if os.path.exists(path):
        tmp = path + ".tmp.wav"
        save_pcm(tmp, pcm)
        if wav_within_one_step(tmp, path):
            os.remove(tmp)
        else:
            os.replace(tmp, path)
        return
    save_pcm(path, pcm)


def encode(path, x, command):
    """Writes x through an encoder: command(wav, out) is its command line. A one-step change to one
    sample changes much of an Ogg or MP3 file, so when what this makes is not the file kept (KEPT)
    and some samples lie near an edge (near_edges), it is made again with each choice of those put on
    their other side: another CPU makes one of these, and the one that is the kept file wins."""
    kept = path if KEPT is None else os.path.join(KEPT[1], os.path.relpath(path, KEPT[0]))
    base, ext = os.path.splitext(path)
    tmp_wav, out = base + ".tmp.wav", base + ".tmp" + ext
    pcm = to_pcm(x)
    at, other = near_edges(x)

    def made(moved):
        p = pcm.copy()
        p[at[moved]] = other[moved]
        save_pcm(tmp_wav, p)
        subprocess.run(command(tmp_wav, out), check=True)
        return os.path.exists(kept) and filecmp.cmp(out, kept, shallow=False)

    if not made([]) and os.path.exists(kept) and 0 < len(at) <= 3:
        choices = [[k for k in range(len(at)) if mask >> k & 1] for mask in range(1, 1 << len(at))]
        if not any(made(moved) for moved in choices):
            made([])
    os.remove(tmp_wav)
    os.replace(out, path)


def write_ogg(path, x, quality=1):
    # --serial keeps the stream bytes identical from run to run
    encode(path, x, lambda wav, out: ["oggenc", "--quiet", "-q", str(quality), "--serial", "12345", "-o", out, wav])


def write_mp3(path, x):
    encode(path, x, lambda wav, out: ["lame", "--quiet", "-m", "m", "-b", "64", "--resample", "22.05", wav, out])


def seeded(name):
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))
