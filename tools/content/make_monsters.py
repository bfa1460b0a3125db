#!/usr/bin/env python3
"""Writes the monster templates (content/monsters.json) and their animations (content/anim/)
from the cut-out rigs in content/pictures/rigs.json. Run it again after changing a rig or the
roster below; the written files are content like any other and are committed."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
RIGS = json.loads((CONTENT / "pictures" / "rigs.json").read_text())["characters"]

# name: (type, component, controller, extra monster settings)
ROSTER = {
    "1_goblin": ("nomal", "monster", "anim/monster_melee.json", {}),
    "2_goblinShaman": ("nomalMiddel", "monster", "anim/monster_thrower_poison.json",
                       {"throwIdleType": True}),
    "3_goblinKing": ("nomalBoss", "bossmonster", "anim/monster_melee.json", {}),
    "4_wolf": ("fast", "monster", "anim/beast_melee.json", {}),
    "5_direWolf": ("fastMiddel", "monster", "anim/beast_melee.json", {}),
    "6_wolfLord": ("fastBoss", "bossmonster", "anim/beast_melee.json", {}),
    "7_skeleton": ("slow", "monster", "anim/monster_melee.json", {}),
    "8_darkMage": ("slowMiddel", "monster", "anim/monster_thrower_darkball.json",
                   {"throwType": True}),
    "9_lich": ("slowBoss", "bossmonster", "anim/monster_thrower_lightning.json",
               {"throwType": True}),
    "10_golem": ("golem", "monster", "anim/monster_melee.json", {}),
    "11_ironGolem": ("golemMiddel", "monster", "anim/monster_melee.json", {}),
    "12_golemKing": ("golemBoss", "bossmonster", "anim/monster_melee.json", {}),
}


def parts_of(rig):
    return {p["name"]: p for p in rig["parts"]}


def bounds(rig):
    """The character's box in world units around its origin, from its parts at rest."""
    parts = parts_of(rig)
    placed = {}

    def origin_of(name):  # where the part's pivot sits, in px around the character origin
        if name in placed:
            return placed[name]
        p = parts[name]
        if p["parent"] is None:
            at = tuple(p["root_offset"])
        else:
            parent = parts[p["parent"]]
            base = origin_of(p["parent"])
            at = (base[0] + p["attach"][0] - parent["pivot"][0],
                  base[1] + p["attach"][1] - parent["pivot"][1])
        placed[name] = at
        return at

    xs, ys = [], []
    for name, p in parts.items():
        ox, oy = origin_of(name)
        xs += [ox - p["pivot"][0], ox - p["pivot"][0] + p["size"][0]]
        ys += [oy - p["pivot"][1], oy - p["pivot"][1] + p["size"][1]]
    return min(xs) / 100, max(xs) / 100, max(0, min(ys)) / 100, max(ys) / 100


def part_object(rig, name, parts):
    p = parts[name]
    if p["parent"] is None:
        position = [p["root_offset"][0] / 100, p["root_offset"][1] / 100]
    else:
        parent = parts[p["parent"]]
        position = [(p["attach"][0] - parent["pivot"][0]) / 100,
                    (p["attach"][1] - parent["pivot"][1]) / 100]
    obj = {
        "name": name,
        "position": [round(v, 4) for v in position],
        "components": [{
            "type": "SpriteRenderer", "sprite": "pictures/" + p["file"], "sortingLayer": "Monsters",
            "sortingOrder": int(round(p["z"] * 2)),
            "pivot": [round(p["pivot"][0] / p["size"][0], 4), round(p["pivot"][1] / p["size"][1], 4)],
        }],
    }
    children = [c for c, q in parts.items() if q["parent"] == name]
    if children:
        obj["children"] = [part_object(rig, c, parts) for c in children]
    return obj


def part_paths(parts, name, prefix="."):
    path = f"{prefix}/{name}"
    out = [path]
    for c, q in parts.items():
        if q["parent"] == name:
            out += part_paths(parts, c, path)
    return out


def health_bar(top):
    return {
        "name": "enemyUI", "position": [0, round(top + 0.15, 3)],
        "children": [{
            "name": "healthBar",
            "components": [{"type": "WorldBar", "fill": "./enemyUI/healthBar/fill"}],
            "children": [
                {"name": "back", "scale": [0.7, 0.7], "components": [{
                    "type": "SpriteRenderer", "sprite": "pictures/ui/bar_back.svg",
                    "sortingLayer": "Front", "sortingOrder": 0}]},
                {"name": "fill", "position": [-0.35, 0], "scale": [0.7, 0.7], "components": [{
                    "type": "SpriteRenderer", "sprite": "pictures/ui/bar_fill.svg",
                    "sortingLayer": "Front", "sortingOrder": 1, "pivot": [0, 0.5],
                    "color": [0.9, 0.15, 0.1, 1]}]},
            ],
        }],
    }


def monster_template(name, rig):
    kind, component, controller, extra = ROSTER[name]
    parts = parts_of(rig)
    root = next(n for n, p in parts.items() if p["parent"] is None)
    left, right, bottom, top = bounds(rig)
    width = right - left
    height = top - bottom
    settings = {"type": component, "mt": kind, "stunPos": round(top + 0.05, 3),
                "healthBar": "./enemyUI/healthBar", "parts": part_paths(parts, root)}
    settings.update(extra)
    children = [part_object(rig, root, parts), health_bar(top)]
    if component == "bossmonster":
        marker = {"name": "bossMarker", "active": False, "position": [0, round(top + 0.45, 3)],
                  "components": [{"type": "SpriteRenderer", "sprite": "pictures/monsters/boss_marker.svg",
                                  "sortingLayer": "Front", "sortingOrder": 2}]}
        children.insert(0, marker)  # a boss's first child is its marker
    return {
        "name": name, "tag": "monster", "layer": "Monster",
        "components": [
            {"type": "Rigidbody2D", "bodyType": "dynamic", "gravityScale": 1, "freezeRotation": True},
            # Narrower than the drawing so that monsters meet the gate with their front.
            {"type": "BoxCollider2D", "size": [round(width * 0.6, 3), round(height * 0.9, 3)],
             "offset": [round((left + right) / 2, 3), round(bottom + height * 0.45 + 0.02, 3)]},
            {"type": "Animator", "controller": controller},
            settings,
        ],
        "children": children,
    }


def keys(values, length):
    step = length / (len(values) - 1)
    return [{"time": round(i * step, 4), "value": v} for i, v in enumerate(values)]


def clip(length, loop, curves, events=()):
    out = {"length": length, "loop": loop,
           "curves": [{"path": path, "property": prop, "keys": keys(vals, length)}
                      for path, prop, vals in curves]}
    if events:
        out["events"] = [dict(e) for e in events]
    return out


# Each clip says at its start whether the monster walks or stands: a thrower stands to throw and
# where it goes idle, and walks on when it leaves them. Saying it on every loop puts the right
# value back should a handler in the same frame have set the other one just before the state
# changed.
WALKS = [{"time": 0, "name": "MoveStopOff"}]
STANDS = [{"time": 0, "name": "MoveStopOn"}]

HUMANOID = {
    "walk": clip(0.8, True, [
        ("body/leg_front", "rotation", [-25, 25, -25]),
        ("body/leg_back", "rotation", [25, -25, 25]),
        ("body/arm", "rotation", [15, -15, 15]),
        ("body", "rotation", [-3, 3, -3]),
        ("body/head", "rotation", [0, -4, 0, 4, 0]),
    ], events=WALKS),
    # A strike at the gate each second: wind up, swing down, hit.
    "attack": clip(1.0, True, [
        ("body/arm", "rotation", [0, -70, -70, 60, 20, 0]),
        ("body", "rotation", [0, -6, -6, 8, 3, 0]),
        ("body/leg_front", "rotation", [0, 0, 0, 0, 0, 0]),
        ("body/leg_back", "rotation", [0, 0, 0, 0, 0, 0]),
    ], events=STANDS + [{"time": 0.6, "name": "AttackCastle"}]),
    "idle": clip(1.2, True, [
        ("body", "rotation", [0, 2, 0, -2, 0]),
        ("body/head", "rotation", [0, -3, 0, 3, 0]),
        ("body/leg_front", "rotation", [0, 0]),
        ("body/leg_back", "rotation", [0, 0]),
        ("body/arm", "rotation", [0, 5, 0]),
    ], events=STANDS),
}

BEAST = {
    "walk": clip(0.6, True, [
        ("body/legs_front", "rotation", [-30, 30, -30]),
        ("body/legs_back", "rotation", [30, -30, 30]),
        ("body/tail", "rotation", [-15, 15, -15]),
        ("body/head", "rotation", [0, 5, 0]),
        ("body", "rotation", [-2, 2, -2]),
    ], events=WALKS),
    "attack": clip(1.0, True, [
        ("body/head", "rotation", [0, -20, -20, 25, 0]),
        ("body", "rotation", [0, -8, -8, 10, 0]),
        ("body/legs_front", "rotation", [0, -10, -10, 15, 0]),
        ("body/legs_back", "rotation", [0, 0]),
        ("body/tail", "rotation", [0, 20, 0]),
    ], events=STANDS + [{"time": 0.6, "name": "AttackCastle"}]),
}


def throw_clip(projectile):
    return clip(0.8, False, [
        ("body/arm", "rotation", [0, -100, -100, 40, 0]),
        ("body", "rotation", [0, -5, -5, 6, 0]),
        ("body/leg_front", "rotation", [0, 0]),
        ("body/leg_back", "rotation", [0, 0]),
    ], events=STANDS + [{"time": 0.45, "name": "ThrowFire", "argument": projectile}])


def melee_controller(prefix):
    return {
        "parameters": [{"name": "attack", "type": "bool", "default": False}],
        "defaultState": "walk",
        "states": [{"name": "walk", "clip": f"anim/{prefix}_walk.json"},
                   {"name": "attack", "clip": f"anim/{prefix}_attack.json"}],
        "transitions": [
            {"from": "walk", "to": "attack", "conditions": [{"parameter": "attack", "mode": "if"}]},
            {"from": "attack", "to": "walk", "conditions": [{"parameter": "attack", "mode": "ifNot"}]},
        ],
    }


def thrower_controller(kind):
    return {
        "parameters": [{"name": "attack", "type": "bool", "default": False},
                       {"name": "idle", "type": "bool", "default": False},
                       {"name": "throw_Attack", "type": "trigger"}],
        "defaultState": "walk",
        "states": [{"name": "walk", "clip": "anim/monster_walk.json"},
                   {"name": "idle", "clip": "anim/monster_idle.json"},
                   {"name": "attack", "clip": "anim/monster_attack.json"},
                   {"name": "throw", "clip": f"anim/monster_throw_{kind}.json"}],
        "transitions": [
            {"from": "AnyState", "to": "throw",
             "conditions": [{"parameter": "throw_Attack", "mode": "if"}]},
            {"from": "throw", "to": "idle", "exitTime": 1.0,
             "conditions": [{"parameter": "idle", "mode": "if"}]},
            {"from": "throw", "to": "walk", "exitTime": 1.0,
             "conditions": [{"parameter": "idle", "mode": "ifNot"}]},
            {"from": "walk", "to": "idle", "conditions": [{"parameter": "idle", "mode": "if"}]},
            {"from": "idle", "to": "walk", "conditions": [{"parameter": "idle", "mode": "ifNot"}]},
            {"from": "walk", "to": "attack", "conditions": [{"parameter": "attack", "mode": "if"}]},
            {"from": "attack", "to": "walk", "conditions": [{"parameter": "attack", "mode": "ifNot"}]},
        ],
    }


def write(path, data):
    text = json.dumps(data, ensure_ascii=False, indent=1) + "\n"
    (CONTENT / path).write_text(text)


def main():
    (CONTENT / "anim").mkdir(exist_ok=True)
    for state, data in HUMANOID.items():
        write(f"anim/monster_{state}.json", data)
    for state, data in BEAST.items():
        write(f"anim/beast_{state}.json", data)
    for kind, projectile in (("poison", "PosionMissile"), ("darkball", "monsterDarkBall"),
                             ("lightning", "MonsterLightning")):
        write(f"anim/monster_throw_{kind}.json", throw_clip(projectile))
        write(f"anim/monster_thrower_{kind}.json", thrower_controller(kind))
    write("anim/monster_melee.json", melee_controller("monster"))
    write("anim/beast_melee.json", melee_controller("beast"))
    templates = [monster_template(name, RIGS["monsters/" + name]) for name in ROSTER]
    text = "[\n" + ",\n".join(json.dumps(t, ensure_ascii=False) for t in templates) + "\n]\n"
    (CONTENT / "monsters.json").write_text(text)


if __name__ == "__main__":
    main()
