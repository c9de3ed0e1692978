#!/usr/bin/env python3
"""Makes the shipped level set with unpark-levels generate.

Every level's board size, car count, obstacles and pedestrian follow one rising curve with
a breather every seventh level; for each level a few seeds are tried and the one that fits
the level's role best is kept (the hardest for a normal level, the easiest that still
keeps the curve for a breather). Every pick keeps the curve's rules, which
`unpark-levels stats --check` checks on the shipped set: on a pedestrian level some car's
way out must cross the walk (else the walker is scenery), past level 10 no score falls
more than a fifth below the level before it (MAX_FALL), and no level brings in two new
obstacle kinds at once. Scores are the solver's own, read from `unpark-levels check`.
Levels 1, 2 and 5 are laid out by hand, and the teaching levels are picked for
the one idea they show. From level 30 on, now and then a level's shortest win needs a
planned bump (a car parked part of the way on purpose, to free another): the first on a
small board with few cars, later ones with two bumps among more cars. The seeds are fixed,
so running this again writes the same files.

    scripts/make_level_set.py build/tools/unpark-levels assets
"""
import json
import math
import os
import subprocess
import sys
import tempfile

LEVELS = 150
GATE, PEDESTRIAN = 6, 9
# The curve's rules, as `unpark-levels stats --check` holds them.
STEADY_AFTER, MAX_FALL = 10, 0.2
# A walk shorter than this leaves a car that must cross it no gap to drive through: the
# pedestrian is back over the crossing before a bus has cleared it. The first walk is longer.
MIN_WALK, FIRST_WALK = 3, 4


def walk_length(level):
    w = level.get("wayPoints", [])
    return sum(abs(a[0] - b[0]) + abs(a[1] - b[1]) for a, b in zip(w, w[1:]))

# Hand-made: the three-car tutorial, then backing out (three of four cars face a cone).
HAND = {
    1: {"size": [4, 6],
        "obstacles": [{"obstacle": 0, "position": [0, 0], "angle": 0}],
        "movableObjects": [{"movableObject": 0, "position": [1, 4], "angle": 0},
                           {"movableObject": 1, "position": [3, 3], "angle": 90},
                           {"movableObject": 0, "position": [2, 1], "angle": 0}]},
    2: {"size": [4, 4],
        "obstacles": [{"obstacle": 0, "position": [0, 0], "angle": 0},
                      {"obstacle": 0, "position": [3, 0], "angle": 0},
                      {"obstacle": 1, "position": [2, 3], "angle": 0}],
        "movableObjects": [{"movableObject": 0, "position": [0, 1], "angle": 0},
                           {"movableObject": 0, "position": [1, 1], "angle": 0},
                           {"movableObject": 0, "position": [2, 2], "angle": 180},
                           {"movableObject": 0, "position": [3, 1], "angle": 0}]},
    # The gate: the van under it has a barrel behind it and can only leave while it is open.
    5: {"size": [5, 7],
        "obstacles": [{"obstacle": 6, "position": [1, 0], "angle": 0},
                      {"obstacle": 1, "position": [1, 4], "angle": 0}],
        "movableObjects": [{"movableObject": 2, "position": [0, 0], "angle": 0},
                           {"movableObject": 0, "position": [4, 2], "angle": 180},
                           {"movableObject": 0, "position": [3, 6], "angle": 90},
                           {"movableObject": 0, "position": [2, 5], "angle": 90},
                           {"movableObject": 0, "position": [2, 1], "angle": 0},
                           {"movableObject": 1, "position": [1, 1], "angle": 0}]},
}


# Levels whose shortest win needs planned bumps, and how many. Never a breather (n % 7).
BUMPS = {30: 1, 44: 1, 58: 1, 71: 1, 83: 1, 95: 1, 106: 2, 117: 1, 127: 2, 137: 2, 146: 2}


def bump_plan(n):
    """A bump level: a few cars around each knot, more later on; the first one plain."""
    p = plan(n)
    bumps = BUMPS[n]
    t = (n - 30) / (LEVELS - 30)
    p["cars"] = 4 * bumps + round(1 + 9 * t)
    p["w"], p["h"] = max(p["w"], 6 + 4 * (bumps - 1)), max(p["h"], 7 + 4 * (bumps - 1))
    if n == 30:  # the first: little more than the knot itself on a small lot
        p["w"], p["h"] = 6, 8
    p["obstacles"] = 0 if n == 30 else min(p["obstacles"], 2)
    p["pedestrian"] = p["pedestrian"] and n != 30
    p["bumps"] = bumps
    return p


def plan(n):
    """Board, cars, obstacles and pedestrian of level n (from 3 on)."""
    t = (n - 3) / (LEVELS - 3)
    cars = round(5 + 40 * t ** 0.85)
    breather = n > 10 and n % 7 == 0
    if breather:  # a little lighter; the pick keeps its score within MAX_FALL of the level before
        cars = max(5, round(cars * 0.85))
    # Fuller boards later on; boards are at least as tall as wide (a phone held upright).
    density = 0.42 + 0.14 * t
    cells = cars * 2.5 / density
    w = max(4, min(15, round(math.sqrt(cells * 0.8))))
    h = max(w, min(15, math.ceil(cells / w)))
    if n >= 140:
        w = h = 15
    if n == 6:  # the first walker: a lot wide enough for a long walk across a car's way out
        w = 6
    obstacles = 0 if n < 4 else min(8, 1 + n // 18)
    pedestrian = n == 6 or (n > 8 and n % 3 == 0)
    return {"w": w, "h": h, "cars": cars, "obstacles": obstacles, "pedestrian": pedestrian, "breather": breather}


def generate(tool, p, seed):
    args = [tool, "generate", "--size", f"{p['w']}x{p['h']}", "--cars", str(p["cars"]), "--seed", str(seed),
            "--obstacles", str(p["obstacles"])]
    if p["pedestrian"]:
        args.append("--pedestrian")
    if p.get("bumps"):
        args += ["--bumps", str(p["bumps"])]
    r = subprocess.run(args, capture_output=True, text=True)
    if r.returncode != 0:
        return None, None
    # "generated: solvable in 13 swipes with 1 planned bump: 12 cars, 3 free at start,
    #  depth 4, branching 3.0, difficulty 14.2"
    stats = {}
    for part in r.stderr.split(":", 1)[1].split(","):
        words = part.split()
        if "free" in words:
            stats["free"] = int(words[0])
        elif words[0] in ("depth", "difficulty"):
            stats[words[0]] = float(words[1])
    return json.loads(r.stdout), stats


def kinds(level):
    return {o["obstacle"] for o in level["obstacles"]}


def gate_cells(o):
    """The two cells of a gate (footprint 2 across its heading, 1 along it)."""
    x, y = o["position"]
    a = o["angle"] % 360
    return {0: [(x, y), (x + 1, y)], 90: [(x, y), (x, y + 1)],
            180: [(x - 1, y), (x, y)], 270: [(x, y - 1), (x, y)]}[a]


def gate_matters(tool, level):
    """True when some car needs the gate open: with barrels in its place the board is stuck."""
    closed = dict(level, obstacles=[])
    for o in level["obstacles"]:
        if o["obstacle"] == GATE:
            closed["obstacles"] += [{"obstacle": 1, "position": list(c), "angle": 0} for c in gate_cells(o)]
        else:
            closed["obstacles"].append(o)
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "Level_1.json"), "w") as f:
            json.dump(closed, f)
        r = subprocess.run([tool, "check", d], capture_output=True, text=True)
    return "NOT SOLVABLE" in r.stdout


def scores(tool, levels):
    """The solver's score and pedestrian crossings of each level, from one check run."""
    with tempfile.TemporaryDirectory() as d:
        for i, level in enumerate(levels):
            with open(os.path.join(d, f"Level_{i + 1}.json"), "w") as f:
                json.dump(level, f)
        r = subprocess.run([tool, "check", d], capture_output=True, text=True)
    # "Level_3: solvable in ...; score 14.2 (3 waves freeing 2/1/1, last blocked by 1,
    #  1 across the pedestrian's path, 0 through gates, 0 bumps)"
    found = {}
    for line in r.stdout.splitlines():
        name, _, rest = line.partition(": ")
        if "; score " not in rest:
            continue
        score = float(rest.split("; score ", 1)[1].split()[0])
        crossings = int(rest.split(" across the pedestrian's path")[0].rsplit(", ", 1)[1])
        found[name] = (score, crossings)
    return [found.get(f"Level_{i + 1}", (0.0, 0)) for i in range(len(levels))]


def pick(tool, n, p, previous, seen_kinds):
    """The seed's level that fits level n best and keeps the curve's rules after `previous`
    (the score of level n - 1) with the obstacle kinds `seen_kinds` brought in so far."""
    floor = previous * (1 - MAX_FALL) + 0.1 if n > STEADY_AFTER else 0  # + 0.1: scores print rounded
    found, fallback = [], []
    for first in range(n * 1000, n * 1000 + 96, 24):  # more seeds only when none fits
        batch = []
        for seed in range(first, first + 24):
            level, stats = generate(tool, p, seed)
            if level is None:
                continue
            cars = [m["movableObject"] for m in level["movableObjects"]]
            if n == 3 and not {1, 2} <= set(cars):
                continue  # long cars
            if n == 4 and len(level["obstacles"]) < 1:
                continue
            if len(kinds(level) - seen_kinds) > 1:
                continue  # two new obstacle kinds at once
            batch.append((stats, level))
        for (stats, level), (score, crossings) in zip(batch, scores(tool, [l for _, l in batch])):
            if p["pedestrian"] and crossings == 0:
                continue  # the walker would be scenery
            if p["pedestrian"] and walk_length(level) < (FIRST_WALK if PEDESTRIAN not in seen_kinds else MIN_WALK):
                continue
            if score < floor:
                fallback.append((dict(stats, score=score), level))
                continue
            found.append((dict(stats, score=score), level))
        if found:
            break
    if not found and fallback:  # the closest miss; `stats --check` will name the level
        print(f"level {n}: no seed scores {floor:.1f} or more", file=sys.stderr)
        return max(fallback, key=lambda s: s[0]["score"])
    if not found:
        sys.exit(f"level {n}: no seed gave a level for {p}")
    found.sort(key=lambda s: (s[0]["difficulty"], -s[0]["free"]))
    if p["breather"]:  # the easiest that keeps the curve
        return min(found, key=lambda s: s[0]["score"])
    # The first bump levels are gentle: a middling one, so the bump is the only hard part.
    gentle = n <= 6 or (p.get("bumps") and n <= 44)
    return found[len(found) // 2] if gentle else found[-1]


def main():
    tool, assets = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(assets, "Levels"), exist_ok=True)
    if not gate_matters(tool, HAND[5]):
        sys.exit("level 5 no longer needs its gate")
    previous, seen_kinds = 0.0, set()
    for n in range(1, LEVELS + 1):
        if n in HAND:
            level = HAND[n]
            previous = scores(tool, [level])[0][0]
        else:
            p = bump_plan(n) if n in BUMPS else plan(n)
            stats, level = pick(tool, n, p, previous, seen_kinds)
            previous = stats["score"]
            print(f"level {n}: {p['w']}x{p['h']}, {p['cars']} cars, {stats}", file=sys.stderr)
        seen_kinds |= kinds(level)
        with open(os.path.join(assets, "Levels", f"Level_{n}.json"), "w") as f:
            json.dump(level, f, indent=2)
            f.write("\n")
    db_file = os.path.join(assets, "LevelDatabase.json")
    with open(db_file) as f:
        text = f.read()
    names = [f'"Levels/Level_{n}"' for n in range(1, LEVELS + 1)]
    levels = ",\n             ".join(", ".join(names[i:i + 6]) for i in range(0, len(names), 6))
    start = text.index('"levels": [')
    end = text.index("]", start) + 1
    with open(db_file, "w") as f:
        f.write(text[:start] + '"levels": [' + levels + "]" + text[end:])


if __name__ == "__main__":
    main()
