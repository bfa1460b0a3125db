#!/usr/bin/env python3
"""Prints the object path of every control a headless script can press in the battle scene.

A control is an object with a Button, Toggle or Slider component. Paths are those that a script's
`click`, `toggle` and `slider` lines take (see README). Run from the repository root:
    tools/content/list_controls.py [content-folder]
"""
import json
import sys
from pathlib import Path

from scene_repeat import expand

CONTROLS = ("Button", "Toggle", "Slider")


def walk(node, prefix, out):
    path = f"{prefix}/{node['name']}" if prefix else node["name"]
    kinds = [c["type"] for c in node.get("components", []) if c.get("type") in CONTROLS]
    if kinds:
        out.append((path, kinds[0].lower()))
    for child in node.get("children", []):
        walk(child, path, out)


def main():
    content = Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    scene = json.loads((content / "scenes" / "varlan.json").read_text())
    out = []
    for name in scene["objects"]:
        root = expand(json.loads((content / name).read_text()))
        walk(root, root.get("parent", ""), out)
    for path, kind in out:
        print(f"{kind:7} {path}")


if __name__ == "__main__":
    main()
