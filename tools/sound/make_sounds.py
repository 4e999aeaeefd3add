#!/usr/bin/env python3
"""Makes every sound effect and both music loops of Quillrun with sox synthesis.

    tools/sound/make_sounds.py [--out assets/BuildIn/Sounds]

Writes Sounds/SE/<name>.ogg and Sounds/BGM/<name>.ogg (Ogg Vorbis, mono). Each effect is one
sox recipe below; the music is written as notes (a melody, a bass line, chords and drums per
bar) and rendered note by note, then mixed. sox runs in repeatable mode, so noise is the same
on every run and the files come out the same on the same sox. Needs sox with Ogg Vorbis
(Debian: sox, libsox-fmt-base). `make sounds` runs it.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

RATE = 32000          # sample rate of every file
QUALITY = "2"         # Vorbis quality (-1 .. 10): small files, clean enough for a phone speaker

# ---- Sound effects -------------------------------------------------------------------------
# name -> list of parts; each part is the sox arguments after "-n <file>" and the parts play one
# after the other. Volumes are set so the effects sit together at the same loudness.
EFFECTS = {
    "footstep": [["synth", "0.05", "brownnoise", "lowpass", "700", "fade", "0", "0.05", "0.045", "gain", "-4"]],
    "jump": [["synth", "0.16", "sine", "330:900", "fade", "0", "0.16", "0.09", "gain", "-6"]],
    "land": [["synth", "0.14", "sine", "170:55", "fade", "0", "0.14", "0.12", "gain", "-3"]],
    "climb": [["synth", "0.035", "pinknoise", "bandpass", "1800", "600", "fade", "0", "0.035", "0.03", "gain", "-6"],
              ["synth", "0.05", "sine", "0", "gain", "-100"],
              ["synth", "0.035", "pinknoise", "bandpass", "2200", "600", "fade", "0", "0.035", "0.03", "gain", "-6"]],
    "vault": [["synth", "0.3", "pinknoise", "bandpass", "1500", "900", "fade", "h", "0.12", "0.3", "0.18", "gain", "-4"]],
    "coin": [["synth", "0.07", "square", "988", "gain", "-15"],
             ["synth", "0.3", "square", "1319", "fade", "0", "0.3", "0.28", "gain", "-15"]],
    "key": [["synth", "0.07", "sine", "1047", "gain", "-8"], ["synth", "0.07", "sine", "1319", "gain", "-8"],
            ["synth", "0.07", "sine", "1568", "gain", "-8"],
            ["synth", "0.35", "sine", "2093", "tremolo", "24", "40", "fade", "0", "0.35", "0.3", "gain", "-8"]],
    "jump_pad": [["synth", "0.45", "sine", "160:560", "tremolo", "16", "70", "fade", "0", "0.45", "0.3", "gain", "-3"]],
    "speed_up": [["synth", "0.35", "square", "300:1500", "lowpass", "3000", "fade", "0", "0.35", "0.15", "gain", "-14"]],
    "warp": [["synth", "0.6", "sine", "1500:180", "tremolo", "14", "60", "phaser", "0.8", "0.74", "3", "0.4", "0.5", "-t",
              "fade", "0", "0.6", "0.3", "gain", "-4"]],
    "invisible": [["synth", "0.55", "sine", "1900:500", "tremolo", "32", "80", "fade", "0", "0.55", "0.4", "gain", "-6"]],
    "magnet": [["synth", "0.5", "sawtooth", "110:220", "tremolo", "20", "80", "lowpass", "1400", "fade", "0", "0.5", "0.2",
                "gain", "-8"]],
    "catch": [["synth", "0.06", "whitenoise", "highpass", "1500", "fade", "0", "0.06", "0.05", "gain", "-8"],
              ["synth", "0.22", "square", "900:250", "lowpass", "2500", "fade", "0", "0.22", "0.18", "gain", "-12"]],
    "caught": [["synth", "0.18", "triangle", "392", "fade", "0", "0.18", "0.05", "gain", "-4"],
               ["synth", "0.18", "triangle", "330", "fade", "0", "0.18", "0.05", "gain", "-4"],
               ["synth", "0.45", "triangle", "262:230", "fade", "0", "0.45", "0.35", "gain", "-4"]],
    "countdown": [["synth", "0.16", "sine", "880", "fade", "0", "0.16", "0.06", "gain", "-5"]],
    "start_whistle": [["synth", "0.55", "sine", "2100", "sine", "fmod", "28", "fade", "0.02", "0.55", "0.12", "gain", "-8"]],
    "clear": [["synth", "1.3", "pluck", "C5", "pluck", "E5", "pluck", "G5", "pluck", "C6",
               "delay", "0", "0.1", "0.2", "0.3", "remix", "-", "fade", "0", "1.3", "0.7", "gain", "-2"]],
    "game_over": [["synth", "1.4", "pluck", "G4", "pluck", "D#4", "pluck", "C4", "pluck", "G3",
                   "delay", "0", "0.25", "0.5", "0.75", "remix", "-", "fade", "0", "1.4", "0.6", "gain", "-2"]],
    "button": [["synth", "0.06", "sine", "620:980", "fade", "0", "0.06", "0.04", "gain", "-6"]],
    "popup_open": [["synth", "0.14", "sine", "300:1200", "fade", "0", "0.14", "0.08", "gain", "-8"]],
    "popup_close": [["synth", "0.12", "sine", "1100:380", "fade", "0", "0.12", "0.08", "gain", "-8"]],
    "roulette_tick": [["synth", "0.025", "square", "1800", "fade", "0", "0.025", "0.02", "gain", "-16"]],
    "reward_reveal": [["synth", "0.9", "sine", "C6", "sine", "E6", "sine", "G6", "delay", "0", "0.06", "0.12",
                       "remix", "-", "tremolo", "18", "40", "fade", "0", "0.9", "0.6", "gain", "-6"]],
    "coin_count": [["synth", "0.04", "square", "1568", "fade", "0", "0.04", "0.03", "gain", "-17"]],
    "unlock": [["synth", "0.8", "pluck", "G4", "pluck", "C5", "pluck", "E5", "pluck", "G5", "pluck", "C6",
                "delay", "0", "0.07", "0.14", "0.21", "0.28", "remix", "-", "fade", "0", "0.8", "0.4", "gain", "-3"]],
    "cheer": [["synth", "1.2", "pinknoise", "bandpass", "1100", "1400", "tremolo", "9", "50", "fade", "h", "0.2", "1.2", "0.6",
               "gain", "-6"]],
}

# ---- Music ---------------------------------------------------------------------------------
NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def Frequency(note):
    """'A4' -> 440.0; octave numbers as in scientific pitch."""
    name, octave = note[:-1], int(note[-1])
    semitones = NOTE_INDEX[name] + 12 * (octave + 1) - 69
    return 440.0 * 2.0 ** (semitones / 12.0)


# A song: beats per minute, bars of 4 beats. Each voice is a list of (note or None, beats);
# a voice's beats add up to the song's length, so every voice loops at the same point.
HOME = {
    "bpm": 116,
    "chords": ["C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4"] * 2,
    "bass": ["C3", "A2", "F2", "G2"] * 2,
    "melody": [("E5", 1), ("G5", 1), ("C6", 1.5), ("G5", 0.5), ("A5", 1), ("G5", 1), ("E5", 2),
               ("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1), ("G5", 1.5), ("F5", 0.5), ("D5", 2),
               ("E5", 1), ("G5", 1), ("C6", 1.5), ("D6", 0.5), ("C6", 1), ("A5", 1), ("G5", 2),
               ("F5", 1), ("E5", 1), ("D5", 1), ("B4", 1), ("C5", 3), (None, 1)],
    "drums": "k.h.s.h.k.h.s.hh",   # one bar in sixteenths: k kick, s snare, h hat, . rest
    "lead": "square",
}
ROUND = {
    "bpm": 148,
    "chords": ["A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "G3 B3 D4"] * 2,
    "bass": ["A2", "F2", "C3", "G2"] * 2,
    "melody": [("A5", 0.5), ("C6", 0.5), ("E6", 1), ("D6", 0.5), ("C6", 0.5), ("B5", 1),
               ("C6", 0.5), ("A5", 0.5), ("F5", 1), ("A5", 1), ("C6", 1),
               ("G5", 0.5), ("C6", 0.5), ("E6", 1), ("G6", 1), ("E6", 1),
               ("D6", 0.5), ("B5", 0.5), ("G5", 1), ("B5", 1), ("D6", 1),
               ("A5", 0.5), ("C6", 0.5), ("E6", 1), ("D6", 0.5), ("C6", 0.5), ("B5", 1),
               ("C6", 0.5), ("A5", 0.5), ("F5", 1), ("A5", 1), ("C6", 1),
               ("E6", 1), ("D6", 0.5), ("C6", 0.5), ("B5", 1), ("G5", 1),
               ("A5", 3), (None, 1)],
    "drums": "k.hsk.hskkhs.khs",
    "lead": "square",
}
SONGS = {"bgm_home": HOME, "bgm_round": ROUND}


class Renderer:
    """Renders notes to wav files in a scratch folder with sox, and joins and mixes them."""

    def __init__(self, work):
        self.work = work
        self.count = 0

    def Sox(self, *args):
        subprocess.run(["sox", "-R", "-V1", *args], check=True)

    def Path(self):
        self.count += 1
        return os.path.join(self.work, "p%05d.wav" % self.count)

    def Make(self, seconds, *effect):
        """A mono wav of `seconds` made by sox's synth (or silence when no effect is given)."""
        path = self.Path()
        if effect:
            self.Sox("-n", "-r", str(RATE), "-c", "1", path, "synth", "%.4f" % seconds, *effect)
        else:
            self.Sox("-n", "-r", str(RATE), "-c", "1", path, "trim", "0", "%.4f" % seconds)
        return path

    def Join(self, parts):
        path = self.Path()
        self.Sox(*parts, path)
        return path

    def Mix(self, tracks, volumes, out_args):
        inputs = []
        for track, volume in zip(tracks, volumes):
            inputs += ["-v", str(volume), track]
        self.Sox("-m", *inputs, *out_args)


def Voice(r, notes, beat, make_note):
    return r.Join([make_note(n, b * beat) if n else r.Make(b * beat) for n, b in notes])


def RenderSong(r, song, out):
    beat = 60.0 / song["bpm"]
    bar = 4 * beat

    def Lead(note, seconds):
        return r.Make(seconds, song["lead"], "%.2f" % Frequency(note), "fade", "0.005", "%.4f" % seconds,
                      "%.4f" % min(seconds * 0.6, 0.25), "lowpass", "4000", "gain", "-12")

    def Pad(chord, seconds):
        voices = chord.split()
        synth = []
        for note in voices:
            synth += ["triangle", "%.2f" % Frequency(note)]
        return r.Make(seconds, *synth, "remix", "-", "fade", "0.05", "%.4f" % seconds, "0.1", "gain", "-14")

    def Bass(note, seconds):
        return r.Make(seconds, "sawtooth", "%.2f" % Frequency(note), "lowpass", "600", "fade", "0.005", "%.4f" % seconds,
                      "0.05", "gain", "-8")

    def Drum(kind, seconds):
        if kind == "k":
            return r.Make(seconds, "sine", "150:45", "fade", "0", "%.4f" % seconds, "%.4f" % (seconds * 0.9), "gain", "-2")
        if kind == "s":
            return r.Make(seconds, "whitenoise", "bandpass", "1800", "1500", "fade", "0", "%.4f" % seconds,
                          "%.4f" % (seconds * 0.9), "gain", "-9")
        if kind == "h":
            return r.Make(seconds, "whitenoise", "highpass", "7000", "fade", "0", "%.4f" % seconds,
                          "%.4f" % (seconds * 0.95), "gain", "-16")
        return r.Make(seconds)

    bars = len(song["chords"])
    melody = Voice(r, song["melody"], beat, Lead)
    pads = r.Join([Pad(c, bar) for c in song["chords"]])
    # Bass: root on each beat, the octave above on the off-beats of beats 2 and 4.
    bass_notes = []
    for root in song["bass"]:
        up = root[:-1] + str(int(root[-1]) + 1)
        bass_notes += [(root, 1), (root, 0.5), (up, 0.5), (root, 1), (root, 0.5), (up, 0.5)]
    bass = Voice(r, bass_notes, beat, Bass)
    sixteenth = beat / 4
    drums = r.Join([Drum(k, sixteenth) for _ in range(bars) for k in song["drums"]])
    r.Mix([melody, pads, bass, drums], [0.9, 0.8, 0.9, 0.9],
          ["-r", str(RATE), "-c", "1", "-C", QUALITY, out, "gain", "-n", "-3"])


def RenderEffect(r, parts, out):
    pieces = []
    for part in parts:
        path = r.Path()
        r.Sox("-n", "-r", str(RATE), "-c", "1", path, *part)
        pieces.append(path)
    r.Sox(*pieces, "-C", QUALITY, out, "gain", "-n", "-2")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "BuildIn", "Sounds"))
    args = parser.parse_args()
    if shutil.which("sox") is None:
        sys.exit("make_sounds: sox is not installed (make deps)")
    se_dir, bgm_dir = os.path.join(args.out, "SE"), os.path.join(args.out, "BGM")
    os.makedirs(se_dir, exist_ok=True)
    os.makedirs(bgm_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        r = Renderer(work)
        for name, parts in EFFECTS.items():
            RenderEffect(r, parts, os.path.join(se_dir, name + ".ogg"))
        for name, song in SONGS.items():
            RenderSong(r, song, os.path.join(bgm_dir, name + ".ogg"))
    print("make_sounds: %d effects and %d loops in %s" % (len(EFFECTS), len(SONGS), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
