#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of a headless autoplay and checks, after every kill,
that the settings file is intact and that nothing acknowledged was lost.

Each lane keeps one data folder for all its trials, so progress carries from one kill to the next the
way it does on a phone. After each kill:
  - the database passes PRAGMA integrity_check and still holds the store's table; no file was moved
    aside and the game printed no store message;
  - levels never go back: the stored highest level is at least every level the killed run printed,
    and the next run starts at it;
  - counters are monotone (launches, attempts, wins, high score, ads watched);
  - the launch count grew by exactly one when the run got far enough to print an event, else by at
    most one;
  - the wins stored are at least the levels the run printed as completed.
Usage: crash_trials.py N [--lanes L] [--seed S] [--binary PATH] [--max-delay SECONDS] [--work DIR]
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import time

COUNTERS = ["GameLaunchCount", "TotalAttempts", "TotalGameWins", "HighScore", "HighScoreLevel",
            "TotalVideosWatched", "TotalInterstitialsWatched"]


def read_store(path):
    """(integrity text, {key: int}) of the settings file, read the way the game's next start reads it."""
    if not os.path.exists(path):
        return "ok", {}
    db = sqlite3.connect(path, timeout=5)
    try:
        check = db.execute("PRAGMA integrity_check").fetchall()
        text = "; ".join(str(row[0]) for row in check)
        tables = [r[0] for r in db.execute("SELECT name FROM sqlite_schema WHERE type = 'table'")]
        if "kv" not in tables:
            return "no kv table (tables: %s)" % tables, {}
        values = {}
        for key, kind, value in db.execute("SELECT key, type, value FROM kv"):
            name = bytes(key).decode("utf-8", "replace") if isinstance(key, (bytes, memoryview)) else str(key)
            if kind == 0:
                values[name] = value
        return text, values
    finally:
        db.close()


class Lane:
    def __init__(self, index, args, failures, lock):
        self.index = index
        self.args = args
        self.failures = failures
        self.lock = lock
        self.folder = os.path.join(args.work, "lane%d" % index)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.store = os.path.join(self.folder, "settings.db")
        self.random = random.Random(args.seed * 1000 + index)
        self.durations = []
        self.events = 0
        self.completed = 0
        self.unprinted = 0

    def fail(self, trial, text):
        with self.lock:
            self.failures.append("lane %d trial %d: %s" % (self.index, trial, text))
            print("FAIL lane %d trial %d: %s" % (self.index, trial, text), flush=True)

    def trial(self, number):
        integrity, before = read_store(self.store)
        delay = self.random.uniform(0.0, self.args.max_delay)
        started = time.monotonic()
        game = subprocess.Popen(
            [self.args.binary, "--headless", "--autoplay", "--levels", "1000000", "--events",
             "--seed", str(number + 1), "--data-dir", self.folder],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        lines, errors = [], []
        readers = [threading.Thread(target=lambda: lines.extend(game.stdout)),
                   threading.Thread(target=lambda: errors.extend(game.stderr))]
        for r in readers:
            r.start()
        try:
            game.wait(timeout=delay)
            self.fail(number, "the game ended by itself (exit %d) before the kill: %s"
                      % (game.returncode, "".join(errors)[-300:]))
        except subprocess.TimeoutExpired:
            game.send_signal(signal.SIGKILL)
            game.wait()
        for r in readers:
            r.join()
        self.durations.append(time.monotonic() - started)

        events = []
        for line in lines:
            line = line.strip()
            if not line.startswith("{"):
                continue
            try:
                events.append(json.loads(line))
            except json.JSONDecodeError:
                pass  # the kill cut the last line short
        self.events += len(events)
        integrity, after = read_store(self.store)
        if integrity != "ok":
            self.fail(number, "integrity check: " + integrity)
        moved = [f for f in os.listdir(self.folder) if ".corrupt-" in f]
        if moved:
            self.fail(number, "files moved aside: %s" % moved)
        store_lines = [e for e in errors if "settings" in e or "store" in e]
        if store_lines:
            self.fail(number, "store messages: %s" % "".join(store_lines)[-300:])

        for key in COUNTERS:
            if after.get(key, 0) < before.get(key, 0):
                self.fail(number, "%s went back from %d to %d" % (key, before.get(key, 0), after.get(key, 0)))
        launches = after.get("GameLaunchCount", 0) - before.get("GameLaunchCount", 0)
        if events and launches != 1:
            self.fail(number, "the launch count grew by %d in a run that printed events" % launches)
        if not events and launches not in (0, 1):
            self.fail(number, "the launch count grew by %d" % launches)
        if not events:
            self.unprinted += 1
        levels = [e["level"] for e in events if isinstance(e.get("level"), int)]
        stored_level = after.get("HighScoreLevel", 1)
        if levels and stored_level < max(levels):
            self.fail(number, "stored level %d is below the level %d the run printed" % (stored_level, max(levels)))
        if levels and levels[0] < before.get("HighScoreLevel", 1):
            self.fail(number, "the run started at level %d below the stored %d" % (levels[0], before.get("HighScoreLevel", 1)))
        completed = sum(1 for e in events if e.get("event") == "OnLevelCompleted")
        self.completed += completed
        wins = after.get("TotalGameWins", 0) - before.get("TotalGameWins", 0)
        if wins < completed:
            self.fail(number, "%d levels printed as completed but %d wins stored" % (completed, wins))

    def run(self, trials):
        for number in trials:
            self.trial(number)
            if (number + 1) % 100 == 0:
                print("crash trials: %d done" % (number + 1), flush=True)
        _, self.final = read_store(self.store)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trials", type=int)
    parser.add_argument("--lanes", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--binary", default="build/release/arena")
    parser.add_argument("--max-delay", type=float, default=3.0, help="latest kill, in seconds after the start")
    parser.add_argument("--work", default="build/crash-trials")
    args = parser.parse_args()

    failures, lock = [], threading.Lock()
    lanes = [Lane(i, args, failures, lock) for i in range(max(1, args.lanes))]
    plan = [list(range(i, args.trials, len(lanes))) for i in range(len(lanes))]
    started = time.monotonic()
    threads = [threading.Thread(target=lane.run, args=(plan[i],)) for i, lane in enumerate(lanes)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    wall = time.monotonic() - started

    durations = [d for lane in lanes for d in lane.durations]
    mean = sum(durations) / len(durations) if durations else 0.0
    print("crash trials: %d kills in %d lane(s), %.1f s wall, %.2f s per trial (kill at 0-%.1f s), "
          "%d failures" % (len(durations), len(lanes), wall, mean, args.max_delay, len(failures)))
    for lane in lanes:
        f = lane.final
        print("  lane %d: launches %d, highest level %d, wins %d, attempts %d; %d events read, "
              "%d levels completed, %d kills before the first event"
              % (lane.index, f.get("GameLaunchCount", 0), f.get("HighScoreLevel", 1), f.get("TotalGameWins", 0),
                 f.get("TotalAttempts", 0), lane.events, lane.completed, lane.unprinted))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
