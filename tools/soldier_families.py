#!/usr/bin/env python3
"""Plays one equal day per soldier kind, all in parallel, and prints how each kind held it: day 10
with the knight, the archer, the castle and the soldier at level 10, auto attack on, no pets and
no skill buttons, beside a day played with no soldier. The castle's least health is looked at
every 10 s; the kills are those of the day. Run tools/setup.sh first.

  tools/soldier_families.py                 every kind, seed 1
  tools/soldier_families.py 0 7 14 --seeds 1,2,3
"""
import argparse
import json
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

DAY, LEVEL = 10, 10
FAMILIES = ["fire", "frost", "lightning", "poison bow", "bow", "bomb", "ninja"]
START = 1.6  # after the logo


def play(binary, content, kind, seed):
    with tempfile.TemporaryDirectory() as work:
        data, record = os.path.join(work, "data"), os.path.join(work, "record.json")
        subprocess.run([binary, "--headless", "--seconds", "0", "--data-dir", data,
                        "--export-save", record], check=True, capture_output=True)
        with open(record) as f:
            r = json.load(f)
        r["_day"], r["tutoNum"] = DAY, 2
        r["level"][:3] = [LEVEL] * 3
        if kind is not None:
            r["soldierName"] = f"soldier{kind}"
            r["soldierBuy"][kind] = True
            r["soldierLevel"][kind] = LEVEL
        with open(record, "w") as f:
            json.dump(r, f)
        lines = [f"{START} click Canvas/StartPanel", f"{START + 0.2} toggle Canvas/AutoAttack on"]
        lines += [f"{START + s} dump {work}/at{s}.json" for s in range(10, 95, 10)]
        script = os.path.join(work, "script.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        end = os.path.join(work, "end.json")
        extra = ["--content", content] if content else []
        subprocess.run([binary, "--headless", "--seconds", "97", "--seed", str(seed), "--data-dir",
                        data, "--import-save", record, "--script", script, "--dump", end] + extra,
                       check=True, capture_output=True)
        least = 1.0
        for s in range(10, 95, 10):
            path = os.path.join(work, f"at{s}.json")
            if os.path.exists(path):
                with open(path) as f:
                    castle = json.load(f)["live"]["castle"]
                least = min(least, max(0.0, castle["cHp"]) / castle["maximum"])
        with open(end) as f:
            final = json.load(f)["record"]
        return {"won": final["_day"] > DAY, "least": least,
                "kills": sum(final["monsterReward"]) - sum(r["monsterReward"])}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kinds", nargs="*", type=int, help="soldier kinds (default: all 21)")
    parser.add_argument("--seeds", default="1", help="e.g. 1,2,3")
    parser.add_argument("--jobs", type=int, default=12)
    parser.add_argument("--binary", default="build/app/castle-defence")
    parser.add_argument("--content", help="play with the content of this folder instead")
    args = parser.parse_args()
    kinds = [None] + (args.kinds or list(range(21)))
    seeds = [int(s) for s in args.seeds.split(",")]
    jobs = [(k, s) for k in kinds for s in seeds]
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda j: play(args.binary, args.content, *j), jobs))
    print("| soldier | family, tier | " + " | ".join(f"seed {s}: castle kept, kills"
                                                    for s in seeds) + " |")
    print("|---|---|" + "---|" * len(seeds))
    for i, kind in enumerate(kinds):
        name = "none" if kind is None else f"soldier{kind}"
        family = "" if kind is None else f"{FAMILIES[kind % 7]}, {kind // 7}"
        cells = []
        for r in results[i * len(seeds):(i + 1) * len(seeds)]:
            cells.append(f"{round(100 * r['least'])} %, {r['kills']}" if r["won"]
                         else f"lost, {r['kills']}")
        print(f"| {name} | {family} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
