#!/usr/bin/env python3
"""The save check of the kill run (scripts/check-save.py) on small saves made here: each kind of loss a
kill could cause is caught, and what play does to a save on its own (a win's resets, a purchase, the
elevator bought anew after a win) passes."""
import contextlib
import hashlib
import importlib.util
import io
import os
import re
import shutil
import sqlite3
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-save.py")
found = importlib.util.spec_from_file_location("check_save", SCRIPT)
check_save = importlib.util.module_from_spec(found)
found.loader.exec_module(check_save)

PREFS_TABLE = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"
EVENTS_TABLE = (
    "CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, kind TEXT NOT NULL, "
    "status INTEGER, progress TEXT, score INTEGER, event_name TEXT, value REAL)"
)

# Level 3 played part way: two fires of three out, a room opened and two of its people freed.
BASE = {
    "Level": 3, "Gold": 500, "WateringCarData0": 1, "ElevatorData0": 1, "EquipData0": 2, "ContainerData0": 1,
    "PeopleData0": 1, "Fire0": 1, "Fire1": 1, "Fire2": 0, "Target0": 1, "Human_0_0": 1, "Human_0_1": 1,
    "Reward0": 1, "UnLockItemId2": 1, "TarnicBundle_GameCount": 3, "TarnicBundle_SuccessfulGameCount": 2,
}


def event(i, status, level):
    return (i, f"2027-01-02T10:00:0{i}.000Z", "progress", status, str(level), 1 if status == 1 else 0, None, None)


BASE_EVENTS = [event(1, 1, 1), event(2, 2, 1), event(3, 1, 2), event(4, 2, 2), event(5, 1, 3)]
WIN_EVENTS = BASE_EVENTS + [event(6, 2, 3), event(7, 1, 4)]


def with_(changes, base=BASE):
    prefs = dict(base)
    prefs.update(changes)
    return prefs


def before_of(name):
    """The save each case starts from: without the watering car for its cases, with gold owed away for those."""
    if "watering car" in name:
        return with_({"WateringCarData0": 0})
    if "away" in name:
        return with_({"AwayGold": 300})
    return BASE


def write_database(folder, name, table, rows, insert):
    """The file as a killed game leaves it: in WAL mode, with every write still in the WAL."""
    staging = tempfile.mkdtemp()
    path = os.path.join(staging, name)
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("PRAGMA wal_autocheckpoint=0")
    db.execute("PRAGMA synchronous=OFF")
    db.execute(table)
    db.executemany(insert, rows)
    for side in ("", "-wal", "-shm"):
        shutil.copyfile(path + side, os.path.join(folder, name + side))
    db.close()
    shutil.rmtree(staging)


def write_save(folder, prefs=None, events=None):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    if prefs is not None:
        rows = [(k, "int", v) for k, v in prefs.items()]
        write_database(folder, "prefs.db", PREFS_TABLE, rows, "INSERT INTO prefs VALUES(?, ?, ?)")
    if events is not None:
        write_database(folder, "analytics.db", EVENTS_TABLE, events, "INSERT INTO events VALUES(?, ?, ?, ?, ?, ?, ?, ?)")


def damage(folder, name, how):
    """Checkpoints the file and damages it: "rows" writes over the page of the table's rows; "index"
    renames a key in that page only, so the rows read well and only the key's index tells."""
    path = os.path.join(folder, name)
    db = sqlite3.connect(path)
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        if how == "rows":
            data[4096:8192] = b"\xff" * 4096
        else:
            at = data.index(b"Gold", 4096, 8192)
            data[at : at + 4] = b"Gxld"
        f.seek(0)
        f.write(data)


def checksums(folder):
    sums = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            sums[name] = hashlib.sha256(f.read()).hexdigest()
    return sums


class SaveCheck(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.save = os.path.join(self.work, "save")
        self.state = os.path.join(self.work, "state.json")
        self.ledger = os.path.join(self.work, "ledger.txt")

    def tearDown(self):
        shutil.rmtree(self.work)

    def check(self, *extra):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_save.main([self.save, self.state, *extra])
        return code, out.getvalue().strip()

    def expect_ok(self, *extra):
        code, line = self.check(*extra)
        self.assertEqual(code, 0, line)
        self.assertTrue(line.startswith("save check ok: "), line)
        return line

    def test_each_loss_a_kill_could_cause_is_caught(self):
        cases = [
            ("gold back without a purchase", with_({"Gold": 400}), BASE_EVENTS, "gold fell from 500 to 400"),
            ("gold down by more than the purchase cost", with_({"ContainerData0": 2, "Gold": 250}), BASE_EVENTS,
             "gold fell from 500 to 250, and the upgrades bought cost at most 200"),
            ("level back", with_({"Level": 2}), BASE_EVENTS, "level went back from 3 to 2"),
            ("a fire back", with_({"Fire1": 0}), BASE_EVENTS, "fire 1 burns again"),
            ("a freed person back", with_({"Human_0_1": 0}), BASE_EVENTS, "person 0_1 is back in the building"),
            ("gold down with only the free watering car bought",
             with_({"WateringCarData0": 1, "Gold": 400}, with_({"WateringCarData0": 0})), BASE_EVENTS,
             "gold fell from 500 to 400, and the upgrades bought cost at most 0"),
            ("an upgrade back", with_({"EquipData0": 1}), BASE_EVENTS, "the equipment upgrade went back from 2 to 1"),
            ("the elevator back with no win", with_({"ElevatorData0": 0}), BASE_EVENTS,
             "the elevator upgrade went back from 1 to 0"),
            ("an outfit locked again", with_({"UnLockItemId2": 0}), BASE_EVENTS, "outfit 2 is locked again"),
            ("a counter back", with_({"TarnicBundle_GameCount": 2}), BASE_EVENTS,
             "TarnicBundle_GameCount went back from 3 to 2"),
            ("an event row changed", BASE, BASE_EVENTS[:1] + [event(2, 2, 7)] + BASE_EVENTS[2:], "event 2 changed from"),
            ("an event row gone", BASE, BASE_EVENTS[:4], "event 5 is gone"),
            ("an id gap", BASE, BASE_EVENTS + [event(7, 2, 3)], "event ids are not 1..6: missing [6]"),
            ("the save gone", None, BASE_EVENTS, "prefs.db or its table is gone"),
            ("a value out of range", with_({"PeopleData0": 6}), BASE_EVENTS, "the people upgrade level 6 is outside 0..5"),
            ("gold owed away cleared unpaid", with_({"AwayGold": 0}), BASE_EVENTS,
             "gold fell from 500 (300 owed away) to 500 (0 owed away), and the upgrades bought cost at most 0"),
            ("gold owed away out of range", with_({"AwayGold": -1}), BASE_EVENTS, "the gold owed away, -1, is outside 0..1000000"),
        ]
        for name, after, events, expected in cases:
            with self.subTest(name):
                write_save(self.save, before_of(name), BASE_EVENTS)
                if os.path.exists(self.state):
                    os.remove(self.state)
                self.expect_ok()
                write_save(self.save, after, events)
                code, line = self.check()
                self.assertEqual(code, 1, line)
                self.assertIn("save check FAILED: ", line)
                self.assertIn(expected, line)

    def test_a_damaged_file_is_caught_and_a_file_the_game_moved_aside_is_told(self):
        # What the game's next start leaves in place of each file: a fresh one.
        fresh = {"prefs.db": (PREFS_TABLE, [("Level", "int", 1)], "INSERT INTO prefs VALUES(?, ?, ?)"),
                 "analytics.db": (EVENTS_TABLE, [event(1, 1, 1)], "INSERT INTO events VALUES(?, ?, ?, ?, ?, ?, ?, ?)")}
        lost = {"prefs.db": "level went back from 3 to 1", "analytics.db": "event 2 is gone"}
        for name, how in (("prefs.db", "rows"), ("prefs.db", "index"), ("analytics.db", "rows")):
            with self.subTest(name, damage=how):
                write_save(self.save, BASE, BASE_EVENTS)
                if os.path.exists(self.state):
                    os.remove(self.state)
                self.expect_ok()
                damage(self.save, name, how)
                kept = os.path.join(self.work, f"kept-{name}-{how}")
                code, line = self.check("--keep", kept)
                self.assertEqual(code, 1, line)
                self.assertRegex(line, f"{name} is damaged" if how == "index" else f"{name} (is damaged|cannot be read)")
                # The copy the check read is kept for a look, as it was found.
                self.assertTrue(os.path.exists(os.path.join(kept, name)))
                # The game's next start moves the file aside and starts afresh: both are told.
                os.rename(os.path.join(self.save, name), os.path.join(self.save, name + ".corrupt-20270102T100000Z"))
                write_database(self.save, name, *fresh[name])
                code, line = self.check()
                self.assertEqual(code, 1, line)
                self.assertIn(f"the game found a damaged file and moved it aside: {name}.corrupt-", line)
                self.assertIn(lost[name], line)

    def test_what_play_does_to_a_save_passes(self):
        won = {"Level": 4, "ElevatorData0": 0, "Fire0": 0, "Fire1": 0, "Target0": 0, "Human_0_0": 0, "Human_0_1": 0,
               "Reward0": 0, "TarnicBundle_GameCount": 4, "TarnicBundle_SuccessfulGameCount": 3}
        cases = [
            ("a win's resets", with_(dict(won, Gold=700)), WIN_EVENTS),
            ("a purchase", with_({"ContainerData0": 2, "Gold": 300}), BASE_EVENTS),
            ("two purchases", with_({"ContainerData0": 2, "PeopleData0": 2, "Gold": 100}), BASE_EVENTS),
            ("the watering car, free", with_({"WateringCarData0": 1}, with_({"WateringCarData0": 0})), BASE_EVENTS),
            # The elevator's second level (200) before the win, its first (100) after it.
            ("the elevator bought anew after a win", with_(dict(won, ElevatorData0=1, Gold=200)), WIN_EVENTS),
            # Two wins, the elevator bought to the top in the level between.
            ("two wins", with_(dict(won, Level=5, Gold=0)), WIN_EVENTS),
            ("more fires out and people freed", with_({"Fire2": 1, "Human_1_0": 1, "Gold": 610}), BASE_EVENTS),
            ("nothing changed", BASE, BASE_EVENTS),
            ("gold owed away collected", with_({"AwayGold": 0, "Gold": 800}), BASE_EVENTS),
            ("more gold owed away", with_({"AwayGold": 420}), BASE_EVENTS),
        ]
        for name, after, events in cases:
            with self.subTest(name):
                write_save(self.save, before_of(name), BASE_EVENTS)
                if os.path.exists(self.state):
                    os.remove(self.state)
                self.expect_ok()
                write_save(self.save, after, events)
                self.expect_ok()

    def test_a_first_save_after_none_passes_and_the_files_are_left_as_found(self):
        os.makedirs(self.save)
        self.assertIn("level 1 gold 0", self.expect_ok())
        write_save(self.save, BASE, BASE_EVENTS)
        sums = checksums(self.save)
        self.assertIn("prefs.db-wal", sums)
        # Everything is in the WAL: the line shows what only the WAL holds.
        self.assertIn("level 3 gold 500 upgrades 1,1,2,1,1 flags 6 events 5", self.expect_ok())
        self.assertEqual(checksums(self.save), sums)

    def test_the_save_must_hold_what_the_ledger_says_the_game_had(self):
        write_save(self.save, BASE, BASE_EVENTS)
        noted = "level 3 gold {} upgrades 1,1,2,1,1 buying -1 0 fires 0,1 people 0_0,0_1{}\n"
        cases = [
            ("the save ahead of the ledger", noted.format(450, ""), None),
            ("a purchase pressed, the kill after it", noted.format(600, "").replace("buying -1 0", "buying 3 100")
             .replace("1,1,2,1,1", "1,1,2,0,1"), None),
            ("gold the game had, not saved", noted.format(700, ""), "gold fell from 700 to 500 (against the ledger)"),
            ("a person the game had freed, not saved", noted.format(500, ",1_0"),
             "person 1_0 is back in the building (against the ledger)"),
            ("a line that cannot be read", "level 3 gold", "the ledger's last line cannot be read"),
        ]
        for name, line, expected in cases:
            with self.subTest(name):
                with open(self.ledger, "w") as f:
                    f.write("level 1 gold 0 upgrades 0,0,0,0,0 buying -1 0 fires - people -\n" + line)
                code, out = self.check("--ledger", self.ledger)
                if expected is None:
                    self.assertEqual(code, 0, out)
                else:
                    self.assertEqual(code, 1, out)
                    self.assertIn(expected, out)


class UpgradeKinds(unittest.TestCase):
    def test_the_check_knows_the_games_upgrade_kinds_in_their_order(self):
        """A kind the game's table gains and the check does not would go unchecked, and the ledger's
        upgrade columns would be read against the wrong kinds."""
        root = os.path.join(HERE, "..", "..")
        with open(os.path.join(root, "game", "data", "SaveKeys.h"), encoding="utf-8") as f:
            keys = dict(re.findall(r'constexpr const char\* (\w+) = "(\w+)";', f.read()))
        with open(os.path.join(root, "game", "economy", "UpgradeKind.cpp"), encoding="utf-8") as f:
            rows = re.findall(r'\{::DataType::\w+,\s*"\w+",\s*(\d+),.*?SaveKeys::(\w+),', f.read())
        table = [(keys[key] + "0", int(highest)) for highest, key in rows]
        self.assertEqual(table, [(key, highest) for _, key, highest in check_save.UPGRADES])


if __name__ == "__main__":
    unittest.main()
