#!/usr/bin/env python3
"""Every header names the standard headers it uses.

The header checks compile each of our headers alone, but on a precompiled set of common
standard headers (parsing those once per check was half their cost). A header that uses
std::vector and forgets <vector> would then still compile there, and break the first
source that includes it first. This check closes that gap without compiling anything: it
asks the preprocessor which files each header pulls in (its own includes, transitively,
without the precompiled set) and requires, for each standard name the header uses, the
library file that declares it.

usage: check_header_includes.py <compile_commands.json> <source dir>
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# A standard name used in a header, and the library files (any one will do) that declare
# it: the ones the precompiled set brings in.
NAMES = [
    (r"std::vector\b", ["bits/stl_vector.h"], "<vector>"),
    (r"std::(string|to_string|wstring)\b", ["bits/basic_string.h"], "<string>"),
    (r"std::string_view\b", ["/string_view"], "<string_view>"),
    (r"std::(multi)?map\b", ["bits/stl_map.h", "bits/stl_multimap.h"], "<map>"),
    (r"std::(unique_ptr|make_unique)\b", ["bits/unique_ptr.h"], "<memory>"),
    (r"std::(shared_ptr|make_shared|weak_ptr)\b", ["bits/shared_ptr.h"], "<memory>"),
    (r"std::(optional|nullopt)\b", ["/optional"], "<optional>"),
    (r"std::function\b", ["bits/std_function.h"], "<functional>"),
    (r"\b(std::)?u?int(8|16|32|64)_t\b", ["bits/stdint-intn.h", "bits/stdint-uintn.h"], "<cstdint>"),
    (r"std::pair\b", ["bits/stl_pair.h"], "<utility>"),
    (r"std::(sort|stable_sort|find_if|remove_if|any_of|all_of|none_of|count_if|clamp)\b",
     ["bits/stl_algo.h"], "<algorithm>"),
]

COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)


def flags_of(commands):
    """Compile flags of the header checks, without the precompiled header and output."""
    entry = next(e for e in commands if "/header_check/" in e["file"])
    args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    out, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c", "-include", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a.startswith("-Winvalid-pch") or a in ("-MD", "-MMD") or a.endswith(".cpp"):
            continue
        out.append(a)
    return args[0], out, entry["directory"]


def headers(source_dir):
    for top in ("app", "data", "engine", "game", "kit", "tests", "bench"):
        for root, _, files in os.walk(os.path.join(source_dir, top)):
            for f in sorted(files):
                if f.endswith(".h"):
                    yield os.path.join(root, f)


def check(compiler, flags, directory, source_dir, header):
    extra = ["-I" + os.path.join(source_dir, d) for d in ("tests", "bench")]
    run = subprocess.run([compiler, *flags, *extra, "-x", "c++", "-M", header],
                         cwd=directory, capture_output=True, text=True)
    rel = os.path.relpath(header, source_dir)
    if run.returncode != 0:
        return [f"{rel}: the preprocessor failed: {run.stderr.strip().splitlines()[0]}"]
    deps = run.stdout
    with open(header, encoding="utf-8") as f:
        text = COMMENT_OR_TEXT.sub(" ", f.read())
    problems = []
    for pattern, files, include in NAMES:
        used = re.search(pattern, text)
        if used and not any(x in deps for x in files):
            problems.append(f"{rel}: uses {used.group(0)} but does not include {include}")
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        commands = json.load(f)
    source_dir = os.path.abspath(sys.argv[2])
    compiler, flags, directory = flags_of(commands)
    found = list(headers(source_dir))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = pool.map(lambda h: check(compiler, flags, directory, source_dir, h), found)
    problems = [p for r in results for p in r]
    for p in problems:
        print(p)
    print(f"{len(found)} headers read, {len(problems)} missing standard includes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
