#!/usr/bin/env bash
# Builds the starting corpus of every fuzz target in build/fuzz/corpus/<target>/ from the shipped
# assets, the small hand-written seed set (tests/fuzz/seeds/<target>/) and, for the settings store,
# databases written here by SQLite in the store's own layout. Inputs the fuzzers found since are kept:
# a file is only added, never removed.
#   scripts/fuzz-corpus.sh           the corpora
#   scripts/fuzz-corpus.sh --dict    also rewrites tests/fuzz/json.dict from the assets' keys and names
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=build/fuzz/corpus
mkdir -p "$corpus"/{game_config,game_settings,template,settings_store,level}_fuzz

cp -n assets/config/GameConfig.json "$corpus/game_config_fuzz/"
cp -n assets/config/GameSettings.json "$corpus/game_settings_fuzz/"
# Every other JSON asset is a template: scenes, screens, pools, levels and their parts, characters.
find assets -name '*.json' ! -path 'assets/config/*' | while read -r f; do
  cp -n "$f" "$corpus/template_fuzz/$(echo "${f#assets/}" | tr / _)"
done
cp -n assets/levels/Level*.json "$corpus/level_fuzz/"
for t in game_config game_settings template settings_store level; do
  if compgen -G "tests/fuzz/seeds/$t/*" >/dev/null; then cp -n tests/fuzz/seeds/$t/* "$corpus/${t}_fuzz/"; fi
done

python3 - "$corpus/settings_store_fuzz" "${1:-}" <<'PY'
import json, os, re, sqlite3, sys
out, mode = sys.argv[1], sys.argv[2]
schema = "CREATE TABLE kv(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"
INT, FLOAT, TEXT = 0, 1, 2
# (name, rows, journal mode): what a played game leaves, the limits of each type, and rows whose type
# column and value disagree, as a damaged or edited file may hold.
seeds = [
    ("played", [("GameLaunchCount", INT, 3), ("HighScoreLevel", INT, 4), ("Coin", INT, 120),
                ("IsMusicMuted", INT, 1), ("TotalAttempts", INT, 9), ("Volume", FLOAT, 0.5),
                ("Nick", TEXT, b"Player")], "delete"),
    ("limits", [("GameLaunchCount", INT, 2**31 - 1), ("HighScoreLevel", INT, 2**31 - 1), ("Coin", INT, -2**31),
                ("TotalGameWins", INT, 2**40), ("Volume", FLOAT, 1e300), ("Nan", FLOAT, None),
                (b"a\x00b", TEXT, b"x\x00y"), (b"", INT, 0)], "delete"),
    ("mistyped", [("GameLaunchCount", INT, "12"), ("HighScoreLevel", INT, 2.5), ("Coin", FLOAT, 7),
                  ("Nick", TEXT, 5), ("IsSFXMuted", 9, 1), ("TotalAttempts", -1, None)], "delete"),
    ("wal", [("GameLaunchCount", INT, 1), ("HighScoreLevel", INT, 2)], "wal"),
]
for name, rows, journal in seeds:
    path = os.path.join(out, name + ".db")
    if os.path.exists(path):
        continue
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode=" + journal)
    db.execute(schema)
    db.executemany("INSERT INTO kv VALUES(?, ?, ?)",
                   [(k.encode() if isinstance(k, str) else k, t, v) for k, t, v in rows])
    db.commit()
    db.execute("PRAGMA journal_mode=delete")  # one file: the fuzzer mutates the database file alone
    db.close()
# Another program's database and an empty file.
path = os.path.join(out, "other.db")
if not os.path.exists(path):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE kv(k TEXT, v TEXT)")
    db.execute("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT)")
    db.execute("INSERT INTO notes(body) VALUES('hello')")
    db.commit()
    db.close()
open(os.path.join(out, "empty.db"), "ab").close()

if mode == "--dict":
    names = set()
    def walk(v):
        if isinstance(v, dict):
            for k, x in v.items():
                names.add(k)
                walk(x)
        elif isinstance(v, list):
            for x in v:
                walk(x)
        elif isinstance(v, str) and (v.endswith(".json") or re.fullmatch(r"[A-Za-z]+", v)):
            names.add(v)
    for root, _, files in os.walk("assets"):
        for f in files:
            if f.endswith(".json"):
                walk(json.load(open(os.path.join(root, f), encoding="utf-8")))
    names = sorted(n for n in names if 0 < len(n) <= 48 and '"' not in n and "\\" not in n)
    syntax = ["{", "}", "[", "]", ":", ",", '"', "true", "false", "null", "-", "0", "1", "-1", "0.5", "1e308",
              "1e400", "-1e400", "1e39", "2147483647", "2147483648", "-2147483649", "9223372036854775808",
              "18446744073709551616", "NaN", "Infinity", "1e-400", "\\u0000", "\\ud800", '\\"', '"":',
              "[[[[[[[[", '{"a":{"a":{"a":']
    esc = lambda s: s.replace("\\", "\\\\").replace('"', '\\"')
    with open("tests/fuzz/json.dict", "w", encoding="utf-8") as d:
        d.write("# JSON syntax, numbers at the edges of int, float and double, and every key and type name\n"
                "# the shipped assets use (regenerate the names with scripts/fuzz-corpus.sh --dict).\n")
        for s in syntax:
            d.write('"%s"\n' % esc(s))
        for n in names:
            d.write('"%s"\n' % esc('"' + n + '"'))
PY
