#!/usr/bin/env python3
"""Plays the game headless day after day as a sensible player would and prints how far it got.

Each day is a few runs of the game in the same data folder, so the save carries the progress.
Before a day the player claims the quest and the codex rewards that are due, buys the cheapest of
the knight, archer, castle and equipped soldier levels while the gold lasts, spends its jewels on
soldier and pet summons and equips the soldier it has levelled most and its best pets; then it
starts the day with auto attack on and uses the four skill buttons as they come back. A lost day
is played again.

    tools/balance_player.py [--days 20] [--seed 1]      one player, attempt by attempt
    tools/balance_player.py --seeds 1-6 --days 25       several players, with and without draws
    tools/balance_player.py --report                    the tables in README

With --seeds every seed is played twice, once as above and once by a player who never summons
(no soldier, no pets), all in parallel, and the table shows both side by side. Play time is game
time at normal speed, a lost attempt counted up to the castle's fall; the castle's health is
looked at every 10 s of the day; the damage shares of each day played come from its report.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

DAY_SECONDS = 94          # the 90 s clock, the start delay and the clear
START = 1.6               # after the logo
SUMMON_PRICE = 100        # one soldier or pet card; eleven cost ten
COST_STEP = 40            # the price step per level (uiManger CostNum, read from the content)
HEROES = ["KnightUp", "ArcherUp", "CastleUp"]
SKILLS = ["varlanSkill01", "varlanSkill02", "thomasSkill01", "thomasSkill02"]
CODEX_KILLS = [20, 100, 200, 500, 1000, 5000]  # kills that each codex rank needs
ITEMS = "Canvas/ItemsButton/ItemsPanel"
DETAIL = "Canvas/Store/DetailPanel"
SUMMONS = "Canvas/Store/StorePanel/Window/SummonPage"
# The day report's sources, as the table names them.
SOURCES = [("knightSword", "sword"), ("knightStun", "stun"), ("archerArrow", "arrows"),
           ("archerSkill", "archer skills"), ("soldierShot", "soldier"),
           ("soldierArea", "soldier skill"), ("petGround", "ground pet"), ("petSky", "sky pet")]


class Script:
    """Timed clicks, 0.1 s apart, from the moment the logo has gone."""

    def __init__(self, start=START):
        self.t = start
        self.lines = []

    def at(self, action, pause=0.1):
        self.lines.append(f"{self.t:.2f} {action}")
        self.t += pause

    def text(self):
        lines = sorted(self.lines, key=lambda line: float(line.split()[0]))
        return "\n".join(lines) + "\n" if lines else ""


def load_settings(content):
    """The price step from the content, so a tuned step needs no change here."""
    global COST_STEP
    path = os.path.join(content, "settings.json")
    with open(path) as f:
        COST_STEP = json.load(f)["uiManger"]["CostNum"]


CONTENT = []  # --content DIR for the game, when the player is to try other content


def run(binary, data, seed, script, seconds, work):
    path = os.path.join(work, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    dump = os.path.join(work, "end.json")
    result = subprocess.run([binary, "--headless", "--seconds", f"{seconds:.2f}", "--seed",
                             str(seed), "--data-dir", data, "--script", path, "--dump", dump]
                            + CONTENT,
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"the game stopped: {result.stderr.strip()}")
    with open(dump) as f:
        return json.load(f)


def equipped_soldier(record):
    name = record["soldierName"]
    return None if name == "null" else int(name[len("soldier"):])


def claim_script(record, quest):
    """Claims the quest when it is done and every codex entry whose kills reach its rank."""
    s = Script()
    if quest["claimable"]:
        s.at("toggle Canvas/QuestButton on")
        s.at("click Canvas/QuestButton/QuestBox/Claim", 0.8)  # the jewels come in five payments
        s.at("toggle Canvas/QuestButton off")
    due = [n for n in range(1, 13) if record["monsterRank"][n] <= 5
           and record["monsterReward"][n] >= CODEX_KILLS[record["monsterRank"][n]]]
    if due:
        s.at("click Canvas/Journal/CodexButton")
        for n in due:
            s.at(f"click Overlay/CodexPanel/Window/All/codex{n}/Claim")
        s.at("click Overlay/CodexPanel/Window/CloseButton")
    return s


def plan_levels(record):
    """The level buttons to press, cheapest first, while the saved gold pays for them."""
    gold = record["_jc"]
    soldier = equipped_soldier(record)
    level = list(record["level"][:3])
    cost = list(record["levelCost"][:3])
    if soldier is not None:
        level.append(record["soldierLevel"][soldier])
        cost.append(record["soldierLevelCost"][soldier])
    presses = []
    while len(presses) < 60:
        i = min(range(len(cost)), key=lambda k: cost[k])
        if cost[i] > gold:
            break
        gold -= cost[i]
        level[i] += 1
        cost[i] = level[i] * COST_STEP
        presses.append(i)
    return presses, soldier


def buying_script(record, draws):
    s = Script()
    presses, soldier = plan_levels(record)
    heroes = [HEROES[i] for i in presses if i < 3]
    if heroes:
        s.at("click Canvas/UpgradeButton")
        for name in heroes:
            s.at(f"click Canvas/UpgradePanel/{name}")
        s.at("click Canvas/UpgradePanel/Close")
    soldier_levels = presses.count(3)
    if soldier_levels:
        s.at("click Canvas/ItemsButton")
        s.at(f"click {ITEMS}/SoldierPage/Soldier{soldier}/Info")
        for _ in range(soldier_levels):
            s.at(f"click {DETAIL}/SoldierBack/soldier{soldier}/LevelUp")
        s.at(f"click {DETAIL}/Close")
        s.at(f"click {ITEMS}/Close")
    jewels = record["_jj"]
    if draws and jewels >= SUMMON_PRICE:
        s.at("click Canvas/Store/StoreButton")
        pool = record["_day"] % 2  # soldiers and pets by turns
        while jewels >= SUMMON_PRICE:
            kind = ("Soldier", "Pet")[pool]
            eleven = jewels >= 10 * SUMMON_PRICE
            s.at(f"click {SUMMONS}/{kind}/Summon{11 if eleven else 1}", 1.6 if eleven else 0.4)
            s.at("click Canvas/Store/DrawResults/Close")
            jewels -= SUMMON_PRICE * (10 if eleven else 1)
            pool = 1 - pool
        s.at("click Canvas/Store/StorePanel/Window/Close")
    return s


def best_soldier(record):
    """The owned soldier with the most levels in it, the later (stronger) kind on a tie."""
    owned = [k for k, have in enumerate(record["soldierBuy"]) if have]
    return max(owned, key=lambda k: (record["soldierLevel"][k], k)) if owned else None


def best_pet(owned):
    kinds = [k for k, have in enumerate(owned) if have]
    return kinds[-1] if kinds else None


def day_script(record, draws):
    """Equips the best soldier and pets (read after the buying), then plays the day."""
    s = Script()
    if draws:
        picks = [("SoldierPage/Soldier", best_soldier(record), record["soldierName"], "soldier"),
                 ("PetPage/PetG", best_pet(record["petDown_Buy"]), record["petDownName"], "petg"),
                 ("PetPage/PetS", best_pet(record["petUp_Buy"]), record["petUpName"], "pets")]
        picks = [(page, k) for page, k, worn, prefix in picks
                 if k is not None and worn != f"{prefix}{k}"]
        if picks:
            s.at("click Canvas/ItemsButton")
            for page, kind in picks:
                if page.startswith("PetPage"):
                    s.at(f"click {ITEMS}/PetTab")
                s.at(f"click {ITEMS}/{page}{kind}/Equip")
            s.at(f"click {ITEMS}/Close")
    t = s.t
    s.at("click Canvas/StartPanel")
    s.at("toggle Canvas/AutoAttack on")
    # A skill button pressed while it cools down does nothing: press each every 2 s.
    for second in range(4, DAY_SECONDS - 4, 2):
        for k, skill in enumerate(SKILLS):
            s.lines.append(f"{t + second + 0.05 * k:.2f} click Canvas/Skills/{skill}")
    for second in range(10, DAY_SECONDS, 10):  # to see when the castle falls
        s.lines.append(f"{t + second:.2f} dump {{work}}/at{second}.json")
    return s, t


def castle_course(work):
    """When the castle fell (seconds into the day, or None) and the least health it had left
    (a share of its maximum), from the dumps every 10 s."""
    least = 1.0
    for second in range(10, DAY_SECONDS, 10):
        path = os.path.join(work, f"at{second}.json")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            castle = json.load(f)["live"]["castle"]
        if castle["gameOver"]:
            return second, 0.0
        least = min(least, castle["cHp"] / castle["maximum"])
    return None, least


def damage_shares(report):
    """The sources that dealt damage on the day of `report` (the dump's lastReport), largest
    first, in whole percents that add up to 100 as the report panel shows them."""
    if not report or report["totalDamage"] <= 0:
        return "none"
    exact = [(report["damage"][key]["share"] * 100, name) for key, name in SOURCES]
    whole = {name: int(e) for e, name in exact}
    # The points the rounding down left over go to the largest remainders.
    for e, name in sorted(exact, key=lambda x: x[0] - int(x[0]), reverse=True)[
            :100 - sum(whole.values())]:
        whole[name] += 1
    shown = sorted(((v, name) for name, v in whole.items() if v > 0), reverse=True)
    return ", ".join(f"{name} {v}" for v, name in shown)


def play(binary, seed, days, attempts, draws, report=None):
    """Plays until `days` is reached; returns one row per attempt."""
    rows = []
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        end = run(binary, data, seed, "", 0.1, work)
        played = 0.0
        for attempt in range(1, attempts + 1):
            record = end["record"]
            day = record["_day"]
            claims = claim_script(record, end["live"]["quest"])
            if claims.lines:
                record = run(binary, data, seed + attempt, claims.text(), claims.t + 0.5,
                             work)["record"]
            buying = buying_script(record, draws)
            if buying.lines:
                record = run(binary, data, seed + attempt, buying.text(), buying.t,
                             work)["record"]
            script, t = day_script(record, draws)
            for second in range(10, DAY_SECONDS, 10):
                path = os.path.join(work, f"at{second}.json")
                if os.path.exists(path):
                    os.remove(path)
            end = run(binary, data, seed + attempt, script.text().replace("{work}", work),
                      t + DAY_SECONDS, work)
            record = end["record"]
            won = record["_day"] > day
            fell, least = castle_course(work)
            played += fell or DAY_SECONDS
            soldier = equipped_soldier(record)
            row = {
                "attempt": attempt, "day": day, "won": won, "reached": record["_day"],
                "minutes": played / 60, "castle": least, "levels": record["level"][:3],
                "soldierLevel": record["soldierLevel"][soldier] if soldier is not None else 0,
                "owned": (sum(record["soldierBuy"]),
                          sum(record["petDown_Buy"]) + sum(record["petUp_Buy"])),
                "equipped": [n for n in (record["soldierName"], record["petDownName"],
                                         record["petUpName"]) if n != "null"],
                "shares": damage_shares(end["live"].get("lastReport")),
            }
            rows.append(row)
            if report:
                report(row)
            if record["_day"] >= days:
                break
    return rows


def print_attempt(row):
    levels = ", ".join(str(v) for v in row["levels"])
    equipped = ", ".join(row["equipped"]) or "nothing"
    print(f"| {row['attempt']} | {row['day']} | {'won' if row['won'] else 'lost'} | "
          f"{row['reached']} | {row['minutes']:.1f} | {row['castle']:.0%} | {levels} | "
          f"{row['soldierLevel']} | "
          f"{row['owned'][0]}, {row['owned'][1]} | {equipped} | {row['shares']} |", flush=True)


def summary(rows, days):
    lost = [r["day"] for r in rows if not r["won"]]
    reached = rows[-1]["reached"] if rows else 1
    return {
        "first": lost[0] if lost else None,
        "losses": len(lost),
        "lostDays": len(set(lost)),
        "reached": reached,
        "attempts": len(rows),
        "minutes": rows[-1]["minutes"] if rows else 0,
        "done": reached >= days,
    }


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        seeds += range(int(first), int(last or first) + 1)
    return seeds


def compare(binary, seeds, days, attempts, jobs):
    """Every seed with and without draws, in parallel; returns the attempts of each."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {(seed, draws): pool.submit(play, binary, seed, days, attempts, draws)
                   for seed in seeds for draws in (True, False)}
        rows = {key: f.result() for key, f in futures.items()}
    results = {key: summary(r, days) for key, r in rows.items()}
    print(f"| seed | soldier | first lost day | lost attempts (days) | attempts to day {days} | "
          f"play time (min) | without draws: first lost day | lost attempts (days) | "
          f"attempts to day {days} | play time (min) |")
    print("|---|---|---|---|---|---|---|---|---|---|")

    def cells(r):
        attempts_text = (str(r["attempts"]) if r["done"]
                         else f"day {r['reached']} after {r['attempts']}")
        return (f"{r['first'] or 'none'} | {r['losses']} ({r['lostDays']}) | {attempts_text} | "
                f"{r['minutes']:.0f}")

    for seed in seeds:
        worn = [n for n in rows[seed, True][-1]["equipped"] if n.startswith("soldier")]
        print(f"| {seed} | {worn[0] if worn else 'none'} | {cells(results[seed, True])} | "
              f"{cells(results[seed, False])} |")
    return rows


def print_attempts_header():
    print("| attempt | day played | result | day reached | play time (min) | "
          "castle's least health | knight, archer, castle levels | soldier level | "
          "soldiers, pets owned | equipped | damage shares (%) |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--days", type=int, default=20, help="stop once this day is reached")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--seeds", help="several players in parallel, e.g. 1-6 or 1,4,9")
    parser.add_argument("--no-draws", action="store_true", help="never summon")
    parser.add_argument("--report", action="store_true",
                        help="the README's tables: seeds 1-6 to day 30, and seed 1 to day 20")
    parser.add_argument("--attempts", type=int, default=80, help="give up after this many")
    parser.add_argument("--jobs", type=int, default=12, help="games run at once with --seeds")
    parser.add_argument("--binary", default="build/app/castle-defence")
    parser.add_argument("--content", help="play with the content of this folder instead")
    args = parser.parse_args()
    if args.content:
        CONTENT.extend(["--content", args.content])
    load_settings(args.content or os.path.join(os.path.dirname(__file__), "..", "content"))
    if args.report:
        rows = compare(args.binary, parse_seeds("1-6"), 30, args.attempts, args.jobs)
        print("\nSeed 1, attempt by attempt:\n")
        print_attempts_header()
        for row in rows[1, True]:
            if row["day"] <= 20:
                print_attempt(row)
    elif args.seeds:
        compare(args.binary, parse_seeds(args.seeds), args.days, args.attempts, args.jobs)
    else:
        print_attempts_header()
        play(args.binary, args.seed, args.days, args.attempts, not args.no_draws, print_attempt)

if __name__ == "__main__":
    main()
