"""A tiny synthesiser: oscillators, envelopes, noise and filters on numpy arrays (22050 Hz mono)."""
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


def write_wav(path, x):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    x = np.clip(x, -1, 1)
    data = (x * 32000).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def write_ogg(path, x, quality=1):
    tmp = path + ".tmp.wav"
    write_wav(tmp, x)
    # --serial keeps the stream bytes identical from run to run
    subprocess.run(["oggenc", "--quiet", "-q", str(quality), "--serial", "12345", "-o", path, tmp], check=True)
    os.remove(tmp)


def write_mp3(path, x):
    tmp = path + ".tmp.wav"
    write_wav(tmp, x)
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "64", "--resample", "22.05", tmp, path], check=True)
    os.remove(tmp)


def seeded(name):
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))
