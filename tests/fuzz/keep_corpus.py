#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keeps the few grown inputs that add the most coverage to a target's seed corpus.

Reads the control file of a libFuzzer merge whose first folder held the seeds, picks greedily (most new
coverage features first) at most KEEP of the other inputs, each of which must add something, and copies
them into SEEDS as grown_<digest>. Prints how many were kept."""
import hashlib
import pathlib
import shutil
import sys


def main():
    control, seeds, keep = sys.argv[1], pathlib.Path(sys.argv[2]), int(sys.argv[3])
    lines = pathlib.Path(control).read_text(errors="replace").splitlines()
    count, first = int(lines[0]), int(lines[1])
    files = lines[2:2 + count]
    features = {}
    for line in lines[2 + count:]:
        fields = line.split()
        if fields and fields[0] == "FT":
            features[int(fields[1])] = set(fields[2:])
    covered = set()
    for i in range(first):
        covered |= features.get(i, set())
    candidates = {i: features.get(i, set()) for i in range(first, count)}
    kept = 0
    while kept < keep and candidates:
        best = max(candidates, key=lambda i: (len(candidates[i] - covered), -pathlib.Path(files[i]).stat().st_size))
        gain = candidates.pop(best) - covered
        if not gain:
            break
        covered |= gain
        data = pathlib.Path(files[best]).read_bytes()
        shutil.copyfile(files[best], seeds / ("grown_" + hashlib.sha1(data).hexdigest()[:12]))
        kept += 1
    print(f"kept {kept} new seeds in {seeds}")


if __name__ == "__main__":
    main()
