#!/usr/bin/env python3
"""Writes the shop and the quest box of the play screen (content/scenes/store.json and
quest.json) and dresses the scene for them: item pictures, equip buttons and marks on the item
cards, the item detail pages, the costume switchers on the heroes and the interface
controller's references. Run it again after changing a layout; it rewrites what it owns.

Run from the repository root: tools/content/make_store.py
"""
import json
import os

from scene_repeat import dump, expand, text

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
SCENES = os.path.join(ROOT, 'content', 'scenes')

# Jewel prices of the shop's buttons: one card of each pool, and each costume.
DRAW_PRICE = {'Soldier': 100, 'Pet': 100, 'Acce': 100}
COSTUME_PRICE = [0, 300, 500, 500, 800, 800]

BROWN = [0.35, 0.12, 0.05, 1]
INK = [0.2, 0.12, 0.06, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.18, 0.62, 0.24, 1]
SOLDIERS, GROUND, SKY, ACCES = 21, 12, 9, 21
# The smallest text a player reads at 1280x720, in pixels: a text that does not fit at this size
# wraps inside its box, which is laid out to hold it.
MIN_TEXT = 14


def rect(pos, size, anchor=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "position": list(pos), "size": list(size)}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "position": list(pos), "size": list(size)}


def image(sprite=None, color=None, ray=False, aspect=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c["raycastTarget"] = ray
    if aspect:
        c["preserveAspect"] = True
    return c


def text_comp(size, color=INK, align="middleCenter", bold=True, value="", readable_size=True):
    smallest = MIN_TEXT if readable_size else 8
    size = max(size, smallest)
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
            "bestFit": True, "minSize": smallest, "maxSize": size, "bold": bold}


# Not yet laid out for their texts at MIN_TEXT: a costume card has no room for a two-line name
# and a two-line bonus above its button, so its texts still shrink below it.
SMALL_TEXTS = ()


def readable(node):
    """`node` with no text of its subtree set below MIN_TEXT."""
    if node.get('name') in SMALL_TEXTS:
        return node
    for c in node.get('components', []):
        if c.get('type') != 'Text':
            continue
        c['fontSize'] = max(c.get('fontSize', MIN_TEXT), MIN_TEXT)
        if 'maxSize' in c:
            c['maxSize'] = max(c['maxSize'], MIN_TEXT)
        if c.get('bestFit'):
            c['minSize'] = max(c.get('minSize', MIN_TEXT), MIN_TEXT)
    for k in node.get('children', []):
        readable(k)
    return node


def label(name, pos, size, font, key=None, color=INK, value="", align="middleCenter", anchor=(0.5, 0.5),
          bold=True, stretch=False, readable_size=True):
    comps = [rect(pos, size, anchor, stretch), text_comp(font, color, align, bold, value, readable_size)]
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return {"name": name, "components": comps}


def obj(name, comps, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def button(name, pos, size, extra, children=None, sprite="pictures/ui/button_small.svg", active=True,
           color=None):
    return obj(name, [rect(pos, size), image(sprite, color, ray=True), {"type": "Button"}] + extra,
               children, active)


def equip_mark_text(font):
    # The word on an equipped item's mark, filling the mark.
    return label("Text", (0, 0), (0, 0), font, "equipbutton", WHITE, bold=False, stretch=True)


def jewel_price(name, pos, size, font=18, value="", active=True):
    # A jewel icon and a number; the number is written by the button that owns it.
    return obj(name, [rect(pos, size)], [
        obj("Icon", [rect((-size[0] / 2 + 14, 0), (22, 22)), image("pictures/ui/icon_jewel.svg")]),
        label("Text", (12, 0), (-30, 0), font, color=WHITE, value=value, stretch=True),
    ], active)


# ---------------------------------------------------------------- the shop
def draw_column(pool, x, key, sample):
    base = f"./StorePanel/Window/SummonPage/{pool}"
    cost = DRAW_PRICE[pool]
    # The odds of the pool fill the column's lower part (odds_row).
    return obj(pool, [rect((x, -23), (310, 210)), image("pictures/ui/panel.svg", [0.93, 0.88, 0.78, 1])], [
        label("Title", (0, 88), (280, 24), 19, key, BROWN),
        obj("Picture", [rect((-115, 50), (44, 44)), image(sample, aspect=True)]),
        button("Summon1", (-24, 48), (116, 54), [{"type": "storeCall", "call": f"{pool}Random1", "cost": cost,
                                                   "costText": f"{base}/Summon1/Price/Text"}],
               [label("Label", (0, 11), (108, 22), 14, "summon1", BROWN, bold=False),
                jewel_price("Price", (0, -11), (90, 22), 15)]),
        button("Summon11", (94, 48), (116, 54), [{"type": "storeCall", "call": f"{pool}Random11",
                                                    "cost": cost,
                                                    "costText": f"{base}/Summon11/Price/Text"}],
               [label("Label", (0, 11), (108, 22), 14, "summon11", BROWN, bold=False),
                jewel_price("Price", (0, -11), (90, 22), 15)]),
        label("Bonus", (0, 11), (280, 22), 13, "summonbonus", [0.75, 0.2, 0.1, 1]),
    ])


def odds_row(pool, x, tiers):
    # One line per tier: its name and chance side by side, and the pictures of the kinds it holds.
    rows = []
    names = [("gradecommon", "80 %", [0.45, 0.32, 0.18, 1]), ("graderare", "19.8 %", [0.1, 0.4, 0.85, 1]),
             ("gradetop", "0.2 %", [0.8, 0.15, 0.1, 1])]
    for t, (key, chance, colour) in enumerate(names):
        y = 32 - t * 32
        icons = []
        pitch = 124 / len(tiers[t])
        for i, picture in enumerate(tiers[t]):
            icons.append(obj(f"Kind{i}", [rect((pitch / 2 + i * pitch, 0), (19, 19), anchor=(0, 0.5)),
                                          image(picture, aspect=True)]))
        rows.append(obj(f"Tier{t}", [rect((0, y), (290, 32))], [
            label("Name", (-89, 0), (86, 26), 14, key, colour, align="middleLeft", bold=False),
            label("Chance", (-20, 0), (50, 26), 14, None, colour, chance, align="middleRight", bold=False),
            obj("Kinds", [rect((72, 0), (124, 28))], icons),
        ]))
    return obj("Odds", [rect((x, -72), (296, 100)), image("pictures/ui/panel.svg", [0.97, 0.94, 0.86, 1])],
               rows)


def pictures(prefix, first, end):
    return [f"pictures/items/{prefix}{k}.svg" for k in range(first, end)]


def summon_page():
    soldier_tiers = [pictures("soldier", 0, 7), pictures("soldier", 7, 14), pictures("soldier", 14, 21)]
    pet_tiers = [pictures("petg", 0, 5) + pictures("pets", 0, 3), pictures("petg", 5, 9) + pictures("pets", 3, 6),
                 pictures("petg", 9, 12) + pictures("pets", 6, 9)]
    acce_tiers = [pictures("acce", 0, 7), pictures("acce", 7, 14), pictures("acce", 14, 21)]
    cols = []
    for pool, x, key, sample, tiers in (("Soldier", -330, "soldiersummon", "pictures/items/soldier14.svg", soldier_tiers),
                                         ("Pet", 0, "petsummon", "pictures/items/pets6.svg", pet_tiers),
                                         ("Acce", 330, "accesummon", "pictures/items/acce20.svg", acce_tiers)):
        cols.append(draw_column(pool, x, key, sample))
        odds = odds_row(pool, x, tiers)
        odds["name"] = f"{pool}Odds"
        cols.append(odds)
    return obj("SummonPage", [rect((0, 0), (0, 0), stretch=True)], cols)


def shrunk(part, k):
    # A costume preview part at k times its size, its place scaled about the preview's middle.
    r = part["components"][0]
    r["position"] = [v * k for v in r["position"]]
    r["size"] = [v * k for v in r["size"]]
    return part


def costume_card(hero, n, x, y):
    name = f"{'varlan' if hero == 'knight' else 'thomas'}_{n}"
    folder = f"pictures/heroes/{hero}" + ("" if n == 0 else f"/costume{n}")
    if hero == "knight":
        preview = [obj("Body", [rect((0, 0), (43, 67)), image(f"{folder}/body.svg")]),
                   obj("Head", [rect((2, 46), (60, 48)), image(f"{folder}/head.svg")]),
                   obj("Shield", [rect((16, -6), (36, 45)), image(f"{folder}/shield.svg")])]
        comp, mark, names = "varlanCostumeData", "scEtext", "varlancos"
    else:
        preview = [obj("Body", [rect((0, 2), (34, 79)), image(f"{folder}/body.svg")]),
                   obj("Head", [rect((4, 50), (44, 45)), image(f"{folder}/head.svg")]),
                   obj("Bow", [rect((22, 14), (38, 56)), image(f"{folder}/bow.svg")])]
        comp, mark, names = "thomasCostumeData", "tcEtext", "thomascos"
    base = f"./StorePanel/Window/CostumePage/{name}/Button"
    price = COSTUME_PRICE[n]
    # The costume's name across the top; the hero on the left over the worn mark; the bonus (up to
    # three lines) and the price on the right.
    return obj(name, [rect((x, y), (155, 110)), image("pictures/ui/panel.svg", [0.93, 0.88, 0.78, 1])], [
        obj("Preview", [rect((-46, -6), (60, 80))], [shrunk(part, 0.6) for part in preview]),
        label("Name", (0, 43), (150, 22), 14, f"{names}name{n}", BROWN, bold=False),
        label("Bonus", (30, 2), (92, 56), 14, f"{names}desc{n}", [0.2, 0.45, 0.15, 1], bold=False),
        button("Button", (30, -42), (88, 24), [{"type": comp, "cost": price,
                                                "text": [f"{base}/Price", f"{base}/Owned"]}],
               [jewel_price("Price", (0, 0), (80, 22), 14, f"{price:,}"),
                label("Owned", (0, 0), (80, 22), 14, "owned", BROWN)]),
        # The worn mark under the hero, inside the card's frame.
        obj("Mark", [rect((-43, -43), (58, 22)), text_comp(14, GREEN, bold=False), {"type": mark}]),
    ])


def costume_page():
    cards = []
    for row, hero in enumerate(("knight", "archer")):
        for n in range(6):
            cards.append(costume_card(hero, n, -400 + n * 160, 29 - row * 112))
    cards.append(label("Note", (70, 108), (300, 44), 14, "cosownednote", BROWN))
    return obj("CostumePage", [rect((0, 0), (0, 0), stretch=True)], cards, active=False)


def tab(name, x, key, show, hide):
    return button(name, (x, 108), (190, 44), [{"type": "panelSwitch", "show": [f"./StorePanel/Window/{show}"],
                                              "hide": [f"./StorePanel/Window/{h}" for h in hide]}],
                  [label("Text", (0, 2), (-48, -12), 22, key, BROWN, stretch=True)])


# A result card: the drawn kind's picture in its tier's frame, with its name and tier below it
# (written when the card is revealed, in the tier's colour); the crown marks a legendary one.
RESULT_CELL = (128, 168)
NAME_KEYS = {"Soldier": "soldiername", "Acce": "accename"}


def at_least_14(text):
    # A card's name wraps onto a second line before it shrinks below a readable size.
    comp(text, "Text")["minSize"] = 14
    return text


def result_card(pool, i):
    path = f"./DrawResults/{pool}Result/Card{i}"
    effects = [f"{path}/Glow", f"{path}/Rare", f"{path}/Crown", f"{path}/Sparkle"]
    if pool == "Pet":
        comp = {"type": "petimageChange", "petPannel": f"./DrawResults/{pool}Result",
                "petImage": f"{path}/Picture", "gradeEffect": effects}
    else:
        comp = {"type": "solimageChange", "soldierPannel": f"./DrawResults/{pool}Result",
                "soldierimage": f"{path}/Picture", "nameKey": NAME_KEYS[pool], "gradeEffect": effects}
    return obj(f"Card{i}", [rect((0, 0), RESULT_CELL), image("pictures/store/frame_common.svg"), comp], [
        obj("Glow", [rect((0, 30), (124, 100)), image("pictures/store/deco_glow.svg")], active=False),
        obj("Picture", [rect((0, 26), (80, 80)), image("pictures/items/soldier0.svg", aspect=True)]),
        obj("Rare", [rect((-46, 64), (26, 26)), image("pictures/store/deco_rare.svg")], active=False),
        obj("Crown", [rect((0, 76), (48, 34)), image("pictures/store/deco_crown.svg")], active=False),
        obj("Sparkle", [rect((46, -6), (26, 26)), image("pictures/store/deco_sparkle.svg")], active=False),
        at_least_14(label("Name", (0, -33), (116, 38), 15)),
        at_least_14(label("Tier", (0, -64), (112, 22), 14)),
        obj("Flash", [rect((0, 0), RESULT_CELL), image(None, [1, 1, 0.85, 0])]),
    ], active=False)


def result_panel(pool, solimage):
    return obj(f"{pool}Result", [
        rect((-100, 24), (830, 350)),
        {"type": "GridLayoutGroup", "cellSize": list(RESULT_CELL), "spacing": [10, 12], "constraintCount": 6,
         "childAlignment": "upperLeft"},
        {"type": "soldierPannel", "solimage": solimage,
         "gradeimage": ["pictures/store/frame_common.svg", "pictures/store/frame_rare.svg",
                        "pictures/store/frame_top.svg"],
         "rebuyButton": [f"./DrawResults/{pool}Again1", f"./DrawResults/{pool}Again11"],
         "skipButton": "./DrawResults/Skip", "closeButton": "./DrawResults/Close"},
    ], [result_card(pool, i) for i in range(11)], active=False)


def again_button(pool, count, x):
    call = f"{pool}Random{count}"
    # The price is written by the button in the player's number format, like the wallet beside it.
    return button(f"{pool}Again{count}", (x - 100, -260), (170, 64),
                  [{"type": "storeCall", "call": call, "cost": DRAW_PRICE[pool],
                    "pannel": f"./DrawResults/{pool}Result",
                    "costText": f"./DrawResults/{pool}Again{count}/Price/Text"}],
                  [label("Label", (0, 12), (150, 26), 18, "summon1" if count == 1 else "summon11", BROWN),
                   jewel_price("Price", (0, -14), (100, 24), 16)], active=False)


def draw_results():
    soldier = pictures("soldier", 0, 21)
    pets = pictures("petg", 0, 12) + pictures("pets", 0, 9)
    acce = pictures("acce", 0, 21)
    children = [obj("Frame", [rect((-100, -52), (880, 580)), image("pictures/ui/panel.svg", ray=True)])]
    children += [result_panel("Soldier", soldier), result_panel("Pet", pets), result_panel("Acce", acce)]
    for pool in ("Soldier", "Pet", "Acce"):
        children += [again_button(pool, 1, -260), again_button(pool, 11, -70)]
    # The back key closes the results together with the shop below them.
    children.append(button("Close", (140, -260), (170, 60), [{"type": "storeCall", "call": "SolPetPannleOff"},
                                                            {"type": "escapeRun"}],
                           [label("Text", (0, 2), (-24, -12), 24, "ok", BROWN, stretch=True)]))
    # What the archer says of a draw shows in the strip between the cards and the buttons, so that
    # it covers neither (over the cards it hid the first row while they turned over).
    children.append(obj("Bubble", [rect((-100, -190), (420, 66))], [
        obj("Image", [rect((0, 0), (0, 0), stretch=True), image("pictures/ui/banner.svg")], [
            label("Text", (0, 4), (-120, -30), 22, None, BROWN, stretch=True)])], active=False))
    # Over everything while the cards are being revealed: a tap anywhere shows them all at once.
    # It marks the results open while OK is hidden, so the back key finds them meanwhile too.
    children.append(obj("Skip", [rect((0, 0), (0, 0), stretch=True), image(None, [0, 0, 0, 0], ray=True),
                                 {"type": "Button"}, {"type": "pannelFlag", "layer": 0}], active=False))
    return obj("DrawResults", [rect((0, 0), (0, 0), stretch=True), image(None, [0, 0, 0, 0.6], ray=True)],
               children, active=False)


# The store window slides (storeMove) between a high place, below the wallet, that leaves the
# fight on the ground and the buttons under it in view, and a low one that leaves the castle's
# towers, the archer and the sky in view. Its edges sit at fixed distances above or below their
# anchors, the same in both places, so the window is as tall as the band between its anchors
# and 178.41 more, and the band's middle sets where the two places are.
STORE_SIZE = (1040, 290)
STORE_LEFT = 20  # from the screen's left edge; the play screen's buttons stand right of it
STORE_TOP = 240  # above the screen's middle, in the high place


def store_window_rect():
    width, height = 1280, 720
    band = STORE_SIZE[1] - 178.41
    middle = STORE_TOP - STORE_SIZE[1] / 2 - (62.495 + 240.905) / 2
    low, high = (height / 2 + middle - band / 2) / height, (height / 2 + middle + band / 2) / height
    return {"type": "RectTransform", "anchorMin": [STORE_LEFT / width, round(low, 6)],
            "anchorMax": [(STORE_LEFT + STORE_SIZE[0]) / width, round(high, 6)],
            "position": [0, 151.7], "size": [0, 178.41]}


def move_button(name, arrow, other, shown):
    return button(name, (270, 108), (90, 46), [{"type": "panelSwitch", "show": [f"./StorePanel/Window/{other}"],
                                                "hide": [f"./StorePanel/Window/{name}"]}],
                  [label("Text", (0, 2), (-24, -12), 26, None, BROWN, arrow, stretch=True)],
                  active=shown)


def store():
    # The window opens in its high place.
    window = obj("Window", [store_window_rect(), image("pictures/ui/panel.svg", ray=True),
                            {"type": "storeMove", "top": "./StorePanel/Window/Raise",
                             "bottom": "./StorePanel/Window/Lower"}], [
        tab("SummonTab", -380, "storetitle", "SummonPage", ["CostumePage"]),
        tab("CostumeTab", -180, "tabcostume", "CostumePage", ["SummonPage"]),
        move_button("Raise", "\u25b2", "Lower", False),
        move_button("Lower", "\u25bc", "Raise", True),
        button("Close", (420, 108), (150, 46), [{"type": "uiCall", "calls": ["ButtonSound", "PannelOFFFlag",
                                                                            "StoreOff"],
                                                 "hide": ["./StorePanel"]}, {"type": "escapeRun"}],
               [label("Text", (0, 2), (-24, -12), 26, "close", BROWN, stretch=True)]),
        summon_page(),
        costume_page(),
    ])
    panel = obj("StorePanel", [rect((0, 0), (0, 0), stretch=True), image(None, [0, 0, 0, 0.55], ray=True)],
                [window], active=False)
    # In the menu's grid in the top right corner (Upgrade ... Monster Codex), left of Dungeon.
    store_button = obj("StoreButton", [rect((-165, -234), (102, 40), anchor=(1, 1)),
                                       image("pictures/ui/button.svg", ray=True), {"type": "Button"},
                                       {"type": "uiCall", "calls": ["ButtonSound", "PannelONFlag", "StoreOn"],
                                        "show": ["./StorePanel", "./StorePanel/Window/SummonPage"],
                                        "hide": ["./StorePanel/Window/CostumePage"]}],
                       [label("Text", (0, 1), (-12, -8), 18, "storetitle", BROWN, stretch=True)])
    return {"parent": "Canvas", "name": "Store", "components": [rect((0, 0), (0, 0), stretch=True)],
            "children": [store_button, panel, draw_results(), detail_pages()]}


# ---------------------------------------------------------------- item detail pages
def detail_page(kind_name, picture, key, extra_children, comps):
    return obj(kind_name, [rect((0, 0), (0, 0), stretch=True)] + comps, [
        obj(kind_name, [rect((-180, 40), (200, 200)), image(picture, [0.4, 0.4, 0.4, 1], aspect=True)]),
        label("Name", (120, 150), (360, 44), 30, key, BROWN),
    ] + extra_children, active=False)


def detail_pages():
    base = "./DetailPanel"
    soldier_pages = []
    for k in range(SOLDIERS):
        n = f"soldier{k}"
        p = f"{base}/SoldierBack/{n}"
        soldier_pages.append(detail_page(n, f"pictures/items/{n}.svg", f"soldiername{k}", [
            label("Count", (40, 80), (120, 30), 24, value="0"),
            obj("Copies", [rect((180, 80), (200, 16)), image("pictures/ui/bar_back.svg"),
                           {"type": "Slider", "minValue": 0, "maxValue": 5, "value": 0, "interactable": False,
                            "fillRect": f"{p}/Copies/Fill"}],
                [obj("Fill", [rect((0, 0), (0, 0), stretch=True), image("pictures/ui/bar_fill.svg")])]),
            label("Info", (120, 40), (360, 26), 16, "mergeinfo", BROWN),
            obj("Mark", [rect((-180, 160), (100, 28)), image(None, GREEN),
                         {"type": "solEtext"}], [equip_mark_text(18)]),
            button("LevelUp", (40, -40), (150, 70), [{"type": "solUpgrade", "upNumber": p,
                                                      "levelText": f"{p}/LevelUp/Level",
                                                      "costText": f"{p}/LevelUp/Price/Text"}],
                   [label("Level", (0, 14), (130, 26), 20, value="Lv 1", color=BROWN),
                    obj("Price", [rect((0, -16), (120, 26))], [
                        obj("Icon", [rect((-46, 0), (22, 22)), image("pictures/ui/icon_gold.svg")]),
                        label("Text", (12, 0), (-30, 0), 16, color=WHITE, value="0", stretch=True)])]),
            button("Merge", (200, -40), (150, 70), [{"type": "storeCall", "call": "SolUpPlus",
                                                     "card": f"{p}/LevelUp"}],
                   [label("Text", (0, 2), (-24, -12), 22, "mergebutton", BROWN, stretch=True)]),
            button("Equip", (120, -130), (200, 60), [{"type": "equipSoldier", "name": n}],
                   [label("Text", (0, 2), (-24, -12), 22, "equipbutton", BROWN, stretch=True)]),
        ], [{"type": "soldierData", "sCount": f"{p}/Count", "solImage": f"{p}/{n}", "Slider": f"{p}/Copies"}]))
    pet_pages = []
    for sky, count, prefix, key in ((False, GROUND, "petg", "petgroundname"), (True, SKY, "pets", "petskyname")):
        for k in range(count):
            n = f"{prefix}{k}"
            p = f"{base}/PetBack/{n}"
            equip = {"type": "equipPet", ("sname" if sky else "gname"): n}
            pet_pages.append(detail_page(n, f"pictures/items/{n}.svg", f"{key}{k}", [
                label("Souls", (40, 80), (120, 30), 16, "souls", BROWN),
                label("Count", (160, 80), (120, 30), 24, value="0"),
                obj("Mark", [rect((-180, 160), (100, 28)), {"type": "petEtext", "equipText": f"{p}/Mark/Text"}],
                    [obj("Text", [rect((0, 0), (0, 0), stretch=True), text_comp(20, GREEN)])]),
                button("Equip", (120, -130), (200, 60), [equip],
                       [label("Text", (0, 2), (-24, -12), 22, "equipbutton", BROWN, stretch=True)]),
            ], [{"type": "petData", "_petType": "sky" if sky else "ground", "soulCount": f"{p}/Count",
                 "petImage": f"{p}/{n}"}]))
    acce_pages = []
    for k in range(ACCES):
        n = f"acce{k}"
        p = f"{base}/AcceBack/{n}"
        acce_pages.append(detail_page(n, f"pictures/items/{n}.svg", f"accename{k}", [
            label("Pieces", (40, 80), (120, 30), 16, "pieces", BROWN),
            label("Count", (160, 80), (120, 30), 24, value="0"),
            obj("Mark", [rect((-180, 160), (100, 28)), image(None, GREEN), {"type": "acceEtext"}],
                [equip_mark_text(18)]),
            button("Equip", (120, -130), (200, 60), [{"type": "equipAcce", "name": n}],
                   [label("Text", (0, 2), (-24, -12), 22, "equipbutton", BROWN, stretch=True)]),
        ], [{"type": "acceData", "pieceCount": f"{p}/Count", "acceimage": f"{p}/{n}"}]))
    return obj("DetailPanel", [rect((0, 0), (0, 0), stretch=True), image(None, [0, 0, 0, 0.55], ray=True)], [
        obj("Frame", [rect((-100, -58), (820, 480)), image("pictures/ui/panel.svg", ray=True)]),
        obj("SoldierBack", [rect((-100, -58), (800, 460))], soldier_pages, active=False),
        obj("PetBack", [rect((-100, -58), (800, 460))], pet_pages, active=False),
        obj("AcceBack", [rect((-100, -58), (800, 460))], acce_pages, active=False),
        button("Close", (220, 132), (140, 50), [{"type": "uiCall", "calls": ["ButtonSound", "PannelOFFFlag02"],
                                                 "hide": ["./DetailPanel", "./DetailPanel/SoldierBack",
                                                          "./DetailPanel/PetBack", "./DetailPanel/AcceBack"]},
                                                {"type": "escapeRun", "pannel02": True}],
               [label("Text", (0, 2), (-24, -12), 24, "close", BROWN, stretch=True)]),
    ], active=False)


# ---------------------------------------------------------------- the quest box
def quest():
    box = "./QuestBox"
    return {"parent": "Canvas", "name": "QuestButton", "components": [
        rect((96, -40), (150, 52), anchor=(0, 1)), image("pictures/ui/button.svg", ray=True),
        {"type": "Toggle", "isOn": False},
        {"type": "Achieve", "achieveList": "achievements.json", "aListNum": list(range(20)),
         "questBox": box, "desAText": f"{box}/Description", "AchieveNum": f"{box}/Progress",
         "rewardNum": f"{box}/Reward/Text", "rewardEffect": f"{box}/Claim/Ready",
         "jamAni": f"{box}/JewelFly", "claimButton": f"{box}/Claim", "closeButton": f"{box}/Close"},
        {"type": "storeNotice"}], "children": [
        label("Text", (0, 2), (-24, -12), 26, "questtitle", BROWN, stretch=True),
        obj("QuestBox", [rect((180, -110), (350, 150)), image("pictures/ui/panel.svg", ray=True),
                         {"type": "pannelFlag", "layer": 0}], [
            label("Description", (-50, 36), (226, 40), 20, None, BROWN, align="middleLeft"),
            label("Progress", (-50, -2), (226, 28), 22, None, INK, align="middleLeft"),
            obj("Reward", [rect((-50, -38), (226, 28))], [
                obj("Icon", [rect((-101, 0), (24, 24)), image("pictures/ui/icon_jewel.svg")]),
                label("Text", (-20, 0), (130, 28), 22, None, [0.75, 0.2, 0.3, 1], align="middleLeft")]),
            button("Claim", (112, -14), (100, 90), [], [
                obj("Ready", [rect((0, 0), (140, 140)), image("pictures/store/deco_glow.svg",
                                                              [1, 0.9, 0.3, 1])], active=False),
                label("Text", (0, 0), (-8, -16), 22, "claim", BROWN, stretch=True)],
                sprite="pictures/ui/button.svg"),
            button("Close", (146, 44), (36, 36), [{"type": "escapeRun"}],
                   [label("Text", (0, 1), (0, 0), 20, None, BROWN, "X", stretch=True)]),
            obj("JewelFly", [rect((112, -14), (44, 44)), image("pictures/ui/icon_jewel.svg"),
                             {"type": "Animator", "controller": "anim/jewel_fly_controller.json"},
                             {"type": "jamAniOff"}], active=False),
        ], active=False),
    ]}


# ---------------------------------------------------------------- edits of the existing scene
# The two large scene files write their near-identical cards and pages as repeats (see
# scene_repeat.py), which keeps them short to read, to review and for the game to load.
REPEATED = ('store.json', 'items.json')


def load(name):
    with open(os.path.join(SCENES, name)) as f:
        return expand(json.load(f))


def save(name, doc):
    with open(os.path.join(SCENES, name), 'w') as f:
        f.write(dump(doc) if name in REPEATED else text(doc))


def child(o, name):
    for c in o.get('children', []):
        if c['name'] == name:
            return c
    return None


def comp(o, type_):
    for c in o['components']:
        if c['type'] == type_:
            return c
    return None


def set_child(o, new):
    kids = o.setdefault('children', [])
    for i, c in enumerate(kids):
        if c['name'] == new['name']:
            kids[i] = new
            return
    kids.append(new)


# An accessory's castle-health bonus at level 0, in percent, by tier (kinds 0-6, 7-13, 14-20),
# stepping as the pets' strengths do; every level adds ACCE_STEP to it.
ACCE_BASE = (5, 10, 20)
ACCE_STEP = 0.1


def set_acce_strengths(page):
    for card in page['children']:
        stat = comp(card, 'acceDamage')
        kind = int(comp(card, 'acceData')['acceimage'].rsplit('/', 1)[1][4:])
        stat['basicDamage'] = ACCE_BASE[0 if kind < 7 else 1 if kind < 14 else 2]
        stat['upDamage'] = ACCE_STEP


def dress_cards():
    doc = load('items.json')
    panel = child(doc, 'ItemsPanel')
    pages = {'SoldierPage': ('soldier', 'soldierData', 'SoldierBackOnOff'),
             'PetPage': (None, 'petData', 'PetBackOnOff'),
             'AccePage': ('acce', 'acceData', 'AcceBackOnOff')}
    for page_name, (prefix, data_type, back) in pages.items():
        page = child(panel, page_name)
        for card in page['children']:
            data = comp(card, data_type)
            picture_path = data.get('solImage') or data.get('petImage') or data.get('acceimage')
            item = picture_path.rsplit('/', 1)[1]
            # The picture row: the page's "?" on the left, the picture, the equip button on the right,
            # each clear of the others (the equip word is widest in Spanish, "Equipar").
            pic = child(card, item)
            pic['components'][0]['position'] = [-21, 20]
            pic['components'][0]['size'] = [30, 38]
            img = comp(pic, 'Image')
            img['sprite'] = f'pictures/items/{item}.svg'
            img['preserveAspect'] = True
            img['color'] = [0.4, 0.4, 0.4, 1]
            name = child(card, 'Name')
            # A long name takes two lines above the picture.
            name['components'][0]['position'] = [0, 56]
            name['components'][0]['size'] = [126, 42]
            comp(name, 'Text')['maxSize'] = 15
            comp(name, 'Text')['fontSize'] = 15
            base = f'./ItemsPanel/{page_name}/{card["name"]}'
            # The level moves left to leave room for the equip mark beside it.
            level = child(card, 'Level')
            level['components'][0]['position'] = [-22, -4]
            level['components'][0]['size'] = [70, 22]
            if page_name == 'SoldierPage':
                equip = {"type": "equipSoldier", "equipTex": f"{base}/EquipMark"}
                set_child(card, obj("EquipMark", [rect((32, -4), (60, 20)), image(None, GREEN)],
                                    [equip_mark_text(14)],
                                    active=False))
            elif data_type == 'petData':
                sky = data.get('_petType') == 'sky'
                equip = {"type": "equipPet"}
                set_child(pic, obj("Mark", [rect((32, -24), (60, 20)), {"type": "petEtext",
                                                                       "equipText": f"{base}/{item}/Mark/Text"}],
                                   [obj("Text", [rect((0, 0), (0, 0), stretch=True),
                                                 text_comp(14, [0.05, 0.42, 0.1, 1], bold=False)])]))
            else:
                equip = {"type": "equipAcce"}
                set_child(pic, obj("Mark", [rect((32, -24), (60, 20)), image(None, GREEN), {"type": "acceEtext"}],
                                   [equip_mark_text(14)]))
            set_child(card, button("Equip", (28, 20), (66, 28), [equip],
                                   [label("Text", (0, 1), (-2, -4), 14, "equipbutton", BROWN, bold=False,
                                          stretch=True)]))
            set_child(card, button("Info", (-49, 20), (24, 24),
                                   [{"type": "storeCall", "call": back, "target": item}],
                                   [label("Text", (0, 1), (0, 0), 16, None, BROWN, "?", stretch=True)]))
            data['equip'] = f'{base}/Equip'
            # The level-up arrow stands on the price plate's right end, off the name above.
            for arrow in card['children']:
                if arrow['name'].startswith('UpArrow'):
                    arrow['components'][0].update({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                   "position": [46, -58], "size": [18, 24]})
            readable(card)
    set_acce_strengths(child(panel, 'AccePage'))
    save('items.json', doc)


def dress_heroes():
    doc = load('heroes.json')
    parts = {'varlan': (0, 'knight', ['body', 'body/head', 'body/shield']),
             'thomas': (1, 'archer', ['body', 'body/head', 'body/bow'])}
    for hero_name, (char, folder, paths) in parts.items():
        hero = child(doc, hero_name)
        for path in paths:
            part = hero
            for step in path.split('/'):
                part = child(part, step)
            if part is None:
                raise SystemExit(f'heroes.json: {hero_name} has no part {path}')
            file = path.rsplit('/', 1)[-1]
            sprites = [f'pictures/heroes/{folder}/{file}.svg'] + \
                      [f'pictures/heroes/{folder}/costume{n}/{file}.svg' for n in range(1, 6)]
            part['components'] = [c for c in part['components'] if c['type'] != 'varlanChange']
            part['components'].append({"type": "varlanChange", "charType": char, "Sprite": sprites})
    save('heroes.json', doc)


# The play screen's controller (uiManger, in the hand-laid economy.json) holds references to the
# shop's panels. This generator owns those settings of it: the ones in STORE_REFS, and the
# STORE_PANELS in its "panels" list, which follow the play screen's own panels (up to
# PANELS_BEFORE_STORE) and come before the overlay's; the hand-laid panels keep their order.
# The component must have "panels".
# They are set on the parsed component and the component is written back in the file's own
# one-line form in its place, so that every run gives the same file and nothing else in it moves.
CONTROLLER = 'uiManger'
STORE_PANELS = ["Canvas/Store/StorePanel", "Canvas/Store/DrawResults", "Canvas/Store/DetailPanel",
                "Canvas/QuestButton/QuestBox"]
PANELS_BEFORE_STORE = "./RelicPanel"
STORE_REFS = {
    "soldierSpannel": "Canvas/Store/DrawResults/SoldierResult",
    "petStorePannel": "Canvas/Store/DrawResults/PetResult",
    "acceSpannel": "Canvas/Store/DrawResults/AcceResult",
    "solPetSpawnPannel": "Canvas/Store/DrawResults",
    "drawText": "Canvas/Store/DrawResults/Bubble",
    "soldierDatas": "Canvas/ItemsButton/ItemsPanel/SoldierPage",
    "petGroundData": "Canvas/ItemsButton/ItemsPanel/PetPage",
    "petSkyData": "Canvas/ItemsButton/ItemsPanel/PetPage",
    "acceDatas": "Canvas/ItemsButton/ItemsPanel/AccePage",
    "soldierBack": "Canvas/Store/DetailPanel/SoldierBack",
    "petPannel": "Canvas/Store/DetailPanel/PetBack",
    "acceBack": "Canvas/Store/DetailPanel/AcceBack",
    "achieve": "Canvas/QuestButton",
}


def controller_span(text, name):
    """Where the controller component stands in the text of economy.json, and its settings."""
    head = '{"type": "%s"' % CONTROLLER
    at = text.find(head)
    if at < 0 or text.find(head, at + 1) >= 0:
        raise SystemExit(f'{name}: expected one component starting {head}')
    settings, end = json.JSONDecoder().raw_decode(text, at)
    return at, end, settings


def wire_controller():
    name = 'economy.json'
    path = os.path.join(SCENES, name)
    with open(path) as f:
        text_in = f.read()
    start, end, settings = controller_span(text_in, name)
    if json.dumps(settings, ensure_ascii=False) != text_in[start:end]:
        raise SystemExit(f'{name}: the {CONTROLLER} component must stay on one line, written as '
                         'json.dumps writes it, for this generator to rewrite it in place')
    panels = [p for p in settings.get('panels', []) if p not in STORE_PANELS]
    if PANELS_BEFORE_STORE not in panels:
        raise SystemExit(f'{name}: the {CONTROLLER} panels have no "{PANELS_BEFORE_STORE}"')
    at = panels.index(PANELS_BEFORE_STORE) + 1
    settings['panels'] = panels[:at] + STORE_PANELS + panels[at:]
    # The references follow the panel list.
    wired = {}
    for key, value in settings.items():
        if key not in STORE_REFS:
            wired[key] = value
        if key == 'panels':
            wired.update(STORE_REFS)
    text_out = text_in[:start] + json.dumps(wired, ensure_ascii=False) + text_in[end:]
    if text_out != text_in:
        with open(path, 'w') as f:
            f.write(text_out)
    scene = load('varlan.json')
    for f in ("scenes/store.json", "scenes/quest.json"):
        if f not in scene['objects']:
            scene['objects'].append(f)
    save('varlan.json', scene)


def main():
    save('store.json', readable(store()))
    save('quest.json', readable(quest()))
    dress_cards()
    dress_heroes()
    wire_controller()


if __name__ == '__main__':
    main()
