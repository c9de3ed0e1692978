#!/usr/bin/env python3
"""Makes the shipped level set with unpark-levels generate.

Every level's board size, car count, obstacles and pedestrian follow one rising curve with
a breather every seventh level; for each level a few seeds are tried and the one that fits
the level's role best is kept (the hardest for a normal level, a middling one for a
breather). Levels 1, 2 and 5 are laid out by hand, and the teaching levels are picked for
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
    if breather:
        cars = max(5, round(cars * 0.7))
    # Fuller boards later on; boards are at least as tall as wide (a phone held upright).
    density = 0.42 + 0.14 * t
    cells = cars * 2.5 / density
    w = max(4, min(15, round(math.sqrt(cells * 0.8))))
    h = max(w, min(15, math.ceil(cells / w)))
    if n >= 140:
        w = h = 15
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


def pick(tool, n, p):
    """The seed's level that fits level n best."""
    found = []
    for seed in range(n * 1000, n * 1000 + 24):
        level, stats = generate(tool, p, seed)
        if level is None:
            continue
        cars = [m["movableObject"] for m in level["movableObjects"]]
        if n == 3 and not {1, 2} <= set(cars):
            continue  # long cars
        if n == 4 and len(level["obstacles"]) < 1:
            continue
        found.append((stats, level))
    if not found:
        sys.exit(f"level {n}: no seed gave a level for {p}")
    found.sort(key=lambda s: (s[0]["difficulty"], -s[0]["free"]))
    # The first bump levels are gentle: a middling one, so the bump is the only hard part.
    gentle = p["breather"] or n <= 6 or (p.get("bumps") and n <= 44)
    return found[len(found) // 2] if gentle else found[-1]


def main():
    tool, assets = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(assets, "Levels"), exist_ok=True)
    if not gate_matters(tool, HAND[5]):
        sys.exit("level 5 no longer needs its gate")
    for n in range(1, LEVELS + 1):
        if n in HAND:
            level = HAND[n]
        else:
            p = bump_plan(n) if n in BUMPS else plan(n)
            stats, level = pick(tool, n, p)
            print(f"level {n}: {p['w']}x{p['h']}, {p['cars']} cars, {stats}", file=sys.stderr)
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
