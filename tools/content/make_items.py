#!/usr/bin/env python3
"""Writes the item pictures: a card picture for each soldier, ground pet, sky pet and
accessory, the card frames and decorations of the three grades, and the six costumes of the
knight and the archer as recoloured and decorated variants of their cut-out parts.

Run from the repository root: tools/content/make_items.py
"""
import math
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
PICTURES = os.path.join(ROOT, 'content', 'pictures')
INK = '#2b1b2e'
SW = 3.5


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>')


def write(rel, text):
    path = os.path.join(PICTURES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


def stroke(w=SW):
    return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def shade(hexc, f):
    c = hexc.lstrip('#')
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, g, b = (int(v * f) for v in (r, g, b))
    else:
        r, g, b = (int(v + (255 - v) * (f - 1)) for v in (r, g, b))
    return '#%02x%02x%02x' % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


def star(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append(f'{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}')
    return ' '.join(pts)


# ---- Soldiers: seven classes, three tiers ----
SOLDIER_CLASSES = [
    # robe, accent, weapon
    ('#d2452b', '#ffb347', 'fire'),
    ('#3b7fd6', '#bfe8ff', 'frost'),
    ('#6a4fc9', '#ffe45c', 'storm'),
    ('#4c9a3a', '#b6f060', 'venom'),
    ('#8a6a3a', '#e8d7a0', 'bow'),
    ('#5a5f6b', '#ff8a3d', 'bomb'),
    ('#2e2e3a', '#e04848', 'ninja'),
]
TIER_TRIM = ['#c9a46a', '#dfe6ee', '#ffd23f']


def soldier(kind):
    robe, accent, weapon = SOLDIER_CLASSES[kind % 7]
    tier = kind // 7
    trim = TIER_TRIM[tier]
    p = []
    p.append('<ellipse cx="60" cy="112" rx="30" ry="6" fill="#000000" opacity="0.18"/>')
    # cape for the higher tiers, behind everything
    if tier >= 1:
        p.append(f'<path d="M 42,52 C 30,70 28,95 34,108 L 86,108 C 92,95 90,70 78,52 Z" '
                 f'fill="{shade(robe, 0.6)}" {stroke()}/>')
    # legs
    p.append(f'<rect x="47" y="88" width="11" height="22" rx="4" fill="{shade(robe, 0.5)}" {stroke()}/>')
    p.append(f'<rect x="62" y="88" width="11" height="22" rx="4" fill="{shade(robe, 0.5)}" {stroke()}/>')
    # robe
    p.append(f'<path d="M 44,52 C 38,70 38,86 40,96 L 80,96 C 82,86 82,70 76,52 Z" fill="{robe}" {stroke()}/>')
    p.append(f'<path d="M 48,56 C 44,70 44,84 45,92 L 58,92 L 58,56 Z" fill="{shade(robe, 1.25)}" opacity="0.6"/>')
    p.append(f'<path d="M 41,80 L 79,80" fill="none" stroke="{trim}" stroke-width="4"/>')
    p.append(f'<path d="M 60,54 L 60,96" fill="none" stroke="{trim}" stroke-width="2.5"/>')
    # head
    p.append(f'<circle cx="60" cy="40" r="15" fill="#ffd3a8" {stroke()}/>')
    p.append(f'<circle cx="66" cy="40" r="2.2" fill="{INK}"/>')
    p.append(f'<circle cx="56" cy="40" r="2.2" fill="{INK}"/>')
    if weapon == 'ninja':
        p.append(f'<path d="M 45,42 L 75,42 L 75,50 C 70,56 50,56 45,50 Z" fill="{robe}" {stroke(2.5)}/>')
        p.append(f'<path d="M 45,34 C 46,20 74,20 75,34 Z" fill="{robe}" {stroke()}/>')
        p.append(f'<path d="M 46,32 L 76,32" stroke="{accent}" stroke-width="4"/>')
        p.append(f'<path d="M 46,32 C 38,30 34,36 30,40" fill="none" stroke="{accent}" stroke-width="3.5"/>')
    elif weapon in ('bow', 'venom'):
        p.append(f'<path d="M 44,40 C 42,18 78,18 76,40 C 70,30 50,30 44,40 Z" fill="{robe}" {stroke()}/>')
        if tier >= 1:
            p.append(f'<path d="M 70,26 C 82,14 90,18 94,12" fill="none" stroke="{accent}" stroke-width="4"/>')
    elif weapon == 'bomb':
        p.append(f'<path d="M 44,38 C 44,20 76,20 76,38 L 80,38 L 40,38 Z" fill="{shade(robe, 1.3)}" {stroke()}/>')
        p.append(f'<rect x="50" y="30" width="20" height="7" rx="3" fill="#7fd0ff" {stroke(2)}/>')
    else:
        hat = shade(robe, 0.8)
        tip = 8 - tier * 4
        p.append(f'<path d="M 40,36 L 80,36 L 66,{tip} C 64,{tip} 60,{tip + 4} 58,{tip + 8} Z" fill="{hat}" {stroke()}/>')
        p.append(f'<path d="M 38,36 L 82,36" stroke="{trim}" stroke-width="5"/>')
    # weapon
    if weapon in ('fire', 'frost', 'storm'):
        p.append(f'<path d="M 88,36 L 84,104" stroke="#7a4a24" stroke-width="6" {stroke(0)}/>')
        p.append(f'<path d="M 88,36 L 84,104" fill="none" stroke="{INK}" stroke-width="1.5" opacity="0.5"/>')
        r = 8 + tier * 2
        p.append(f'<circle cx="88" cy="30" r="{r}" fill="{accent}" {stroke()}/>')
        p.append(f'<circle cx="85" cy="27" r="{r / 3:.1f}" fill="#ffffff" opacity="0.7"/>')
        if tier == 2:
            p.append(f'<polygon points="{star(88, 30, r + 9, r + 2, 8)}" fill="{accent}" opacity="0.45"/>')
    elif weapon in ('bow', 'venom'):
        p.append(f'<path d="M 84,30 C 104,46 104,84 84,100" fill="none" stroke="{INK}" stroke-width="7"/>')
        p.append(f'<path d="M 84,30 C 104,46 104,84 84,100" fill="none" stroke="{trim if tier else "#a8723f"}" stroke-width="4"/>')
        p.append('<line x1="84" y1="30" x2="84" y2="100" stroke="#f3ecd6" stroke-width="1.5"/>')
        tipc = accent if weapon == 'venom' else '#9aa4b0'
        p.append(f'<path d="M 70,65 L 100,65" stroke="{INK}" stroke-width="3"/>')
        p.append(f'<polygon points="100,60 108,65 100,70" fill="{tipc}" {stroke(2)}/>')
    elif weapon == 'bomb':
        r = 11 + tier * 2
        p.append(f'<circle cx="90" cy="78" r="{r}" fill="#3a3a46" {stroke()}/>')
        p.append(f'<path d="M 92,{78 - r} C 96,{70 - r} 102,{72 - r} 104,{66 - r}" fill="none" stroke="#c9a46a" stroke-width="3"/>')
        p.append(f'<polygon points="{star(105, 64 - r, 7, 3)}" fill="{accent}"/>')
        p.append(f'<circle cx="86" cy="{74}" r="3" fill="#ffffff" opacity="0.5"/>')
    else:
        p.append(f'<polygon points="{star(90, 74, 14 + tier * 2, 5, 4, -45)}" fill="#c9d2dc" {stroke(2.5)}/>')
        p.append(f'<circle cx="90" cy="74" r="3" fill="{accent}"/>')
    # tier badge
    if tier == 2:
        p.append(f'<polygon points="{star(22, 20, 12, 5)}" fill="#ffd23f" {stroke(2)}/>')
    elif tier == 1:
        p.append(f'<polygon points="22,10 30,20 22,30 14,20" fill="#7fc8ff" {stroke(2)}/>')
    return svg(120, 120, ''.join(p))


# ---- Ground pets: pugs, cats, shepherds and foxes ----
GROUND = [
    ('pug', '#d9b07a', None), ('cat', '#f0a04b', None), ('shepherd', '#b07a45', None),
    ('fox', '#f08a3c', None), ('cat', '#3a3440', None), ('pug', '#c79a60', 'helm'),
    ('cat', '#ffffff', 'bell'), ('shepherd', '#8a5a30', 'collar'), ('fox', '#d8432e', 'scarf'),
    ('cat', '#ffcf4a', 'crown'), ('shepherd', '#6b4a2e', 'armor'), ('fox', '#fff0d8', 'tails'),
]


def ground_pet(kind):
    species, fur, extra = GROUND[kind]
    dark = shade(fur, 0.65)
    light = shade(fur, 1.35)
    p = ['<ellipse cx="60" cy="108" rx="34" ry="6" fill="#000000" opacity="0.18"/>']
    # tail
    if species == 'fox':
        tails = 3 if extra == 'tails' else 1
        for t in range(tails):
            a = -30 + t * 25
            p.append(f'<path d="M 30,80 C {10 + a / 3:.0f},{70 + a:.0f} {8 + a / 4:.0f},{44 + a:.0f} 22,{40 + a / 2:.0f} '
                     f'C 26,56 30,66 38,74 Z" fill="{fur}" {stroke()}/>')
            p.append(f'<circle cx="{21 + a / 10:.0f}" cy="{44 + a / 2:.0f}" r="5" fill="#ffffff"/>')
    elif species == 'cat':
        p.append(f'<path d="M 30,84 C 14,80 12,56 22,50" fill="none" stroke="{INK}" stroke-width="10"/>')
        p.append(f'<path d="M 30,84 C 14,80 12,56 22,50" fill="none" stroke="{fur}" stroke-width="5"/>')
    else:
        p.append(f'<path d="M 30,78 C 20,74 18,64 22,58 C 26,66 30,70 36,72 Z" fill="{dark}" {stroke()}/>')
    # legs and body
    for x in (38, 50, 70, 82):
        p.append(f'<rect x="{x - 5}" y="86" width="10" height="20" rx="4" fill="{dark}" {stroke(3)}/>')
    p.append(f'<ellipse cx="60" cy="80" rx="30" ry="17" fill="{fur}" {stroke()}/>')
    p.append(f'<ellipse cx="64" cy="86" rx="16" ry="8" fill="{light}" opacity="0.8"/>')
    if extra == 'armor':
        p.append(f'<path d="M 40,70 C 50,62 70,62 80,70 L 80,82 L 40,82 Z" fill="#9aa4b0" {stroke(3)}/>')
    # head
    hx, hy = 84, 56
    if species in ('cat', 'fox', 'shepherd'):
        ear = fur if species != 'shepherd' else dark
        p.append(f'<polygon points="{hx - 16},{hy - 6} {hx - 12},{hy - 28} {hx - 2},{hy - 14}" fill="{ear}" {stroke()}/>')
        p.append(f'<polygon points="{hx + 16},{hy - 6} {hx + 12},{hy - 28} {hx + 2},{hy - 14}" fill="{ear}" {stroke()}/>')
    else:
        p.append(f'<ellipse cx="{hx - 14}" cy="{hy - 10}" rx="7" ry="10" fill="{dark}" {stroke()}/>')
        p.append(f'<ellipse cx="{hx + 14}" cy="{hy - 10}" rx="7" ry="10" fill="{dark}" {stroke()}/>')
    p.append(f'<circle cx="{hx}" cy="{hy}" r="18" fill="{fur}" {stroke()}/>')
    if species == 'pug':
        p.append(f'<ellipse cx="{hx + 2}" cy="{hy + 7}" rx="11" ry="8" fill="{shade(fur, 0.45)}" {stroke(2.5)}/>')
    elif species in ('fox', 'shepherd'):
        p.append(f'<path d="M {hx},{hy + 2} L {hx + 24},{hy + 8} L {hx + 2},{hy + 14} Z" fill="{light}" {stroke(2.5)}/>')
        p.append(f'<circle cx="{hx + 23}" cy="{hy + 8}" r="3" fill="{INK}"/>')
    else:
        p.append(f'<ellipse cx="{hx + 3}" cy="{hy + 8}" rx="7" ry="5" fill="{light}"/>')
        p.append(f'<path d="M {hx + 10},{hy + 6} L {hx + 26},{hy + 3} M {hx + 10},{hy + 9} L {hx + 26},{hy + 11}" stroke="{INK}" stroke-width="1.5"/>')
    eye = '#ffffff' if fur == '#3a3440' else INK
    p.append(f'<circle cx="{hx - 6}" cy="{hy - 3}" r="3" fill="{eye}"/>')
    p.append(f'<circle cx="{hx + 8}" cy="{hy - 3}" r="3" fill="{eye}"/>')
    # extras of the better kinds
    if extra == 'helm':
        p.append(f'<path d="M {hx - 17},{hy - 8} C {hx - 16},{hy - 30} {hx + 16},{hy - 30} {hx + 17},{hy - 8} Z" fill="#9aa4b0" {stroke()}/>')
        p.append(f'<path d="M {hx},{hy - 24} C {hx - 6},{hy - 36} {hx - 14},{hy - 36} {hx - 18},{hy - 32}" fill="none" stroke="#e0383e" stroke-width="5"/>')
    if extra in ('bell', 'collar', 'scarf'):
        col = {'bell': '#e0383e', 'collar': '#3d7ee6', 'scarf': '#ffd23f'}[extra]
        p.append(f'<path d="M {hx - 16},{hy + 14} C {hx - 6},{hy + 20} {hx + 6},{hy + 20} {hx + 14},{hy + 14}" fill="none" stroke="{col}" stroke-width="6"/>')
        if extra == 'bell':
            p.append(f'<circle cx="{hx - 2}" cy="{hy + 22}" r="5" fill="#ffd23f" {stroke(2)}/>')
        if extra == 'scarf':
            p.append(f'<path d="M {hx - 12},{hy + 16} L {hx - 22},{hy + 30} L {hx - 8},{hy + 28} Z" fill="{col}" {stroke(2)}/>')
    if extra == 'crown':
        p.append(f'<polygon points="{hx - 12},{hy - 14} {hx - 12},{hy - 30} {hx - 5},{hy - 22} {hx},{hy - 32} {hx + 5},{hy - 22} {hx + 12},{hy - 30} {hx + 12},{hy - 14}" fill="#ffd23f" {stroke(2.5)}/>')
    if extra == 'tails':
        p.append(f'<polygon points="{star(hx, hy - 26, 7, 3)}" fill="#7fd0ff" {stroke(1.5)}/>')
    return svg(120, 120, ''.join(p))


# ---- Sky pets: parrots, eagles and dragons ----
SKY = [
    ('parrot', '#4fb44f', '#ffd23f'), ('eagle', '#8a5a30', '#f3ecd6'), ('parrot', '#3d7ee6', '#ffd23f'),
    ('parrot', '#e0383e', '#3d7ee6'), ('eagle', '#6b4a2e', '#ffffff'), ('eagle', '#5a6b8a', '#ffe45c'),
    ('dragon', '#e0383e', '#ffb347'), ('dragon', '#7fc8ff', '#ffffff'), ('dragon', '#6ab04c', '#c77dff'),
]


def sky_pet(kind):
    species, body, accent = SKY[kind]
    dark = shade(body, 0.65)
    p = ['<ellipse cx="60" cy="112" rx="22" ry="4" fill="#000000" opacity="0.14"/>']
    if species == 'dragon':
        wing = f'M 56,58 L 20,20 L 28,44 L 12,42 L 26,60 L 14,66 L 44,72 Z'
        p.append(f'<path d="{wing}" fill="{dark}" {stroke()}/>')
        p.append(f'<path d="M 40,82 C 24,96 20,104 30,108 C 26,100 34,94 46,90 Z" fill="{body}" {stroke()}/>')
    else:
        p.append(f'<path d="M 56,56 C 34,30 16,34 10,42 C 22,44 24,52 18,58 C 30,58 32,66 28,72 C 40,72 48,70 58,66 Z" fill="{dark}" {stroke()}/>')
        tail = accent if species == 'parrot' else dark
        p.append(f'<path d="M 50,84 L 36,110 L 48,104 L 52,112 L 60,88 Z" fill="{tail}" {stroke()}/>')
    p.append(f'<ellipse cx="62" cy="74" rx="20" ry="24" fill="{body}" {stroke()}/>')
    p.append(f'<ellipse cx="68" cy="80" rx="11" ry="15" fill="{accent}" opacity="0.75"/>')
    # head
    p.append(f'<circle cx="72" cy="44" r="16" fill="{body}" {stroke()}/>')
    if species == 'parrot':
        p.append(f'<path d="M 84,40 C 98,40 98,56 88,58 C 90,52 88,48 84,48 Z" fill="#f3ecd6" {stroke(2.5)}/>')
        p.append(f'<path d="M 66,30 C 62,18 70,14 74,22 C 76,14 84,16 80,30" fill="{accent}" {stroke(2.5)}/>')
    elif species == 'eagle':
        p.append(f'<path d="M 60,36 C 66,28 80,28 86,36 L 86,46 L 60,44 Z" fill="{accent}"/>')
        p.append(f'<path d="M 84,42 L 100,46 L 88,54 Z" fill="#ffcf4a" {stroke(2.5)}/>')
        if kind == 5:
            p.append(f'<path d="M 38,20 L 46,34 L 40,34 L 48,48" fill="none" stroke="#ffe45c" stroke-width="4"/>')
    else:
        p.append(f'<path d="M 84,42 C 96,42 100,50 96,56 L 82,54 Z" fill="{body}" {stroke(2.5)}/>')
        p.append(f'<polygon points="64,32 60,14 70,28" fill="{accent}" {stroke(2)}/>')
        p.append(f'<polygon points="74,30 76,12 82,28" fill="{accent}" {stroke(2)}/>')
        breath = {6: '#ffb347', 7: '#bfe8ff', 8: '#c77dff'}[kind]
        p.append(f'<path d="M 98,52 C 106,48 112,54 116,50 C 112,60 106,60 98,58 Z" fill="{breath}" opacity="0.9"/>')
    p.append(f'<circle cx="76" cy="42" r="3.2" fill="{INK}"/>')
    p.append(f'<circle cx="77" cy="41" r="1" fill="#ffffff"/>')
    p.append(f'<path d="M 56,98 L 54,106 M 68,98 L 70,106" stroke="#ffcf4a" stroke-width="3.5"/>')
    return svg(120, 120, ''.join(p))


# ---- Accessories: seven kinds, three materials ----
ACCE_METAL = [['#c7743a', '#8a5e38', '#efe6d0', '#8a8f99', '#a8723f', '#bfe8ff', '#8f8f8f'],
              ['#dfe6ee', '#4fb44f', '#f7f2ea', '#3d7ee6', '#9b7bd8', '#d8e6ff', '#7aa0c8'],
              ['#ffd23f', '#e0383e', '#ffd23f', '#e0383e', '#ff8a3d', '#ffe45c', '#ffd23f']]
ACCE_GEM = ['#e0383e', '#3d7ee6', '#4fb44f']


def accessory(kind):
    shape = kind % 7
    tier = kind // 7
    metal = ACCE_METAL[tier][shape]
    gem = ACCE_GEM[(kind + tier) % 3] if tier < 2 else ['#e0383e', '#c77dff', '#7fd0ff'][shape % 3]
    p = []
    if tier == 2:
        p.append(f'<polygon points="{star(60, 60, 54, 40, 12)}" fill="#fff3b0" opacity="0.55"/>')
    if shape == 0:  # ring
        p.append(f'<ellipse cx="60" cy="70" rx="30" ry="26" fill="none" stroke="{INK}" stroke-width="16"/>')
        p.append(f'<ellipse cx="60" cy="70" rx="30" ry="26" fill="none" stroke="{metal}" stroke-width="9"/>')
        p.append(f'<polygon points="60,24 76,38 60,52 44,38" fill="{gem}" {stroke()}/>')
        p.append('<polygon points="60,28 68,38 60,38" fill="#ffffff" opacity="0.6"/>')
    elif shape == 1:  # bracelet
        p.append(f'<ellipse cx="60" cy="62" rx="38" ry="22" fill="none" stroke="{INK}" stroke-width="20"/>')
        p.append(f'<ellipse cx="60" cy="62" rx="38" ry="22" fill="none" stroke="{metal}" stroke-width="13"/>')
        for i in range(5):
            a = math.radians(20 + i * 35)
            p.append(f'<circle cx="{60 + 38 * math.cos(a):.1f}" cy="{62 + 22 * math.sin(a):.1f}" r="5" fill="{gem}" {stroke(2)}/>')
    elif shape == 2:  # necklace
        p.append(f'<path d="M 20,20 C 24,70 96,70 100,20" fill="none" stroke="{INK}" stroke-width="8"/>')
        p.append(f'<path d="M 20,20 C 24,70 96,70 100,20" fill="none" stroke="{metal}" stroke-width="4"/>')
        for i in range(7):
            t = i / 6
            x = (1 - t) ** 3 * 20 + 3 * (1 - t) ** 2 * t * 24 + 3 * (1 - t) * t * t * 96 + t ** 3 * 100
            y = (1 - t) ** 3 * 20 + 3 * (1 - t) ** 2 * t * 70 + 3 * (1 - t) * t * t * 70 + t ** 3 * 20
            p.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5" fill="{metal}" {stroke(2)}/>')
        p.append(f'<path d="M 60,66 L 74,84 L 60,104 L 46,84 Z" fill="{gem}" {stroke()}/>')
    elif shape == 3:  # earring
        p.append(f'<circle cx="60" cy="26" r="10" fill="none" stroke="{INK}" stroke-width="8"/>')
        p.append(f'<circle cx="60" cy="26" r="10" fill="none" stroke="{metal}" stroke-width="4"/>')
        p.append(f'<path d="M 60,36 L 60,54" stroke="{metal}" stroke-width="4"/>')
        p.append(f'<path d="M 60,52 C 80,64 78,96 60,104 C 42,96 40,64 60,52 Z" fill="{gem}" {stroke()}/>')
        p.append('<ellipse cx="54" cy="74" rx="4" ry="8" fill="#ffffff" opacity="0.5"/>')
    elif shape == 4:  # charm
        p.append(f'<path d="M 60,12 L 60,30" stroke="{INK}" stroke-width="4"/>')
        p.append(f'<path d="M 36,40 L 84,40 L 96,92 L 24,92 Z" fill="{metal}" {stroke()}/>')
        p.append(f'<polygon points="{star(60, 66, 16, 7)}" fill="{gem}" {stroke(2)}/>')
    elif shape == 5:  # pendant
        p.append(f'<path d="M 34,14 L 60,40 L 86,14" fill="none" stroke="{INK}" stroke-width="4"/>')
        p.append(f'<circle cx="60" cy="72" r="32" fill="{metal}" {stroke()}/>')
        p.append(f'<path d="M 70,50 C 50,54 46,90 70,94 C 44,100 34,56 70,50 Z" fill="{gem}" {stroke(2)}/>')
    else:  # amulet
        p.append(f'<path d="M 30,12 L 60,36 L 90,12" fill="none" stroke="{INK}" stroke-width="4"/>')
        p.append(f'<polygon points="60,32 92,56 80,100 40,100 28,56" fill="{metal}" {stroke()}/>')
        p.append(f'<circle cx="60" cy="66" r="14" fill="{gem}" {stroke(2.5)}/>')
        p.append('<circle cx="55" cy="61" r="4" fill="#ffffff" opacity="0.6"/>')
        if tier == 2:
            p.append(f'<polygon points="44,34 48,22 54,30 60,18 66,30 72,22 76,34" fill="#ffd23f" {stroke(2)}/>')
    return svg(120, 120, ''.join(p))


# ---- Grade frames and decorations ----
def frame(fill, edge, inner):
    return svg(200, 240, f'<rect x="4" y="4" width="192" height="232" rx="22" fill="{edge}" {stroke(4)}/>'
                         f'<rect x="14" y="14" width="172" height="212" rx="16" fill="{fill}"/>'
                         f'<rect x="22" y="22" width="156" height="196" rx="12" fill="none" stroke="{inner}" stroke-width="3"/>')


def decorations():
    write('store/deco_glow.svg', svg(200, 200, ''.join(
        f'<polygon points="100,100 {100 + 100 * math.cos(math.radians(a - 8)):.1f},{100 + 100 * math.sin(math.radians(a - 8)):.1f} '
        f'{100 + 100 * math.cos(math.radians(a + 8)):.1f},{100 + 100 * math.sin(math.radians(a + 8)):.1f}" fill="#ffffff" opacity="0.55"/>'
        for a in range(0, 360, 30))))
    write('store/deco_rare.svg', svg(60, 60, f'<polygon points="30,4 54,30 30,56 6,30" fill="#7fc8ff" {stroke(3)}/>'
                                            '<polygon points="30,12 42,30 30,30" fill="#ffffff" opacity="0.6"/>'))
    write('store/deco_crown.svg', svg(80, 56, f'<polygon points="6,50 6,14 22,30 40,6 58,30 74,14 74,50" fill="#ffd23f" {stroke(3)}/>'
                                             f'<circle cx="40" cy="36" r="6" fill="#e0383e" {stroke(2)}/>'))
    write('store/deco_sparkle.svg', svg(60, 60, f'<polygon points="{star(30, 30, 28, 7, 4)}" fill="#fff3b0" {stroke(2)}/>'))


# ---- Costumes: recoloured and decorated cut-out parts ----
KNIGHT = [
    # armour light, armour dark, tabard light, tabard dark, plume, trim
    None,
    ('#eef2f6', '#a9b4c0', '#6b7a8c', '#4a5666', '#3d7ee6', '#dfe6ee'),   # steel
    ('#f0c9b0', '#b07a60', '#e0383e', '#9a2228', '#ffffff', '#ffcf4a'),   # crimson
    ('#ffe07a', '#d19a2a', '#ffffff', '#d8d0c0', '#e0383e', '#ffffff'),   # golden
    ('#6a6478', '#3e3a48', '#5a2a7a', '#3a1a52', '#2b1b2e', '#c77dff'),   # shadow
    ('#d8f4ff', '#8ccbe6', '#3fbfb0', '#268a80', '#bfe8ff', '#ffffff'),   # wind
]
KNIGHT_BASE = ('#d3dbe4', '#97a4b3', '#3d7ee6', '#2a59ad', '#e0383e', '#ffcf4a')
ARCHER = [
    None,
    ('#3f8a5a', '#25603a', '#c89a5a', '#3a3a3a'),   # ranger: hood, hood dark, bow, grip
    ('#e0483e', '#9a2228', '#7a3a2a', '#ffcf4a'),   # crimson
    ('#ffe07a', '#c8962a', '#ffd23f', '#ffffff'),   # golden
    ('#4a4258', '#2a2436', '#3a3a46', '#c77dff'),   # shadow
    ('#8fe0e6', '#4aa8b8', '#dff4ff', '#3fbfb0'),   # wind
]
ARCHER_BASE = ('#4fb44f', '#2f7d37', '#a8723f', '#3f8a3f')


def recolour(text, pairs):
    # Swap colours through placeholders so one swap cannot feed the next.
    for i, (old, new) in enumerate(pairs):
        text = re.sub(re.escape(old), f'@@{i}@@', text, flags=re.IGNORECASE)
    for i, (old, new) in enumerate(pairs):
        text = text.replace(f'@@{i}@@', new)
    return text


def inside(text, extra, behind=False):
    # Adds shapes inside the part's placing group, in front or behind.
    if behind:
        i = text.index('>', text.index('<g')) + 1
        return text[:i] + extra + text[i:]
    i = text.rindex('</g>')
    return text[:i] + extra + text[i:]


def costumes():
    src = os.path.join(PICTURES, 'heroes')
    base = {}
    for hero, parts in (('knight', ('body', 'head', 'shield')), ('archer', ('body', 'head', 'bow'))):
        for part in parts:
            with open(os.path.join(src, hero, part + '.svg')) as f:
                base[hero, part] = f.read()
    for n in range(1, 6):
        k = KNIGHT[n]
        pairs = list(zip(KNIGHT_BASE, k))
        for part in ('body', 'head', 'shield'):
            text = recolour(base['knight', part], pairs)
            if part == 'body' and n in (2, 3, 5):
                text = inside(text, f'<path d="M -14,-96 C -24,-80 -26,-60 -24,-44 L -10,-48 L -8,-92 Z" '
                                    f'fill="{k[3]}" {stroke()}/>', behind=True)
            if part == 'head' and n == 3:
                text = inside(text, f'<polygon points="-10,-128 -10,-140 -4,-134 1,-143 6,-134 12,-140 12,-128" '
                                    f'fill="#ffd23f" {stroke(2.5)}/>')
            if part == 'head' and n == 4:
                text = inside(text, f'<path d="M -12,-126 C -20,-136 -18,-144 -12,-146 C -12,-138 -8,-132 -6,-128 Z" '
                                    f'fill="#e8e0d0" {stroke(2.5)}/>')
            if part == 'shield' and n >= 3:
                text = inside(text, f'<g transform="translate(17,-70)"><polygon points="{star(0, -3, 8, 3.5)}" '
                                    f'fill="{k[5]}" {stroke(1.5)}/></g>')
            write(f'heroes/knight/costume{n}/{part}.svg', text)
        a = ARCHER[n]
        pairs = list(zip(ARCHER_BASE, a))
        for part in ('body', 'head', 'bow'):
            text = recolour(base['archer', part], pairs)
            if part == 'head' and n in (2, 4, 5):
                text = inside(text, f'<path d="M -14,-118 C -8,-126 8,-126 14,-118 L 10,-112 C 4,-116 -4,-116 -10,-112 Z" '
                                    f'fill="{a[1]}" {stroke(2.5)}/>')
            if part == 'head' and n == 3:
                text = inside(text, f'<path d="M 6,-120 C 14,-132 22,-130 26,-138" fill="none" stroke="#e0383e" stroke-width="4"/>')
            if part == 'bow' and n >= 2:
                text = inside(text, f'<circle cx="30" cy="-118" r="4" fill="{a[3]}" {stroke(2)}/>'
                                    f'<circle cx="30" cy="-50" r="4" fill="{a[3]}" {stroke(2)}/>')
            write(f'heroes/archer/costume{n}/{part}.svg', text)


def main():
    for k in range(21):
        write(f'items/soldier{k}.svg', soldier(k))
        write(f'items/acce{k}.svg', accessory(k))
    for k in range(12):
        write(f'items/petg{k}.svg', ground_pet(k))
    for k in range(9):
        write(f'items/pets{k}.svg', sky_pet(k))
    write('store/frame_common.svg', frame('#f7e8c4', '#8a5a30', '#d8bf8c'))
    write('store/frame_rare.svg', frame('#dff0ff', '#2a6ac8', '#8cc4ff'))
    write('store/frame_top.svg', frame('#fff3c4', '#c8322a', '#ffd23f'))
    decorations()
    costumes()


if __name__ == '__main__':
    main()
