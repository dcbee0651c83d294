#!/usr/bin/env python3
"""The game's sounds (scripts/make-sounds.sh and what it wrote into assets/Sound): the script writes the
same bytes on every run; every clip the game names is there; the effects share one loudness and none
clips, the music sits under them; the loops and the music run from their end into their start without
a jump, and the loops hold their level (no pulse)."""
import array
import math
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOUND = os.path.join(ROOT, "assets", "Sound")
SCRIPT = os.path.join(ROOT, "scripts", "make-sounds.sh")
NAMES = os.path.join(ROOT, "game", "data", "SoundNames.h")
HAVE_SOX = shutil.which("sox") is not None
LOOPS = ["water_spray", "fire_crackle", "elevator_hum"]


def samples(path):
    """The clip's samples as floats in -1..1 and its rate (a .ogg is decoded by sox)."""
    if path.endswith(".wav"):
        with wave.open(path) as w:
            assert w.getsampwidth() == 2 and w.getnchannels() == 1, path
            data = array.array("h", w.readframes(w.getnframes()))
            rate = w.getframerate()
    else:
        raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"],
                             check=True, capture_output=True).stdout
        data = array.array("h", raw)
        rate = int(subprocess.run(["soxi", "-r", path], check=True, capture_output=True, text=True).stdout)
    return [s / 32768.0 for s in data], rate


def db(x):
    return 20.0 * math.log10(max(x, 1e-9))


def rms(xs):
    return math.sqrt(sum(x * x for x in xs) / len(xs))


def join_jump(xs):
    """How far the loop's last sample is from its first, against the clip's own sample-to-sample steps:
    1 is as large as the largest step one in a thousand of them reaches."""
    steps = sorted(abs(b - a) for a, b in zip(xs, xs[1:]))
    typical = steps[int(len(steps) * 0.999)]
    return abs(xs[0] - xs[-1]) / max(typical, 1e-6)


def clip_files():
    return sorted(f for f in os.listdir(SOUND) if f.endswith((".wav", ".ogg")))


class GameSoundsTest(unittest.TestCase):
    def test_every_named_clip_is_there_and_every_clip_is_named(self):
        with open(NAMES, encoding="utf-8") as f:
            named = set(re.findall(r'=\s*"([a-z_]+)"', f.read()))
        shipped = {os.path.splitext(f)[0] for f in clip_files()}
        self.assertGreaterEqual(len(named), 18)
        self.assertEqual(named, shipped)

    def test_effects_share_one_loudness_none_clips_and_the_music_sits_under_them(self):
        levels = {}
        for f in clip_files():
            xs, _ = samples(os.path.join(SOUND, f))
            peak = max(abs(x) for x in xs)
            self.assertLess(db(peak), -0.9, f + " comes too close to clipping")
            levels[f] = db(rms(xs))
        effects = [v for f, v in levels.items() if f.endswith(".wav")]
        self.assertLess(max(effects) - min(effects), 1.0, levels)
        self.assertGreater(min(effects) - levels["bg_music.ogg"], 6.0, levels)

    def test_loops_join_end_to_start_without_a_jump_and_hold_their_level(self):
        for name in LOOPS:
            with self.subTest(name):
                xs, rate = samples(os.path.join(SOUND, name + ".wav"))
                self.assertLess(join_jump(xs), 1.0)
                # The level of each tenth of a second, the window running over the join as the loop does.
                window = rate // 10
                overall = db(rms(xs))
                ring = xs + xs[:window]
                for start in range(0, len(xs), window // 2):
                    self.assertLess(abs(db(rms(ring[start:start + window])) - overall), 3.0,
                                    f"{name} at {start / rate:.2f} s")

    @unittest.skipUnless(HAVE_SOX, "sox decodes the music")
    def test_the_music_runs_ninety_seconds_and_more_and_its_end_leads_into_its_start(self):
        xs, rate = samples(os.path.join(SOUND, "bg_music.ogg"))
        self.assertGreaterEqual(len(xs) / rate, 90.0)
        self.assertLess(join_jump(xs), 1.0)
        # Not a few seconds repeated: the first and second halves differ.
        half = len(xs) // 2
        self.assertGreater(rms([a - b for a, b in zip(xs[:half], xs[half:2 * half])]), 0.5 * rms(xs))

    @unittest.skipUnless(HAVE_SOX, "the script needs sox")
    def test_two_runs_of_the_script_write_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            runs = [subprocess.Popen(["bash", SCRIPT, d], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                    for d in (a, b)]
            for r in runs:
                _, err = r.communicate()
                self.assertEqual(r.returncode, 0, err.decode(errors="replace")[-2000:])
            files = sorted(os.listdir(a))
            self.assertEqual(files, sorted(os.listdir(b)))
            self.assertEqual(files, clip_files())
            for f in files:
                with open(os.path.join(a, f), "rb") as x, open(os.path.join(b, f), "rb") as y:
                    self.assertEqual(x.read(), y.read(), f)


if __name__ == "__main__":
    unittest.main()
