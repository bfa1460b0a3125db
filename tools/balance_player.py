#!/usr/bin/env python3
"""Plays the game headless day after day as a sensible player would and prints how far it got.

Each day is one run of the game in the same data folder, so the save carries the progress: the
player buys the cheapest hero or castle upgrade it can pay for (again while gold is left), buys a
soldier or pet summon when its jewels allow and equips the best soldier and pets it owns, then
starts the day with auto attack on and uses the four skill buttons as they come back. A lost day
is played again. The table shows the day reached after each attempt with the play time so far
(game time at normal speed).

    tools/balance_player.py [--days 20] [--seed 1] [--binary build/app/castle-defence]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

DAY_SECONDS = 94          # the 90 s clock, the start delay and the clear
START = 1.6               # after the logo
SUMMON_PRICE = 100        # one soldier or pet card
UPGRADES = ["KnightUp", "ArcherUp", "CastleUp"]  # the useful ones for a new player
SKILLS = ["varlanSkill01", "varlanSkill02", "thomasSkill01", "thomasSkill02"]
COST_STEP = 50            # the price step per level (uiManger CostNum)


def plan_upgrades(record):
    """The upgrades to click, cheapest first, while the saved gold pays for them."""
    gold = record["_jc"]
    level = list(record["level"][:3])
    cost = list(record["levelCost"][:3])
    clicks = []
    while True:
        i = min(range(3), key=lambda k: cost[k])
        if cost[i] > gold or len(clicks) > 40:
            return clicks
        gold -= cost[i]
        level[i] += 1
        cost[i] = level[i] * COST_STEP
        clicks.append(UPGRADES[i])


def best_owned(owned):
    """The highest kind owned (later kinds are stronger), or None."""
    kinds = [i for i, have in enumerate(owned) if have]
    return kinds[-1] if kinds else None


def buying_script(record):
    lines = []
    t = START
    def at(action):
        nonlocal t
        lines.append(f"{t:.2f} {action}")
        t += 0.1
    clicks = plan_upgrades(record)
    if clicks:
        at("click Canvas/UpgradeButton")
        for name in clicks:
            at(f"click Canvas/UpgradePanel/{name}")
        at("click Canvas/UpgradePanel/Close")
    jewels = record["_jj"]
    if jewels >= SUMMON_PRICE:
        at("click Canvas/Store/StoreButton")
        while jewels >= SUMMON_PRICE:
            kind = "Soldier" if jewels // SUMMON_PRICE % 2 else "Pet"
            at(f"click Canvas/Store/StorePanel/Window/SummonPage/{kind}/Summon1")
            at("click Canvas/Store/DrawResults/Close")
            jewels -= SUMMON_PRICE
        at("click Canvas/Store/StorePanel/Window/Close")
    return "\n".join(lines) + "\n", t


def equip_script(record, start):
    """Equips the best owned soldier and pets before the day starts (read after the buying)."""
    lines = []
    t = start
    picks = [("SoldierPage/Soldier", best_owned(record["soldierBuy"])),
             ("PetPage/PetG", best_owned(record["petDown_Buy"])),
             ("PetPage/PetS", best_owned(record["petUp_Buy"]))]
    picks = [(p, k) for p, k in picks if k is not None]
    if not picks:
        return "", t
    lines.append(f"{t:.2f} click Canvas/ItemsButton"); t += 0.1
    for page, kind in picks:
        if page.startswith("PetPage"):
            lines.append(f"{t:.2f} click Canvas/ItemsButton/ItemsPanel/PetTab"); t += 0.1
        lines.append(f"{t:.2f} click Canvas/ItemsButton/ItemsPanel/{page}{kind}/Equip"); t += 0.1
    lines.append(f"{t:.2f} click Canvas/ItemsButton/ItemsPanel/Close"); t += 0.1
    return "\n".join(lines) + "\n", t


def run(binary, data, seed, script, seconds, out_dir):
    path = os.path.join(out_dir, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    dump = os.path.join(out_dir, "end.json")
    result = subprocess.run([binary, "--headless", "--seconds", f"{seconds:.2f}", "--seed",
                             str(seed), "--data-dir", data, "--script", path, "--dump", dump],
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"the game stopped: {result.stderr.strip()}")
    with open(dump) as f:
        return json.load(f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--days", type=int, default=20, help="stop once this day is reached")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--attempts", type=int, default=60, help="give up after this many")
    parser.add_argument("--binary", default="build/app/castle-defence")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        record = run(args.binary, data, args.seed, "", 0.1, work)["record"]
        played = 0.0
        print("| attempt | day played | result | day reached | play time (min) | knight, archer, castle levels | soldiers, pets owned | equipped |")
        print("|---|---|---|---|---|---|---|---|")
        for attempt in range(1, args.attempts + 1):
            day = record["_day"]
            buying, t = buying_script(record)
            # Buy first and read the record back, so the equipping sees the new cards.
            bought = run(args.binary, data, args.seed + attempt, buying, t, work)
            equip, t = equip_script(bought["record"], START)
            start = f"{t:.2f} click Canvas/StartPanel\n{t + 0.1:.2f} toggle Canvas/AutoAttack on\n"
            # A skill button pressed while it cools down does nothing: press each every 2 s.
            for second in range(4, DAY_SECONDS - 4, 2):
                for k, skill in enumerate(SKILLS):
                    start += f"{t + second + 0.05 * k:.2f} click Canvas/Skills/{skill}\n"
            end = run(args.binary, data, args.seed + attempt, equip + start, t + DAY_SECONDS, work)
            played += DAY_SECONDS
            record = end["record"]
            won = record["_day"] > day
            owned = sum(record["soldierBuy"]), sum(record["petDown_Buy"]) + sum(record["petUp_Buy"])
            levels = ", ".join(str(v) for v in record["level"][:3])
            equipped = ", ".join(n for n in (record["soldierName"], record["petDownName"],
                                             record["petUpName"]) if n != "null") or "nothing"
            print(f"| {attempt} | {day} | {'won' if won else 'lost'} | {record['_day']} | "
                  f"{played / 60:.1f} | {levels} | {owned[0]}, {owned[1]} | {equipped} |")
            if record["_day"] >= args.days:
                break


if __name__ == "__main__":
    main()
