#!/usr/bin/env python3
"""The asset generator's sound output gives the same files whatever last bits numpy's arithmetic has
on the CPU: 16-bit truncation, the one-step WAV rule and the encoders' choice at an edge.
Ends with 77 (skipped) when numpy, oggenc or lame is missing."""
import os
import shutil
import sys
import tempfile
import unittest
import wave

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "gen_assets"))

try:
    import numpy as np
    import synth
except ImportError:
    print("skipped: no numpy")
    sys.exit(77)
if shutil.which("oggenc") is None or shutil.which("lame") is None:
    print("skipped: no oggenc or lame")
    sys.exit(77)


def steps(v):
    """A float sample whose value is v steps of 16 bits."""
    return np.array([v / 32000.0])


def fixture(n=4410):
    """A fifth of a second of a fading tone, normalised as the effects are."""
    return synth.normalize(synth.osc(330, n / synth.RATE, "tri") * np.linspace(1, 0.2, n), 0.9)


def at_edge(x, i, side):
    """x with sample i put 3e-9 steps above (side 1) or below (side -1) the edge under it."""
    y = x.copy()
    mag = int(abs(x[i]) * 32000) + 1 - synth.EDGE + side * 3e-9
    y[i] = np.copysign(mag / 32000.0, x[i])
    return y


class Quantise(unittest.TestCase):
    def test_samples(self):
        cases = [  # value in steps, sample
            (28800 - 4e-12, 28800), (-(28800 - 4e-12), -28800), (28800, 28800), (28800 + 4e-12, 28800),
            (1372.999999, 1372), (-1372.999999, -1372), (0.5, 0), (-0.5, 0), (0, 0), (7.25, 7), (-7.75, -7),
            (31999.9999999999, 32000), (40000, 32000), (-40000, -32000)]
        for v, want in cases:
            self.assertEqual(int(synth.to_pcm(steps(v))[0]), want, v)

    def test_peaks_normalised_from_inputs_a_bit_apart_agree(self):
        # The fault seen between CPUs: a peak that differs in the last bit, normalised to 0.9, came
        # out 28800 one way and 28799 the other.
        m = np.random.default_rng(3).uniform(0.1, 3, 5000)
        for peak in (0.85, 0.9, 0.95):
            for a in (m, np.nextafter(m, 9), np.nextafter(m, 0)):
                self.assertEqual(set(synth.to_pcm(a * (peak / a)).tolist()), {round(peak * 32000)}, peak)

    def test_near_edges(self):
        x = np.concatenate([steps(v) for v in (100 - synth.EDGE + 3e-9, 100 - synth.EDGE - 3e-9, -(50 - synth.EDGE - 3e-9),
                                               100, 0, 12.5, 28800 - 4e-12)])
        at, other = synth.near_edges(x)
        self.assertEqual(list(at), [0, 1, 2])
        self.assertEqual(list(synth.to_pcm(x[at])), [100, 99, -49])
        self.assertEqual(list(other), [99, 100, -50])


class Wavs(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orv-test-wav-")
        self.base = os.path.join(self.dir, "base.wav")
        self.pcm = synth.to_pcm(fixture())
        synth.save_pcm(self.base, self.pcm)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def other(self, pcm, rate=synth.RATE):
        path = os.path.join(self.dir, "other.wav")
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm.astype("<i2").tobytes())
        return path

    def test_within_one_step(self):
        one = self.pcm.copy()
        one[100] += 1
        all_down = self.pcm - 1
        two = self.pcm.copy()
        two[100] += 2
        cases = [(self.pcm, synth.RATE, True), (one, synth.RATE, True), (all_down, synth.RATE, True),
                 (two, synth.RATE, False), (self.pcm[:-1], synth.RATE, False),
                 (np.concatenate([self.pcm, self.pcm[:1]]), synth.RATE, False), (self.pcm, 44100, False)]
        for pcm, rate, same in cases:
            self.assertEqual(synth.wav_within_one_step(self.other(pcm, rate), self.base), same)

    def test_write_leaves_a_wav_within_one_step(self):
        x = fixture()
        with open(self.base, "rb") as f:
            kept = f.read()
        synth.write_wav(self.base, x + 0.9 / 32000)  # every sample up by about one step
        with open(self.base, "rb") as f:
            self.assertEqual(f.read(), kept)
        synth.write_wav(self.base, x * 1.02)
        self.assertFalse(synth.wav_within_one_step(self.other(self.pcm), self.base))
        self.assertEqual(sorted(os.listdir(self.dir)), ["base.wav", "other.wav"])


class Encoded(unittest.TestCase):
    """Another CPU may put a sample that lies at an edge on its other side; the encoded file then
    differs in many bytes, and the one kept wins over the one made here."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orv-test-enc-")

    def tearDown(self):
        synth.KEPT = None
        shutil.rmtree(self.dir)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def check(self, ext, write):
        x = fixture()
        here, there = os.path.join(self.dir, "here" + ext), os.path.join(self.dir, "there" + ext)
        for i in range(300, len(x), 97):  # a sample whose step changes the encoded file
            mine, theirs = at_edge(x, i, 1), at_edge(x, i, -1)
            for path in (here, there):
                if os.path.exists(path):
                    os.remove(path)
            write(here, mine)
            write(there, theirs)
            if self.read(here) != self.read(there):
                break
        else:
            self.fail("no sample of the fixture changes the %s file" % ext)
        made_elsewhere = self.read(there)
        louder = os.path.join(self.dir, "louder" + ext)
        shutil.copy(there, louder)
        write(there, mine)  # a run over the other CPU's file keeps it
        self.assertEqual(self.read(there), made_elsewhere)
        write(louder, mine * 0.98)  # and rewrites it for a real change
        self.assertNotEqual(self.read(louder), made_elsewhere)
        os.makedirs(os.path.join(self.dir, "made"))
        os.makedirs(os.path.join(self.dir, "kept"))
        shutil.move(there, os.path.join(self.dir, "kept", "f" + ext))
        synth.KEPT = (os.path.join(self.dir, "made"), os.path.join(self.dir, "kept"))
        made = os.path.join(self.dir, "made", "f" + ext)
        write(made, mine)  # --compare makes what is committed
        self.assertEqual(self.read(made), made_elsewhere)
        write(made, mine * 0.98)  # and a real change shows
        self.assertNotEqual(self.read(made), made_elsewhere)
        self.assertEqual(sorted(os.listdir(self.dir)), ["here" + ext, "kept", "louder" + ext, "made"])
        self.assertEqual(os.listdir(os.path.join(self.dir, "made")), ["f" + ext])

    def test_ogg(self):
        self.check(".ogg", synth.write_ogg)

    def test_mp3(self):
        self.check(".mp3", synth.write_mp3)


if __name__ == "__main__":
    unittest.main()
