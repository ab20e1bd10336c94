#!/usr/bin/env python3
"""Checks the layering: every quoted include of a room's file names a header of that room or of a
room it links (directly or through the rooms it links), and the rooms link one another without a
cycle. Usage: check_includes.py <source dir> <rooms.txt written by the build>."""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_rooms(path):
    rooms = {}
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line:
            continue
        target, folder, deps = line.split("|")
        rooms[target] = (folder, [d for d in deps.split(",") if d])
    return rooms


def room_of(rel, folders):
    """The room whose folder is the longest prefix of the file's folder."""
    parent = os.path.dirname(rel)
    best = None
    for target, folder in folders.items():
        if parent == folder or parent.startswith(folder + "/"):
            if best is None or len(folder) > len(folders[best]):
                best = target
    return best


def main():
    source, table = sys.argv[1], sys.argv[2]
    rooms = read_rooms(table)
    folders = {t: f for t, (f, _) in rooms.items()}
    deps = {t: d for t, (_, d) in rooms.items()}

    def reach(start):
        seen, stack = set(), list(deps[start])
        while stack:
            r = stack.pop()
            if r in seen or r not in deps:
                continue
            seen.add(r)
            stack.extend(deps[r])
        return seen

    problems = []
    for target in rooms:
        if target in reach(target):
            problems.append(f"{target} links itself through {sorted(reach(target) & set(deps))}")

    for top in sorted({f.split("/")[0] for f in folders.values()}):
        for dirpath, _, files in os.walk(os.path.join(source, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), source)
                room = room_of(rel, folders)
                if room is None:
                    continue
                allowed = reach(room) | {room}
                for number, line in enumerate(open(os.path.join(dirpath, name), encoding="utf-8"), 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    included = os.path.normpath(os.path.join(os.path.dirname(rel), m.group(1)))
                    if not os.path.exists(os.path.join(source, included)):
                        included = os.path.normpath(m.group(1))
                    if not os.path.exists(os.path.join(source, included)):
                        continue
                    other = room_of(included, folders)
                    if other is not None and other not in allowed:
                        problems.append(f"{rel}:{number}: {room} includes {included} of {other}, which it does not link")

    for p in problems:
        print(p)
    print(f"{len(rooms)} rooms checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
