#!/usr/bin/env python3
"""Prints which folders of game/ include which (from the #include lines of their sources),
one line per edge with the number of includes behind it, and exits 1 naming a circle when
one folder reaches itself through the others, or when a folder reaches one below it past
the narrow headers that seam keeps (the UI reaches the level flow only through
page_flow.h and level_screens.h, never its controllers).

Usage: game_include_graph.py [source dir] [--dot]
  --dot  print the graph in Graphviz's language instead (dot -Tsvg draws it)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([a-z_0-9]+)/([^"]+)"')

# (folder, included folder): the only headers of the included folder it may name.
NARROW = {("ui", "level"): {"page_flow.h", "level_screens.h"}}


def folder_graph(root):
    """{folder: {included folder: count}} for the folders directly under game/."""
    game = root / "game"
    graph = {}
    for path in sorted(game.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        source = path.relative_to(game).parts[0]
        if len(path.relative_to(game).parts) < 2:
            continue  # a file straight in game/ belongs to no folder
        edges = graph.setdefault(source, {})
        for line in path.read_text(errors="replace").splitlines():
            match = INCLUDE.match(line)
            if match and match.group(1) != source:
                edges[match.group(1)] = edges.get(match.group(1), 0) + 1
    return graph


def narrow_breaches(root):
    """'file:line: includes game/<folder>/<header>' for each include past a narrow seam."""
    game = root / "game"
    breaches = []
    for path in sorted(game.rglob("*")):
        parts = path.relative_to(game).parts
        if path.suffix not in (".h", ".cpp") or not path.is_file() or len(parts) < 2:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            allowed = NARROW.get((parts[0], match.group(1)))
            if allowed is not None and match.group(2) not in allowed:
                breaches.append(f"game/{'/'.join(parts)}:{number}: includes game/{match.group(1)}/{match.group(2)}"
                                f" (game/{parts[0]} reaches game/{match.group(1)} only through"
                                f" {', '.join(sorted(allowed))})")
    return breaches


def find_circle(graph):
    """A list of folders forming a circle (first repeated at the end), or None."""
    state = {}  # 1: on the current path, 2: done

    def visit(node, path):
        state[node] = 1
        path.append(node)
        for nxt in sorted(graph.get(node, {})):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                circle = visit(nxt, path)
                if circle:
                    return circle
        path.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            circle = visit(node, [])
            if circle:
                return circle
    return None


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    if not (root / "game").is_dir():
        print(f"game_include_graph: no game/ folder in {root}", file=sys.stderr)
        return 2
    graph = folder_graph(root)
    if "--dot" in argv:
        print("digraph game {")
        for source in sorted(graph):
            print(f'  "{source}";')
            for target, count in sorted(graph[source].items()):
                print(f'  "{source}" -> "{target}" [label={count}];')
        print("}")
    else:
        for source in sorted(graph):
            targets = graph[source]
            line = ", ".join(f"{t} ({n})" for t, n in sorted(targets.items())) or "-"
            print(f"{source} -> {line}")
    status = 0
    for breach in narrow_breaches(root):
        print("game_include_graph: " + breach, file=sys.stderr)
        status = 1
    circle = find_circle(graph)
    if circle:
        print("game_include_graph: circle: " + " -> ".join(circle), file=sys.stderr)
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
