#!/usr/bin/env python3
"""Plays LEVELS levels with the headless autopilot in one process and samples its resident memory:
at the start of every level (each OnLevelLoaded line of --events) and every half second. Prints the
first, peak and last sample, the growth over the warm part of the run (from the end of the first tenth
of the levels to the end) and the outcome; exits non-zero when the game fails, prints a sanitizer
report or plays fewer levels than asked.
Usage: soak.py BINARY LEVELS [--seed S] [--work DIR]"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import threading
import time


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("levels", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", default="build/soak")
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)

    started = time.monotonic()
    game = subprocess.Popen([args.binary, "--headless", "--autoplay", "--levels", str(args.levels), "--events",
                             "--seed", str(args.seed), "--data-dir", args.work],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    samples, per_level, outcomes, errors = [], [], [], []
    done = threading.Event()

    def sampler():
        while not done.wait(0.5):
            kb = rss_kb(game.pid)
            if kb is not None:
                samples.append(kb)

    def drain():
        errors.extend(game.stderr)

    threads = [threading.Thread(target=sampler), threading.Thread(target=drain)]
    for t in threads:
        t.start()
    for line in game.stdout:
        if line.startswith("{"):
            try:
                event = json.loads(line)
            except json.JSONDecodeError:
                continue
            if event.get("event") == "OnLevelLoaded":
                kb = rss_kb(game.pid)
                if kb is not None:
                    per_level.append(kb)
                    samples.append(kb)
        elif line.startswith("level "):
            outcomes.append(line.strip())
    code = game.wait()
    done.set()
    for t in threads:
        t.join()
    seconds = time.monotonic() - started

    won = sum(1 for o in outcomes if " won " in o)
    print("soak: %s, %d levels asked, %d played (%d won), exit %d, %.0f s (%.2f s per level)"
          % (args.binary, args.levels, len(outcomes), won, code, seconds, seconds / max(1, len(outcomes))))
    if per_level:
        warm = per_level[min(len(per_level) - 1, len(per_level) // 10)]
        print("soak: resident memory: first %d kB, peak %d kB, last %d kB; at level starts: first %d kB, "
              "level %d %d kB, last %d kB (warm growth %+d kB over %d levels)"
              % (samples[0], max(samples), samples[-1], per_level[0], len(per_level) // 10 + 1, warm,
                 per_level[-1], per_level[-1] - warm, len(per_level) - len(per_level) // 10 - 1))
    reports = [e for e in errors if "runtime error" in e or "Sanitizer" in e or "ERROR" in e]
    for e in reports[:10]:
        print("soak: " + e.rstrip())
    failed = code != 0 or len(outcomes) < args.levels or reports
    if failed:
        print("soak: FAILED; stderr ends with:\n" + "".join(errors)[-2000:])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
