#!/usr/bin/env python3
"""Writes the soldiers and pets: their cut-out pictures (content/pictures/soldiers/,
content/pictures/pets/), their animations (content/anim/soldier_*, pet_*) and their scene
objects (content/scenes/companions.json). The rosters below are the game's tuning of each kind;
run it again after changing them. The written files are content like any other and are
committed."""
import json
import pathlib

from scene_repeat import dump, expand

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
INK = "#2b1b2e"

# --- soldiers ----------------------------------------------------------------------------------
# Kind n belongs to family n % 7 and tier n // 7; a higher tier casts sooner and wears more gold.
FAMILIES = [
    # attack type, skill type by tier, robe, accent (orb, arrow, flame), hat
    ("fireball", ["meteo", "meteo", "meteo"], "#c8402e", "#ff8a2e", "wizard"),
    ("iceball", ["frostRain", "frostRain", "frostRain"], "#3a6fc8", "#8ae8ff", "wizard"),
    ("LightningBall", ["frostLightning", "frostLightning", "frostLightning"], "#6a4ab8", "#ffe04a",
     "wizard"),
    ("bow", ["arrowShot", "arrowShot", "arrowShot"], "#3f7a3a", "#7ee05a", "hood"),
    ("bowNone", ["arrowShotNone", "arrowShotNone", "arrowShotNone"], "#8a6a3a", "#e8d8b0", "hood"),
    ("bomb", ["redBomb", "redBomb", "redBomb"], "#7a7a82", "#ff5a3a", "helmet"),
    ("ninja", ["wind", "wind", "wind"], "#2f3448", "#c8f0ff", "mask"),
]
TIER_TRIM = ["#b07a3a", "#d8dce8", "#ffcf4a"]
TIER_COOLDOWN = [18.0, 13.0, 9.0]
# The share of its tier's cooldown that each family waits, by family: a skill that strikes one
# monster (the meteor) or deals little per monster (ice, lightning, wind) comes back sooner than
# the volleys and the big bomb, so that every family holds about the same line on an equal day.
FAMILY_COOLDOWN = [0.15, 0.28, 0.12, 1.0, 1.0, 0.5, 0.08]
# On the wall walkway left of the archer, clear of his bow.
SOLDIER_AT = [-3.65, 3.37]
# Pets wait by the gate behind the knight. The ground pet walks a step nearer the player than the
# knight and is drawn in front of him, so it is seen whole; the sky pet flies above the ground pet
# and behind the knight, who stays whole when it hovers at his head (a pet's reach counts the
# height too, so it flies below 1).
GROUND_PET_AT = [-2.7, -0.3]
SKY_PET_AT = [-3.0, 0.9]


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def stroke(w=3.5):
    return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def shade(colour, f):
    c = colour.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    rgb = [max(0, min(255, int(v * f))) for v in rgb]
    return "#" + "".join(f"{v:02x}" for v in rgb)


def soldier_body(robe, trim, tier):
    # 56 x 84, hip pivot at (28, 34) from the bottom left; svg y runs down (84 - y).
    legs = (f'<rect x="17" y="48" width="9" height="34" rx="3" fill="{shade(robe, 0.55)}" {stroke()}/>'
            f'<rect x="30" y="48" width="9" height="34" rx="3" fill="{shade(robe, 0.65)}" {stroke()}/>'
            f'<rect x="14" y="76" width="14" height="7" rx="3" fill="#5b3a22" {stroke(2.5)}/>'
            f'<rect x="29" y="76" width="14" height="7" rx="3" fill="#6b4a2e" {stroke(2.5)}/>')
    robe_path = "M 14,10 C 10,30 8,44 6,58 L 50,58 C 48,44 46,30 42,10 Z"
    robe_svg = (f'<path d="{robe_path}" fill="{shade(robe, 0.8)}"/>'
                f'<path d="M 18,12 C 15,30 14,44 13,56 L 36,56 C 36,40 34,26 32,12 Z" fill="{robe}"/>'
                f'<path d="{robe_path}" fill="none" {stroke()}/>'
                f'<rect x="8" y="52" width="40" height="6" rx="2" fill="{trim}" {stroke(2.5)}/>'
                f'<rect x="12" y="30" width="32" height="5" rx="2" fill="{trim}" {stroke(2.2)}/>')
    pads = ""
    if tier >= 2:
        pads = (f'<ellipse cx="14" cy="14" rx="9" ry="6" fill="{trim}" {stroke(2.5)}/>'
                f'<ellipse cx="42" cy="14" rx="9" ry="6" fill="{trim}" {stroke(2.5)}/>')
    return svg(56, 84, legs + robe_svg + pads)


def soldier_cape(robe, trim):
    # 44 x 64 hanging from the shoulders, pivot at the top (22, 60).
    path = "M 8,4 C 2,24 0,44 2,62 L 42,62 C 44,44 42,24 36,4 Z"
    return svg(44, 64, f'<path d="{path}" fill="{shade(trim, 0.75)}" {stroke()}/>'
                       f'<path d="M 12,8 C 8,26 7,42 8,58 L 20,58 C 19,40 18,24 18,8 Z" '
                       f'fill="{trim}" opacity="0.55"/>')


def soldier_head(hat, robe, accent, trim, tier):
    # 60 x 70, neck pivot at (26, 6).
    face = (f'<ellipse cx="26" cy="46" rx="15" ry="15" fill="#e8a878" {stroke()}/>'
            f'<ellipse cx="24" cy="44" rx="12" ry="12" fill="#ffd3a8"/>'
            f'<ellipse cx="33" cy="44" rx="3.2" ry="4" fill="#ffffff" {stroke(1.6)}/>'
            f'<circle cx="34" cy="45" r="1.6" fill="{INK}"/>'
            f'<path d="M 30,54 C 33,56 36,55 38,52" fill="none" {stroke(2)}/>')
    if hat == "wizard":
        top = (f'<path d="M 6,36 C 16,30 38,30 50,36 C 44,18 36,6 22,0 C 24,12 16,24 6,36 Z" '
               f'fill="{robe}" {stroke()}/>'
               f'<path d="M 4,38 C 18,32 36,32 52,38 L 50,42 C 36,37 18,37 6,42 Z" fill="{trim}" {stroke(2.5)}/>'
               f'<circle cx="22" cy="3" r="{3 + tier}" fill="{accent}" {stroke(2)}/>')
    elif hat == "hood":
        top = (f'<path d="M 8,52 C 4,30 12,16 28,16 C 44,16 50,30 44,40 C 40,34 34,32 26,32 '
               f'C 18,32 12,40 12,54 Z" fill="{robe}" {stroke()}/>'
               f'<path d="M 40,20 L 50,8 L 46,24 Z" fill="{accent}" {stroke(2)}/>')
    elif hat == "helmet":
        top = (f'<path d="M 8,40 C 8,22 18,16 28,16 C 40,16 46,24 46,40 Z" fill="{shade(robe, 1.2)}" {stroke()}/>'
               f'<rect x="6" y="38" width="42" height="6" rx="2" fill="{trim}" {stroke(2.5)}/>'
               f'<path d="M 26,16 L 26,8" {stroke(3)}/><circle cx="26" cy="7" r="3" fill="{accent}" {stroke(2)}/>')
    else:  # mask
        top = (f'<path d="M 10,44 C 8,26 18,20 28,20 C 40,20 44,28 44,44 Z" fill="{robe}" {stroke()}/>'
               f'<rect x="10" y="48" width="34" height="12" rx="4" fill="{robe}" {stroke(2.5)}/>'
               f'<rect x="8" y="32" width="36" height="5" rx="2" fill="{trim}" {stroke(2)}/>'
               f'<path d="M 8,34 L 0,30 L 2,40 Z" fill="{trim}" {stroke(2)}/>')
    return svg(60, 70, face + top)


def soldier_arm(attack, robe, accent, trim):
    # 70 x 60, shoulder pivot at (10, 30); the arm reaches right to the hand at (38, 30).
    arm = (f'<path d="M 6,26 L 36,26 L 36,36 L 6,36 Z" fill="{shade(robe, 0.85)}" {stroke()}/>'
           f'<circle cx="40" cy="31" r="6" fill="#ffd3a8" {stroke(2.5)}/>')
    if attack in ("fireball", "iceball", "LightningBall"):
        weapon = (f'<line x1="40" y1="56" x2="40" y2="10" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
                  f'<line x1="40" y1="56" x2="40" y2="10" stroke="#8a5e38" stroke-width="3.5" stroke-linecap="round"/>'
                  f'<circle cx="40" cy="9" r="8" fill="{accent}" {stroke(2.5)}/>'
                  f'<circle cx="37" cy="6" r="2.5" fill="#ffffff" opacity="0.7"/>')
    elif attack in ("bow", "bowNone"):
        weapon = (f'<path d="M 40,4 C 60,14 60,46 40,56" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
                  f'<path d="M 40,4 C 60,14 60,46 40,56" fill="none" stroke="#a8723f" stroke-width="3.5" stroke-linecap="round"/>'
                  f'<line x1="40" y1="4" x2="40" y2="56" stroke="#f3ecd6" stroke-width="1.4"/>'
                  f'<line x1="30" y1="31" x2="64" y2="31" stroke="{accent}" stroke-width="2.5" stroke-linecap="round"/>')
    elif attack == "bomb":
        weapon = (f'<circle cx="46" cy="24" r="11" fill="#3a3a44" {stroke(3)}/>'
                  f'<path d="M 50,14 C 54,8 58,8 60,4" fill="none" stroke="#c8a060" stroke-width="2.5"/>'
                  f'<circle cx="60" cy="4" r="3" fill="{accent}"/>'
                  f'<circle cx="42" cy="20" r="3" fill="#ffffff" opacity="0.5"/>')
    else:  # ninja
        weapon = (f'<path d="M 48,14 L 52,26 L 64,30 L 52,34 L 48,46 L 44,34 L 32,30 L 44,26 Z" '
                  f'fill="{accent}" {stroke(2.5)}/><circle cx="48" cy="30" r="3" fill="{INK}"/>')
    return svg(70, 60, weapon + arm if attack in ("bow", "bowNone") else arm + weapon)


def soldier_rig(n):
    family, tier = n % 7, n // 7
    attack, skills, robe, accent, hat = FAMILIES[family]
    trim = TIER_TRIM[tier]
    folder = f"soldiers/soldier{n}"
    files = {"body": soldier_body(robe, trim, tier), "head": soldier_head(hat, robe, accent, trim, tier),
             "arm": soldier_arm(attack, robe, accent, trim)}
    parts = [
        ("body", (56, 84), (28, 34), None, (0, 34), 2),
        ("head", (60, 70), (26, 6), "body", (28, 76), 3),
        ("arm", (70, 60), (10, 30), "body", (30, 68), 4),
    ]
    if tier >= 1:
        files["cape"] = soldier_cape(robe, trim)
        parts.append(("cape", (44, 64), (22, 60), "body", (24, 80), 1))
    return (folder, files, parts, attack, skills[tier], skill_cooldown(family, tier))


def skill_cooldown(family, tier):
    # Never shorter than the cast and one whole throw after it: a skill that came back sooner
    # would stop every throw at its wind-up, and its release would fall in the cast before.
    floor = SOLDIER_CLIPS["soldier_cast"]["length"] + SOLDIER_CLIPS["soldier_throw"]["length"]
    return max(round(TIER_COOLDOWN[tier] * FAMILY_COOLDOWN[family], 2), floor)


# --- pets --------------------------------------------------------------------------------------
GROUND_KINDS = ["pug", "cat", "Shepherd", "fox"]
GROUND_COLOURS = {  # fur, belly, by tier
    "pug": [("#e0c090", "#f4e4c4"), ("#c8c8c8", "#f0f0f0"), ("#f0d060", "#fff4c0")],
    "cat": [("#f09a3a", "#ffe0b0"), ("#8a8a9a", "#e0e0ea"), ("#f0f0f0", "#ffffff")],
    "Shepherd": [("#9a6a3a", "#e0c090"), ("#5a4a3a", "#c8a878"), ("#f0e0c0", "#ffffff")],
    "fox": [("#e86a2a", "#ffffff"), ("#c84a8a", "#ffe0f0"), ("#4ab0f0", "#e0f8ff")],
}
COLLAR = ["#e0383e", "#3a6fe0", "#ffcf4a"]
GROUND_SPEED = {"pug": 1.6, "cat": 1.9, "Shepherd": 2.1, "fox": 2.3}
SKY_KINDS = ["parrot", "eagle", "parrot", "eagle", "parrot", "eagle", "dragon", "dragon", "dragon"]
SKY_COLOURS = ["#3ab04a", "#8a5a2a", "#3a8ae0", "#5a4030", "#e04a8a", "#c0c0c8",
               "#d8402e", "#4ac8e8", "#7ab03a"]
SKY_SPEED = {"parrot": 2.2, "eagle": 2.0, "dragon": 1.7}
SPRAYS = {6: ("fireSpray", "spray_fire"), 7: ("iceSpray", "spray_ice"), 8: ("posionSpray", "spray_poison")}


def ground_parts(kind, fur, belly, collar):
    dark = shade(fur, 0.7)
    body = svg(70, 40, f'<ellipse cx="35" cy="20" rx="32" ry="16" fill="{dark}" {stroke()}/>'
                       f'<ellipse cx="33" cy="17" rx="27" ry="11" fill="{fur}"/>'
                       f'<ellipse cx="38" cy="28" rx="18" ry="6" fill="{belly}"/>')
    leg = lambda c: svg(16, 30, f'<rect x="3" y="2" width="10" height="26" rx="4" fill="{c}" {stroke(3)}/>')
    ears = {
        "pug": f'<path d="M 8,18 C 2,14 4,6 12,8 Z" fill="{INK}"/><path d="M 36,16 C 44,10 44,4 34,8 Z" fill="{INK}"/>',
        "cat": f'<path d="M 8,16 L 10,0 L 20,10 Z" fill="{fur}" {stroke(2.5)}/><path d="M 30,10 L 40,0 L 40,16 Z" fill="{fur}" {stroke(2.5)}/>',
        "Shepherd": f'<path d="M 6,18 L 8,0 L 18,12 Z" fill="{dark}" {stroke(2.5)}/><path d="M 28,12 L 38,0 L 40,18 Z" fill="{dark}" {stroke(2.5)}/>',
        "fox": f'<path d="M 8,16 L 8,0 L 20,10 Z" fill="{fur}" {stroke(2.5)}/><path d="M 30,10 L 42,0 L 40,16 Z" fill="{fur}" {stroke(2.5)}/>',
    }[kind]
    snout = {
        "pug": f'<ellipse cx="40" cy="30" rx="9" ry="7" fill="{INK}"/>',
        "cat": f'<ellipse cx="42" cy="30" rx="6" ry="5" fill="{belly}" {stroke(2)}/>',
        "Shepherd": f'<path d="M 34,22 L 56,28 L 54,36 L 34,36 Z" fill="{belly}" {stroke(2.5)}/><circle cx="55" cy="29" r="3" fill="{INK}"/>',
        "fox": f'<path d="M 34,22 L 56,30 L 34,38 Z" fill="{belly}" {stroke(2.5)}/><circle cx="55" cy="30" r="2.5" fill="{INK}"/>',
    }[kind]
    head = svg(60, 48, f'<ellipse cx="26" cy="28" rx="18" ry="16" fill="{fur}" {stroke()}/>' + ears + snout +
               f'<circle cx="32" cy="22" r="3.5" fill="#ffffff" {stroke(1.5)}/><circle cx="33" cy="22" r="1.6" fill="{INK}"/>'
               f'<rect x="8" y="40" width="26" height="6" rx="3" fill="{collar}" {stroke(2)}/>')
    tail = {
        "pug": f'<path d="M 6,24 C 0,14 10,4 18,10 C 22,14 16,20 12,16" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
               f'<path d="M 6,24 C 0,14 10,4 18,10 C 22,14 16,20 12,16" fill="none" stroke="{fur}" stroke-width="4" stroke-linecap="round"/>',
        "cat": f'<path d="M 24,26 C 10,24 4,14 6,2" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
               f'<path d="M 24,26 C 10,24 4,14 6,2" fill="none" stroke="{fur}" stroke-width="4" stroke-linecap="round"/>',
        "Shepherd": f'<path d="M 24,20 C 12,18 4,22 2,28 C 10,26 18,26 24,26 Z" fill="{dark}" {stroke(2.5)}/>',
        "fox": f'<path d="M 26,18 C 12,6 2,10 2,18 C 4,26 16,28 26,24 Z" fill="{fur}" {stroke(2.5)}/>'
               f'<path d="M 2,18 C 3,12 8,11 10,14 C 8,20 6,22 4,22 Z" fill="#ffffff"/>',
    }[kind]
    return {"body": body, "head": head, "leg_front": leg(fur), "leg_back": leg(dark),
            "tail": svg(28, 30, tail)}


def ground_rig(kind):
    return [
        ("leg_back", (16, 30), (8, 26), "body", (18, 10), 0),
        ("tail", (28, 30), (26, 20), "body", (6, 24), 1),
        ("body", (70, 40), (35, 20), None, (0, 42), 2),
        ("leg_front", (16, 30), (8, 26), "body", (52, 10), 3),
        ("head", (60, 48), (18, 10), "body", (60, 28), 4),
    ]


def sky_parts(kind, colour):
    dark, light = shade(colour, 0.7), shade(colour, 1.35)
    if kind == "dragon":
        body = svg(70, 44, f'<ellipse cx="35" cy="22" rx="30" ry="17" fill="{dark}" {stroke()}/>'
                           f'<ellipse cx="34" cy="19" rx="25" ry="12" fill="{colour}"/>'
                           f'<path d="M 20,30 C 30,38 44,38 52,30" fill="none" stroke="{light}" stroke-width="5"/>'
                           f'<path d="M 20,6 L 24,0 L 28,6 M 32,6 L 36,0 L 40,6" fill="{light}" {stroke(2)}/>')
        head = svg(62, 46, f'<path d="M 4,26 C 4,10 20,4 34,8 L 58,18 L 58,30 L 34,38 C 18,42 4,38 4,26 Z" fill="{colour}" {stroke()}/>'
                           f'<path d="M 14,8 L 8,0 L 22,6 Z" fill="{light}" {stroke(2)}/>'
                           f'<circle cx="30" cy="18" r="4" fill="#fff4a0" {stroke(1.6)}/><circle cx="31" cy="18" r="1.8" fill="{INK}"/>'
                           f'<circle cx="54" cy="22" r="2" fill="{INK}"/>')
        wing = svg(64, 50, f'<path d="M 8,44 C 8,20 30,2 60,2 C 52,12 50,20 54,26 C 44,24 38,30 40,38 C 30,34 20,38 8,44 Z" '
                           f'fill="{light}" {stroke()}/>')
        tail = svg(50, 30, f'<path d="M 46,14 C 30,10 16,18 4,6 C 8,20 24,28 46,22 Z" fill="{dark}" {stroke(2.5)}/>'
                           f'<path d="M 4,6 L 2,0 L 10,4 Z" fill="{light}" {stroke(2)}/>')
    else:
        beak = "#ffcf4a" if kind == "eagle" else "#f0f0f0"
        head_colour = "#ffffff" if kind == "eagle" else colour
        body = svg(60, 40, f'<ellipse cx="30" cy="20" rx="26" ry="15" fill="{dark}" {stroke()}/>'
                           f'<ellipse cx="31" cy="23" rx="18" ry="8" fill="{light}"/>')
        head = svg(50, 44, f'<ellipse cx="20" cy="24" rx="16" ry="15" fill="{head_colour}" {stroke()}/>'
                           f'<path d="M 32,18 C 46,18 48,28 40,36 L 34,30 Z" fill="{beak}" {stroke(2.5)}/>'
                           f'<circle cx="26" cy="20" r="3.5" fill="#ffffff" {stroke(1.5)}/><circle cx="27" cy="20" r="1.7" fill="{INK}"/>'
                           + (f'<path d="M 8,12 L 4,0 L 16,8 Z" fill="#e0383e" {stroke(2)}/>' if kind == "parrot" else ""))
        wing = svg(56, 44, f'<path d="M 6,38 C 6,16 26,2 52,2 C 46,14 46,22 50,28 C 38,26 30,30 30,38 Z" fill="{colour}" {stroke()}/>'
                           f'<path d="M 14,32 C 18,20 30,12 42,10" fill="none" stroke="{light}" stroke-width="3"/>')
        tail = svg(40, 30, f'<path d="M 38,16 L 2,4 L 6,16 L 2,28 Z" fill="{colour if kind == "parrot" else dark}" {stroke(2.5)}/>')
    return {"body": body, "head": head, "wing": wing, "tail": tail}


def sky_rig(kind):
    if kind == "dragon":
        return [("tail", (50, 30), (46, 18), "body", (10, 22), 0),
                ("body", (70, 44), (35, 22), None, (0, 0), 1),
                ("head", (62, 46), (8, 24), "body", (62, 28), 2),
                ("wing", (64, 50), (10, 8), "body", (30, 32), 3)]
    return [("tail", (40, 30), (38, 16), "body", (8, 20), 0),
            ("body", (60, 40), (30, 20), None, (0, 0), 1),
            ("head", (50, 44), (10, 18), "body", (52, 26), 2),
            ("wing", (56, 44), (10, 8), "body", (26, 28), 3)]


def card_strengths():
    """Each pet's strength at level 0, as its level-up card in scenes/items.json shows it: the pet
    on the field and its card must agree."""
    out = {}

    def walk(node):
        comps = node.get("components", [])
        data = [c for c in comps if c.get("type") == "petData"]
        upgrade = [c for c in comps if c.get("type") == "petUpgrade"]
        if data and upgrade:
            out[data[0]["petImage"].rsplit("/", 1)[-1]] = upgrade[0].get("basicDamage", 0)
        for child in node.get("children", []):
            walk(child)

    walk(expand(json.loads((CONTENT / "scenes" / "items.json").read_text())))
    return out


# --- scene objects -----------------------------------------------------------------------------

def part_objects(folder, parts, layer, base_order):
    by_name = {p[0]: p for p in parts}

    def build(name):
        _, size, pivot, parent, attach, z = by_name[name]
        if parent is None:
            position = [attach[0] / 100, attach[1] / 100]
        else:
            ppivot = by_name[parent][2]
            position = [(attach[0] - ppivot[0]) / 100, (attach[1] - ppivot[1]) / 100]
        obj = {"name": name, "position": [round(v, 4) for v in position],
               "components": [{"type": "SpriteRenderer", "sprite": f"pictures/{folder}/{name}.svg",
                               "sortingLayer": layer, "sortingOrder": base_order + z * 2,
                               "pivot": [round(pivot[0] / size[0], 4), round(pivot[1] / size[1], 4)]}]}
        kids = [p[0] for p in parts if p[3] == name]
        if kids:
            obj["children"] = [build(k) for k in kids]
        return obj

    root = next(p[0] for p in parts if p[3] is None)
    return build(root)


def cool_bar(path):
    return {"name": "Cool", "position": [0, 1.45],
            "components": [
                {"type": "WorldBar", "fill": f"{path}/Cool/fill"},
                {"type": "soldierCool", "coolTime": 0, "playerSol": path, "bar": f"{path}/Cool"}],
            "children": [
                {"name": "back", "scale": [0.5, 0.5], "components": [{
                    "type": "SpriteRenderer", "sprite": "pictures/ui/bar_back.svg",
                    "sortingLayer": "Front", "sortingOrder": 0}]},
                {"name": "fill", "position": [-0.25, 0], "scale": [0.5, 0.5], "components": [{
                    "type": "SpriteRenderer", "sprite": "pictures/ui/bar_fill.svg",
                    "sortingLayer": "Front", "sortingOrder": 1, "pivot": [0, 0.5],
                    "color": [0.35, 0.75, 1, 1]}]}]}


def soldier_object(n):
    folder, files, parts, attack, skill, cooldown = soldier_rig(n)
    path = f"./Soldiers/soldier{n}"
    cool = cool_bar(path)
    cool["components"][1]["coolTime"] = cooldown
    obj = {"name": f"soldier{n}", "active": False, "position": SOLDIER_AT,
           "components": [{"type": "Animator", "controller": "anim/soldier_controller.json"},
                          {"type": "autoTarget"},
                          {"type": "playerSoldier", "_attackType": attack, "_skillType": skill,
                           "door": "Castle/Gate"}],
           "children": [part_objects(folder, parts, "Heroes", 40), cool]}
    return obj, folder, files


def pet_object(name, kind, speed, damage, folder, parts, sky, spray):
    obj = {"name": name, "layer": "Hero", "active": False,
           "position": SKY_PET_AT if sky else GROUND_PET_AT,
           "components": [{"type": "Rigidbody2D", "bodyType": "kinematic", "gravityScale": 0},
                          {"type": "Animator",
                           "controller": f"anim/pet_{'sky' if sky else 'ground'}_controller.json"},
                          {"type": "pet", "petType": kind, "petSpeed": speed, "basicDamage": damage}],
           "children": [part_objects(folder, parts, "Heroes", 10 if sky else 50)]}
    if spray:
        tag, picture = spray
        spray_path = f"./{'PetsSky'}/{name}/Spray"
        obj["components"][2]["fireSpray"] = spray_path
        obj["children"].append({
            "name": "Spray", "active": False, "position": [0.62, 0.0], "rotation": -25,
            "scale": [0.6, 0.6],
            "components": [{"type": "SpriteRenderer", "sprite": f"pictures/effects/{picture}.svg",
                            "sortingLayer": "Effects", "sortingOrder": 5, "pivot": [0.02, 0.5]},
                           {"type": "pet_01_skillCollider", "capsule": f"{spray_path}/capsule"}],
            "children": [{"name": "capsule", "tag": tag, "layer": "Attack", "components": [
                {"type": "CapsuleCollider2D", "size": [2.2, 0.8], "direction": "horizontal",
                 "offset": [1.2, 0], "isTrigger": True}]}]})
    return obj


# --- animations --------------------------------------------------------------------------------

def keys(values, length):
    step = length / (len(values) - 1)
    return [{"time": round(i * step, 4), "value": v} for i, v in enumerate(values)]


def clip(length, loop, curves, events=()):
    out = {"length": length, "loop": loop,
           "curves": [{"path": p, "property": prop, "keys": keys(v, length)} for p, prop, v in curves]}
    if events:
        out["events"] = [dict(e) for e in events]
    return out


SOLDIER_CLIPS = {
    "soldier_idle": clip(1.2, True, [("body", "rotation", [0, 2, 0, -2, 0]),
                                     ("body/head", "rotation", [0, -3, 0, 3, 0]),
                                     ("body/arm", "rotation", [0, 4, 0])]),
    # Wind up, throw; the projectile leaves at the forward swing.
    "soldier_throw": clip(0.5, False, [("body/arm", "rotation", [0, 70, 70, -30, 0]),
                                       ("body", "rotation", [0, 5, 5, -6, 0]),
                                       ("body/head", "rotation", [0, 4, 4, -3, 0])],
                          events=[{"time": 0.3, "name": "solidierFire"}]),
    # Arms raised to the sky: the skill comes down at the top of the cast.
    "soldier_cast": clip(1.0, False, [("body/arm", "rotation", [0, 120, 140, 140, 120, 0]),
                                      ("body", "rotation", [0, 8, 10, 10, 6, 0]),
                                      ("body/head", "rotation", [0, 12, 14, 14, 10, 0]),
                                      ("body", "scale", [[1, 1], [1.05, 1.05], [1.1, 1.1], [1.1, 1.1], [1.05, 1.05], [1, 1]])],
                         events=[{"time": 0.45, "name": "solidierMeteo"},
                                 {"time": 0.97, "name": "SkillOnFalse"}]),
}
SOLDIER_CONTROLLER = {
    "parameters": [{"name": "throw_Attack", "type": "trigger"}, {"name": "meteo", "type": "trigger"}],
    "defaultState": "idle",
    "states": [{"name": "idle", "clip": "anim/soldier_idle.json"},
               {"name": "throw", "clip": "anim/soldier_throw.json"},
               {"name": "cast", "clip": "anim/soldier_cast.json"}],
    "transitions": [
        {"from": "AnyState", "to": "cast", "conditions": [{"parameter": "meteo", "mode": "if"}]},
        {"from": "idle", "to": "throw", "conditions": [{"parameter": "throw_Attack", "mode": "if"}]},
        {"from": "throw", "to": "idle", "exitTime": 1.0},
        {"from": "cast", "to": "idle", "exitTime": 1.0},
    ],
}

PET_CLIPS = {
    "pet_ground_idle": clip(1.0, True, [("body", "rotation", [0, 2, 0]),
                                        ("body/head", "rotation", [0, 5, 0]),
                                        ("body/tail", "rotation", [0, 20, 0, -10, 0]),
                                        ("body/leg_front", "rotation", [0, 0]),
                                        ("body/leg_back", "rotation", [0, 0])]),
    "pet_ground_walk": clip(0.4, True, [("body/leg_front", "rotation", [-30, 30, -30]),
                                        ("body/leg_back", "rotation", [30, -30, 30]),
                                        ("body/tail", "rotation", [-15, 15, -15]),
                                        ("body", "rotation", [-3, 3, -3]),
                                        ("body/head", "rotation", [0, -5, 0])]),
    # A lunge with a bite: each loop is one beat.
    "pet_ground_attack": clip(0.6, True, [("body", "position", [[0, 0.42], [-0.06, 0.42], [0.12, 0.46], [0, 0.42]]),
                                          ("body/head", "rotation", [0, 15, -25, 0]),
                                          ("body/leg_front", "rotation", [0, 20, -35, 0]),
                                          ("body/leg_back", "rotation", [0, -10, 20, 0]),
                                          ("body/tail", "rotation", [0, 30, -20, 0])],
                          events=[{"time": 0.3, "name": "PetAttackStart"}]),
    "pet_sky_fly": clip(0.4, True, [("body/wing", "rotation", [20, -35, 20]),
                                    ("body", "position", [[0, 0], [0, 0.05], [0, 0]]),
                                    ("body/tail", "rotation", [0, 8, 0]),
                                    ("body/head", "rotation", [0, 4, 0])]),
    "pet_sky_attack": clip(0.6, True, [("body/wing", "rotation", [20, -45, 20, -45, 20]),
                                       ("body", "position", [[0, 0], [-0.06, 0.04], [0.12, -0.06], [0, 0]]),
                                       ("body/head", "rotation", [0, 20, -20, 0]),
                                       ("body/tail", "rotation", [0, 10, 0])],
                       events=[{"time": 0.3, "name": "PetAttackStart"}]),
}


def pet_controller(idle, walk, attack):
    states = [{"name": "idle", "clip": f"anim/{idle}.json"}, {"name": "attack", "clip": f"anim/{attack}.json"}]
    if walk != idle:
        states.insert(1, {"name": "walk", "clip": f"anim/{walk}.json"})
    transitions = [
        {"from": "AnyState", "to": "attack", "conditions": [{"parameter": "pet_attack", "mode": "if"}]},
        {"from": "attack", "to": "idle", "conditions": [{"parameter": "pet_attack", "mode": "ifNot"}]},
    ]
    if walk != idle:
        transitions += [
            {"from": "idle", "to": "walk", "conditions": [{"parameter": "pet_walk", "mode": "greater", "value": 0.1}]},
            {"from": "walk", "to": "idle", "conditions": [{"parameter": "pet_walk", "mode": "less", "value": 0.1}]},
        ]
    return {"parameters": [{"name": "pet_walk", "type": "float", "default": 0},
                           {"name": "pet_attack", "type": "bool", "default": False}],
            "defaultState": "idle", "states": states, "transitions": transitions}


def write(path, data):
    full = CONTENT / path
    full.parent.mkdir(parents=True, exist_ok=True)
    full.write_text(data if isinstance(data, str) else json.dumps(data, ensure_ascii=False, indent=1) + "\n")


def main():
    soldiers = []
    for n in range(21):
        obj, folder, files = soldier_object(n)
        soldiers.append(obj)
        for part, text in files.items():
            write(f"pictures/{folder}/{part}.svg", text)
    strength = card_strengths()
    ground = []
    for n in range(12):
        kind = GROUND_KINDS[n % 4]
        fur, belly = GROUND_COLOURS[kind][n // 4]
        folder = f"pets/petg{n}"
        for part, text in ground_parts(kind, fur, belly, COLLAR[n // 4]).items():
            write(f"pictures/{folder}/{part}.svg", text)
        ground.append(pet_object(f"petg{n}", kind, GROUND_SPEED[kind], strength[f"petg{n}"], folder,
                                 ground_rig(kind), False, None))
    sky = []
    for n in range(9):
        kind = SKY_KINDS[n]
        folder = f"pets/pets{n}"
        for part, text in sky_parts(kind, SKY_COLOURS[n]).items():
            write(f"pictures/{folder}/{part}.svg", text)
        sky.append(pet_object(f"pets{n}", kind, SKY_SPEED[kind], strength[f"pets{n}"], folder,
                              sky_rig(kind), True, SPRAYS.get(n)))
    for name, data in {**SOLDIER_CLIPS, **PET_CLIPS}.items():
        write(f"anim/{name}.json", data)
    write("anim/soldier_controller.json", SOLDIER_CONTROLLER)
    write("anim/pet_ground_controller.json", pet_controller("pet_ground_idle", "pet_ground_walk", "pet_ground_attack"))
    write("anim/pet_sky_controller.json", pet_controller("pet_sky_fly", "pet_sky_fly", "pet_sky_attack"))
    scene = {"name": "Companions", "children": [
        {"name": "Soldiers", "children": soldiers},
        {"name": "PetsGround", "children": ground},
        {"name": "PetsSky", "children": sky}]}
    # Compact, with the near-identical soldiers and pets as repeats, for a quick start.
    write("scenes/companions.json", dump(scene))


if __name__ == "__main__":
    main()
