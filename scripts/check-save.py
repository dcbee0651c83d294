#!/usr/bin/env python3
"""Checks a save folder the way a player would judge it after the game was stopped without warning.

usage: scripts/check-save.py SAVE_DIR STATE [--ledger FILE] [--keep DIR]

Reads prefs.db and analytics.db of SAVE_DIR (copies of them, with their write-ahead logs, so the files
the game starts again on are left exactly as they were; checksums before and after prove it) and
compares them with what the previous check saw, kept in STATE (a JSON file, written after every check):

- both files pass SQLite's integrity check and have their tables;
- analytics events are numbered 1..N with no gap, and every row seen before is still there unchanged;
- the level, the upgrades and the analytics counters never go back (a won level puts the elevator
  back to 0), and gold falls only by what the upgrades bought since could have cost (gold earned away
  and owed, AwayGold, counts as the player's: collecting it moves it into the gold, once);
- fires put out, people freed, doors opened and pick-ups taken stay so until the level is won (a win
  clears the finished layout's flags); outfits unlocked and tasks completed stay so for good.

With --ledger, the save must also hold at least what the ledger's last line says the game had (the
game notes its state there at the end of every frame: anything it showed must be on disk). --keep DIR
keeps the copies the check read in DIR when it fails.

Prints one line, "save check ok: ..." or "save check FAILED: ...", and exits 0 or 1 (2 when the
check itself cannot run).
"""
import hashlib
import json
import os
import re
import shutil
import sqlite3
import sys
import tempfile

PREFS = "prefs.db"
ANALYTICS = "analytics.db"
PREFS_COLUMNS = ["key", "kind", "value"]
EVENT_COLUMNS = ["id", "time", "kind", "status", "progress", "score", "event_name", "value"]

# Upgrade kinds in the ledger's order, with their save keys and highest levels, as the game's table
# of them has them (game/economy/UpgradeKind.cpp; the check's test holds the two together). Level n
# to n + 1 costs 100 x (n + 1) (BaseDataInfo::CurveCost); the watering car's first level is free
# (WateringCarInfo::GetCost).
UPGRADES = [
    ("watering car", "WateringCarData0", 10),
    ("elevator", "ElevatorData0", 2),
    ("equipment", "EquipData0", 10),
    ("container", "ContainerData0", 10),
    ("people", "PeopleData0", 5),
]
ELEVATOR = 1
COUNTERS = ["TarnicBundle_GameCount", "TarnicBundle_SuccessfulGameCount"]
# Flags of the level being played, kept until it is won, and flags kept for good: key pattern and
# how to say that one was lost.
LEVEL_FLAGS = [
    (re.compile(r"Fire(\d+)"), "fire {} burns again"),
    (re.compile(r"Human_(\d+_\d+)"), "person {} is back in the building"),
    (re.compile(r"Target(\d+)"), "room {}'s door is shut again"),
    (re.compile(r"Reward(\d+)"), "pick-up {} is back"),
]
LASTING_FLAGS = [
    (re.compile(r"UnLockItemId(\d+)"), "outfit {} is locked again"),
    (re.compile(r"TaskComplete(\d+)"), "task {} is no longer complete"),
]
# The most gold the game owes at once (game/economy/OwedGold.h).
MAX_OWED = 1000000
TEXT_LIMIT = 200
MAX_PROBLEMS = 8


def price(kind, level):
    if kind == 0 and level == 0:
        return 0
    return 100 * (level + 1)


def cost(kind, start, end):
    return sum(price(kind, n) for n in range(start, end))


def cut(text):
    text = str(text).replace("\n", " ")
    return text if len(text) <= TEXT_LIMIT else text[:TEXT_LIMIT] + "..."


def checksums(folder):
    sums = {}
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    sums[name] = hashlib.sha256(f.read()).hexdigest()
    return sums


def copy_database(save, name, scratch):
    """Copies the file and its WAL (the WAL index is rebuilt from the WAL, as the game's next start does)."""
    if not os.path.exists(os.path.join(save, name)):
        return None
    for side in ("", "-wal"):
        source = os.path.join(save, name + side)
        if os.path.exists(source):
            shutil.copyfile(source, os.path.join(scratch, name + side))
    return os.path.join(scratch, name)


def read_table(path, table, columns, query, problems):
    """Rows of `query`, or None when the file is not there, has no such table yet, or is damaged."""
    name = os.path.basename(path)
    db = None
    try:
        db = sqlite3.connect(path, isolation_level=None)
        # A copy: closing it may fold its WAL in, with no need to wait for the disk.
        db.execute("PRAGMA synchronous=OFF")
        check = [row[0] for row in db.execute("PRAGMA integrity_check")]
        if check != ["ok"]:
            problems.append(f"{name} is damaged: {cut('; '.join(map(str, check)))}")
            return None
        found = [row[1] for row in db.execute(f"PRAGMA table_info({table})")]
        if not found:
            return None
        if found != columns:
            problems.append(f"{name}'s table {table} has the columns {cut(','.join(found))}")
            return None
        return db.execute(query).fetchall()
    except sqlite3.Error as e:
        problems.append(f"{name} cannot be read: {cut(e)}")
        return None
    finally:
        if db is not None:
            db.close()


def state_of_prefs(rows):
    ints = {key: value for key, kind, value in rows if kind == "int" and isinstance(value, int)}
    level_flags = sorted(k for k, v in ints.items() if v == 1 and any(p.fullmatch(k) for p, _ in LEVEL_FLAGS))
    lasting = sorted(k for k, v in ints.items() if v == 1 and any(p.fullmatch(k) for p, _ in LASTING_FLAGS))
    return {
        "level": ints.get("Level", 1),
        "gold": ints.get("Gold", 0),
        "away": ints.get("AwayGold", 0),
        "upgrades": [ints.get(key, 0) for _, key, _ in UPGRADES],
        "counters": [ints.get(key, 0) for key in COUNTERS],
        "levelFlags": level_flags,
        "lastingFlags": lasting,
    }


def parse_ledger_line(line):
    m = re.fullmatch(
        r"level (-?\d+) gold (-?\d+) upgrades (-?\d+),(-?\d+),(-?\d+),(-?\d+),(-?\d+) buying (-?\d+) (-?\d+) "
        r"fires (\S+) people (\S+)",
        line.strip(),
    )
    if not m:
        return None
    fires = [] if m.group(10) == "-" else ["Fire" + f for f in m.group(10).split(",")]
    people = [] if m.group(11) == "-" else ["Human_" + p for p in m.group(11).split(",")]
    return {
        "level": int(m.group(1)),
        "gold": int(m.group(2)),
        "upgrades": [int(m.group(i)) for i in range(3, 8)],
        "levelFlags": sorted(fires + people),
    }


def flag_words(key, patterns):
    for pattern, words in patterns:
        m = pattern.fullmatch(key)
        if m:
            return words.format(m.group(1))
    return key + " is cleared"


def compare(old, new, since):
    """What went back from `old` (an earlier check or the ledger) to `new` (the save now)."""
    problems = []
    advanced = new["level"] - old["level"]
    if advanced < 0:
        problems.append(f"level went back from {old['level']} to {new['level']}{since}")
    spent = 0
    for kind, (name, _, highest) in enumerate(UPGRADES):
        was, now = old["upgrades"][kind], new["upgrades"][kind]
        if kind == ELEVATOR and advanced > 0:
            # Bought up to the top in every level won on the way, then anew in this one.
            spent += cost(kind, was, highest) + (advanced - 1) * cost(kind, 0, highest) + cost(kind, 0, now)
        elif now < was:
            problems.append(f"the {name} upgrade went back from {was} to {now}{since}")
        else:
            spent += cost(kind, was, now)
    # The ledger notes the gold the game showed, never what is owed away: against it the gold alone counts.
    away_then, away_now = (old["away"], new["away"]) if "away" in old else (0, 0)
    if new["gold"] + away_now < old["gold"] + away_then - spent:
        if away_then or away_now:
            problems.append(f"gold fell from {old['gold']} ({away_then} owed away) to {new['gold']} ({away_now} owed "
                            f"away){since}, and the upgrades bought cost at most {spent}")
        else:
            problems.append(f"gold fell from {old['gold']} to {new['gold']}{since}, and the upgrades bought cost at most {spent}")
    if advanced == 0:
        for key in sorted(set(old["levelFlags"]) - set(new["levelFlags"])):
            problems.append(flag_words(key, LEVEL_FLAGS) + since)
    for key in sorted(set(old.get("lastingFlags", [])) - set(new["lastingFlags"])):
        problems.append(flag_words(key, LASTING_FLAGS) + since)
    for name, was, now in zip(COUNTERS, old.get("counters", [0] * len(COUNTERS)), new["counters"]):
        if now < was:
            problems.append(f"{name} went back from {was} to {now}{since}")
    return problems


def out_of_range(new):
    problems = []
    if new["level"] < 1:
        problems.append(f"level {new['level']} is below 1")
    if new["gold"] < 0:
        problems.append(f"gold {new['gold']} is negative")
    if not 0 <= new["away"] <= MAX_OWED:
        problems.append(f"the gold owed away, {new['away']}, is outside 0..{MAX_OWED}")
    for (name, _, highest), level in zip(UPGRADES, new["upgrades"]):
        if not 0 <= level <= highest:
            problems.append(f"the {name} upgrade level {level} is outside 0..{highest}")
    return problems


def check_events(rows, old_rows, problems):
    ids = [row[0] for row in rows]
    if ids != list(range(1, len(ids) + 1)):
        missing = sorted(set(range(1, max(ids) + 1)) - set(ids)) if ids else []
        problems.append(f"event ids are not 1..{len(ids)}" + (f": missing {cut(missing)}" if missing else ""))
    now = {row[0]: row for row in rows}
    for row in old_rows:
        if row[0] not in now:
            problems.append(f"event {row[0]} is gone")
        elif now[row[0]] != row:
            problems.append(f"event {row[0]} changed from {cut(row)} to {cut(now[row[0]])}")


def last_ledger_line(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = [line for line in f.read().splitlines() if line.strip()]
    except FileNotFoundError:
        return None
    return lines[-1] if lines else None


def main(argv):
    args = list(argv)
    options = {}
    for flag in ("--ledger", "--keep"):
        if flag in args:
            at = args.index(flag)
            if at + 1 >= len(args):
                print(f"check-save: {flag} needs a path", file=sys.stderr)
                return 2
            options[flag] = args[at + 1]
            del args[at : at + 2]
    if len(args) != 2:
        print("usage: check-save.py SAVE_DIR STATE [--ledger FILE] [--keep DIR]", file=sys.stderr)
        return 2
    save, state_path = args
    try:
        with open(state_path, encoding="utf-8") as f:
            old = json.load(f)
    except FileNotFoundError:
        old = None
    except (OSError, ValueError) as e:
        print(f"check-save: {state_path} cannot be read: {cut(e)}", file=sys.stderr)
        return 2

    problems = []
    before = checksums(save)
    with tempfile.TemporaryDirectory(prefix="check-save-") as scratch:
        prefs_path = copy_database(save, PREFS, scratch)
        events_path = copy_database(save, ANALYTICS, scratch)
        prefs_rows = read_table(prefs_path, "prefs", PREFS_COLUMNS, "SELECT key, kind, value FROM prefs", problems) if prefs_path else None
        event_rows = (
            read_table(events_path, "events", EVENT_COLUMNS, "SELECT * FROM events ORDER BY id", problems)
            if events_path
            else None
        )
        if problems and "--keep" in options:
            shutil.copytree(scratch, options["--keep"], dirs_exist_ok=True)
    after = checksums(save)
    for name in sorted(set(before) | set(after)):
        if before.get(name) != after.get(name):
            problems.append(f"the check itself changed {name}")

    seen = set(old["files"]) if old else set()
    for name, rows in ((PREFS, prefs_rows), (ANALYTICS, event_rows)):
        if rows is None and name in seen and not any(p.startswith(name) for p in problems):
            problems.append(f"{name} or its table is gone")
    known_aside = set(old.get("movedAside", [])) if old else set()
    moved_aside = sorted(name for name in before if ".corrupt-" in name)
    for name in moved_aside:
        if name not in known_aside:
            problems.append(f"the game found a damaged file and moved it aside: {name}")

    # What could not be read keeps what was seen before, so a loss shows once the game starts over.
    if prefs_rows is not None:
        new = state_of_prefs(prefs_rows)
    elif old and PREFS in seen:
        new = {k: old[k] for k in ("level", "gold", "upgrades", "counters", "levelFlags", "lastingFlags")}
        new["away"] = old.get("away", 0)
    else:
        new = state_of_prefs([])
    events = [list(row) for row in event_rows] if event_rows is not None else (old["events"] if old else [])

    if prefs_rows is not None:
        problems += out_of_range(new)
        if old:
            problems += compare(old, new, "")
    if event_rows is not None:
        check_events(events, old["events"] if old else [], problems)
    if "--ledger" in options and prefs_rows is not None:
        line = last_ledger_line(options["--ledger"])
        if line is not None:
            noted = parse_ledger_line(line)
            if noted is None:
                problems.append(f"the ledger's last line cannot be read: {cut(line)}")
            else:
                problems += compare(noted, new, " (against the ledger)")

    files = sorted(seen | {n for n, rows in ((PREFS, prefs_rows), (ANALYTICS, event_rows)) if rows is not None})
    state = dict(new, events=events, files=files, movedAside=sorted(known_aside | set(moved_aside)))
    temporary = state_path + ".new"
    try:
        with open(temporary, "w", encoding="utf-8") as f:
            json.dump(state, f)
        os.replace(temporary, state_path)
    except OSError as e:
        print(f"check-save: {state_path} cannot be written: {cut(e)}", file=sys.stderr)
        return 2

    summary = (
        f"level {new['level']} gold {new['gold']} upgrades {','.join(map(str, new['upgrades']))} "
        f"flags {len(new['levelFlags'])} events {len(events)}"
    )
    if problems:
        shown = problems[:MAX_PROBLEMS] + ([f"and {len(problems) - MAX_PROBLEMS} more"] if len(problems) > MAX_PROBLEMS else [])
        print(f"save check FAILED: {'; '.join(shown)}")
        return 1
    print(f"save check ok: {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
