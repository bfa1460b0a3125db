#!/usr/bin/env python3
"""Writes the level table (content/levels.json): which monsters come on which day.

A day's row lists the monsters it draws from, each entry equally likely, so the number of
entries of a kind is its share of the day. New kinds join one by one over the first days, each
with a few days of its own to be learnt, and the share of the heavy kinds (the middle kinds and
the golems, which take two to four times the blows of a goblin) grows day by day, so that the
upgrades that kept up yesterday are not quite enough tomorrow. Every fifth day ends with its boss.
Run it again after changing the schedule below; the written file is committed content.

    tools/content/make_levels.py [--out content/levels.json]
"""
import argparse
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
ROWS = 100        # rows 48 and 96 also serve the rune and the gold dungeon
ENTRIES = 20      # one entry is a twentieth of the day's monsters

# kind: (first day, heavy)
KINDS = {
    "1_goblin": (1, False),
    "2_goblinShaman": (3, False),
    "4_wolf": (4, False),
    "7_skeleton": (6, False),
    "5_direWolf": (7, True),
    "10_golem": (9, True),
    "8_darkMage": (11, True),
    "11_ironGolem": (13, True),
}
BOSSES = ["3_goblinKing", "6_wolfLord", "9_lich", "12_golemKing"]

# The heavy share of a day: none before the first heavy kind, a quarter on its first day, then
# rising by HEAVY_STEP a day up to HEAVY_MOST; the day after a boss day starts the next stretch
# a little lighter.
HEAVY_FIRST = 0.25
HEAVY_STEP = 0.01
HEAVY_MOST = 0.30
AFTER_BOSS = 0.05


def heavy_share(day):
    first = min(d for d, heavy in KINDS.values() if heavy)
    if day < first:
        return 0.0
    share = min(HEAVY_MOST, HEAVY_FIRST + HEAVY_STEP * (day - first))
    if day > 5 and day % 5 == 1:
        share -= AFTER_BOSS
    return min(1.0, max(0.0, share))


def spread(kinds, count):
    """`count` entries shared out over `kinds` in turn, the newest kind first."""
    order = list(reversed(kinds))
    return [order[i % len(order)] for i in range(count)] if kinds else []


def row(day):
    light = [k for k, (first, heavy) in KINDS.items() if first <= day and not heavy]
    heavy = [k for k, (first, heavy_kind) in KINDS.items() if first <= day and heavy_kind]
    heavy_count = round(ENTRIES * heavy_share(day)) if heavy else 0
    entries = spread(light, ENTRIES - heavy_count) + spread(heavy, heavy_count)
    entries.sort(key=list(KINDS).index)
    if day % 5 == 0:
        entries.append(BOSSES[(day // 5 - 1) % len(BOSSES)])
    return entries


def name(day):
    extra = {48: " (also the rune dungeon)", 96: " (also the gold dungeon)"}.get(day, "")
    return f"day {day}{extra}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(ROOT / "content" / "levels.json"))
    args = parser.parse_args()
    lines = [json.dumps({"name": name(d), "monsterList": row(d)}) for d in range(1, ROWS + 1)]
    text = '{\n  "levelItems": [\n    ' + ",\n    ".join(lines) + "\n  ]\n}\n"
    pathlib.Path(args.out).write_text(text)


if __name__ == "__main__":
    main()
