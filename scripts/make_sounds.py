#!/usr/bin/env python3
"""Synthesizes the game's sound effects and music loops into assets/Audio/*.wav.

Mono 16-bit PCM at 22050 Hz, made from sine and triangle partials with soft envelopes
and a gentle low-pass, so nothing clicks or buzzes. Deterministic: the same script
always writes the same files (noise comes from a fixed seed). The files are committed;
run this only to change a sound:  python3 scripts/make_sounds.py
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Audio")
rng = random.Random(20261224)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    if len(dst) < start + len(src):
        dst.extend([0.0] * (start + len(src) - len(dst)))
    for i, s in enumerate(src):
        dst[start + i] += s * gain
    return dst


def envelope(n, attack, decay, sustain=0.0, release=0.0, curve=4.0):
    """Attack to 1, exponential-ish decay towards `sustain`, linear release at the end."""
    a = max(1, int(attack * RATE))
    r = int(release * RATE)
    out = []
    for i in range(n):
        if i < a:
            v = i / a
        else:
            t = (i - a) / RATE
            v = sustain + (1 - sustain) * math.exp(-curve * t / max(decay, 1e-4))
        if r and i >= n - r:
            v *= (n - i) / r
        out.append(v)
    return out


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=0.3, sustain=0.0, release=0.02,
         glide_to=None, vibrato=0.0, shape="sine"):
    """A note with harmonic partials (multiple, weight); `glide_to` sweeps the pitch."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, sustain, release)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / max(1, n - 1))
        if vibrato:
            f *= 1 + 0.004 * math.sin(2 * math.pi * vibrato * t)
        s = 0.0
        for k, (mult, weight) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            if shape == "triangle":
                x = (phase[k] / (2 * math.pi)) % 1.0
                s += weight * (4 * abs(x - 0.5) - 1)
            else:
                s += weight * math.sin(phase[k])
        out.append(s * env[i])
    return out


def noise(seconds, attack=0.01, decay=0.2, release=0.02):
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, 0.0, release)
    return [(rng.random() * 2 - 1) * env[i] for i in range(n)]


def lowpass(samples, cutoff):
    """One-pole low-pass (twice, for a softer slope)."""
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    for _ in range(2):
        y = 0.0
        for i, x in enumerate(samples):
            y += k * (x - y)
            samples[i] = y
    return samples


def sweep_lowpass(samples, start, end):
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        cutoff = start * (end / start) ** (i / max(1, n - 1))
        k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
        y += k * (x - y)
        samples[i] = y
    return samples


def normalize(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def fade_edges(samples, seconds=0.004):
    n = min(len(samples) // 2, int(seconds * RATE))
    for i in range(n):
        samples[i] *= i / n
        samples[-1 - i] *= i / n
    return samples


def write(name, samples, peak=0.6, fade=True):
    """Normalizes to `peak`; one-time sounds get soft edges, loops keep theirs seamless."""
    samples = normalize(samples, peak)
    if fade:
        samples = fade_edges(samples)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))
    return path


def note(name):
    """'A4' style note names to Hz."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.05))


def effects():
    # A soft click: a short, muffled wooden tick.
    write("button", lowpass(tone(1300, 0.06, SOFT, attack=0.001, decay=0.02), 3500), 0.5)
    write("skin_button", lowpass(tone(1000, 0.07, SOFT, attack=0.001, decay=0.025), 3000), 0.5)
    write("percentage", lowpass(tone(1760, 0.05, ((1, 1.0),), attack=0.001, decay=0.015), 4000), 0.35)
    # Rising and falling pops for objects appearing and shrinking away.
    write("bounce_spawn", lowpass(tone(330, 0.13, SOFT, attack=0.004, decay=0.07, glide_to=880), 5000), 0.55)
    write("bounce_hide", lowpass(tone(760, 0.13, SOFT, attack=0.004, decay=0.07, glide_to=300), 5000), 0.5)
    # Car horns: two close tones with a few harmonics, like a small car's twin horn.
    horn = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08))
    for name, length in (("horn_short", 0.28), ("horn_long", 0.7)):
        h = tone(415, length, horn, attack=0.015, decay=length, sustain=0.85, release=0.05, vibrato=6)
        mix_into(h, tone(523, length, horn, attack=0.015, decay=length, sustain=0.85, release=0.05, vibrato=5), 0, 0.8)
        write(name, lowpass(h, 2200), 0.42)  # horns carry: kept below the other effects
    # A coin: two bright bell notes a fourth apart.
    c = tone(note("B5"), 0.12, BELL, decay=0.08)
    mix_into(c, tone(note("E6"), 0.45, BELL, decay=0.25), 0.07)
    write("coin", lowpass(c, 7000), 0.5)
    fc = []
    for i, n in enumerate(("E6", "G#6", "B6")):
        mix_into(fc, tone(note(n), 0.5, BELL, decay=0.3), 0.06 * i)
    write("final_coin_collect", lowpass(fc, 7000), 0.5)
    # A car passing the exit barrier: a gentle two-note ding.
    f = tone(note("G5"), 0.3, BELL, decay=0.18)
    mix_into(f, tone(note("D6"), 0.5, BELL, decay=0.3), 0.09)
    write("finish", lowpass(f, 6000), 0.45)
    # Bumping into a car or an obstacle: a soft, low thud.
    thud = tone(150, 0.18, ((1, 1.0), (2, 0.3)), attack=0.002, decay=0.06, glide_to=70)
    mix_into(thud, lowpass(noise(0.08, attack=0.001, decay=0.025), 900), 0, 0.6)
    write("obstacle_hit", thud, 0.6)
    # Driving away: an engine hum that rises and fades into the distance.
    n = 0.75
    eng = tone(70, n, ((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2)), attack=0.05, decay=n, sustain=0.8, release=0.3,
               glide_to=150, shape="triangle")
    mix_into(eng, sweep_lowpass(noise(n, attack=0.05, decay=n * 2, release=0.3), 300, 1500), 0, 0.5)
    write("driving_away", lowpass(eng, 1800), 0.45)
    # The pedestrian is hit: a short muffled bonk, not gore.
    bonk = tone(220, 0.25, SOFT, attack=0.002, decay=0.09, glide_to=110)
    mix_into(bonk, lowpass(noise(0.1, attack=0.001, decay=0.03), 1200), 0, 0.5)
    write("blood", bonk, 0.55)
    # Success: a short rising fanfare ending on a held major chord.
    fan = []
    for i, n in enumerate(("C5", "E5", "G5")):
        mix_into(fan, tone(note(n), 0.3, BELL, attack=0.008, decay=0.2), 0.11 * i)
    for n in ("C5", "E5", "G5", "C6"):
        mix_into(fan, tone(note(n), 1.1, SOFT, attack=0.02, decay=0.7, release=0.2, vibrato=5), 0.36, 0.5)
    write("success", lowpass(fan, 6000), 0.6)
    # Failure: a low, falling two-note tone.
    fl = tone(note("G3"), 0.35, SOFT, attack=0.01, decay=0.3, release=0.05, shape="triangle")
    mix_into(fl, tone(note("C3"), 0.8, SOFT, attack=0.01, decay=0.6, release=0.2, glide_to=note("B2"),
                      shape="triangle"), 0.3)
    write("fail", lowpass(fl, 1500), 0.6)
    # Shop: airy swishes in and out.
    write("store_enter", sweep_lowpass(noise(0.3, attack=0.12, decay=0.2, release=0.1), 400, 4000), 0.35)
    write("store_out", sweep_lowpass(noise(0.3, attack=0.05, decay=0.25, release=0.1), 4000, 400), 0.35)
    # A new skin: a sparkle of quick high notes.
    sk = []
    for i, n in enumerate(("G5", "B5", "D6", "G6")):
        mix_into(sk, tone(note(n), 0.35, BELL, decay=0.2), 0.05 * i)
    write("skin", lowpass(sk, 8000), 0.45)
    rr = []
    for i, n in enumerate(("C6", "E6", "G6", "C7")):
        mix_into(rr, tone(note(n), 0.25, BELL, decay=0.12), 0.07 * i)
    write("random_result", lowpass(rr, 8000), 0.45)


def music(name, bpm, chords, melody, bass_pattern, pad_gain=0.35):
    """A seamless loop: each chord lasts one bar; the tail of every note wraps around."""
    beat = 60.0 / bpm
    bars = len(chords)
    length = bars * 4 * beat
    out = silence(length + 2.0)
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        for n in chord:
            mix_into(out, tone(note(n), 4 * beat + 0.3, SOFT, attack=0.25, decay=4 * beat, sustain=0.6,
                               release=0.4, vibrato=4), t0, pad_gain / len(chord))
        root = chord[0][:-1] + str(int(chord[0][-1]) - 1)
        for step, b in enumerate(bass_pattern):
            if b:
                mix_into(out, tone(note(root), beat * 0.9, SOFT, attack=0.01, decay=0.35, release=0.05,
                                   shape="triangle"), t0 + step * beat / 2, 0.28)
    t = 0.0
    for n, beats in melody:
        if n:
            mix_into(out, tone(note(n), beats * beat + 0.2, BELL, attack=0.01, decay=0.5, release=0.1), t, 0.22)
        t += beats * beat
    # Soft hi-hat ticks on the off-beats keep it moving.
    for i in range(bars * 4):
        mix_into(out, lowpass(noise(0.05, attack=0.001, decay=0.012), 6000), (i + 0.5) * beat, 0.05)
    # Filter first, then wrap the tail into the start, so the loop has no seam.
    lowpass(out, 5000)
    n = int(length * RATE)
    loop = out[:n]
    for i, s in enumerate(out[n:]):
        loop[i] += s
    write(name, loop, 0.5, fade=False)


def songs():
    # A relaxed, sunny loop in C major: I - vi - IV - V, twice.
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]] * 2
    melody = [("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1), ("E5", 2), ("C5", 2),
              ("D5", 1), ("E5", 1), ("F5", 2), ("E5", 1), ("D5", 1), ("C5", 2),
              ("E5", 1), ("G5", 1), ("C6", 1.5), ("B5", 0.5), ("A5", 2), ("G5", 2),
              ("F5", 1), ("E5", 1), ("D5", 1), ("E5", 1), ("C5", 3), (None, 1)]
    music("music_1", 112, chords, melody, [1, 0, 0, 1, 1, 0, 0, 0])
    # A bouncier loop in F major: IV - V - iii - vi ... resolving home.
    chords = [["Bb3", "D4", "F4"], ["C4", "E4", "G4"], ["A3", "C4", "E4"], ["D4", "F4", "A4"],
              ["Bb3", "D4", "F4"], ["C4", "E4", "G4"], ["F3", "A3", "C4"], ["F3", "A3", "C4"]]
    melody = [("F5", 0.5), ("G5", 0.5), ("A5", 1), ("C6", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("C5", 2),
              ("E5", 0.5), ("F5", 0.5), ("G5", 1), ("A5", 1), ("F5", 1), ("D5", 2), (None, 2),
              ("F5", 0.5), ("G5", 0.5), ("A5", 1), ("C6", 1), ("D6", 1), ("C6", 1), ("A5", 1), ("G5", 2),
              ("A5", 1), ("G5", 1), ("E5", 1), ("F5", 3), (None, 2)]
    music("music_2", 120, chords, melody, [1, 0, 1, 0, 1, 0, 1, 1])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    which = sys.argv[1:] or ["effects", "songs"]
    if "effects" in which:
        effects()
    if "songs" in which:
        songs()
