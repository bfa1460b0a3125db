#!/usr/bin/env python3
"""Cuts the faces a web page carries to the characters its texts can use.

A page has no system fonts, and the full Noto CJK faces are some 20 MB each: every face is cut
with pyftsubset (fonttools) to the characters of the language files, of the other content and
of the texts the code makes (the printable ASCII range covers its digits, separators, symbols and
key names; any other character in a source file is added too). Text outside these would miss
glyphs in the page.

usage: tools/web_fonts.py OUTPUT_FOLDER
"""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
NOTO = pathlib.Path("/usr/share/fonts/opentype/noto")
DEJAVU = pathlib.Path("/usr/share/fonts/truetype/dejavu")
# (file made, source, face index in the source): the faces of engine/render/FontFilesPage.cpp.
FACES = [("DejaVuSans.ttf", DEJAVU / "DejaVuSans.ttf", 0),
         ("DejaVuSans-Bold.ttf", DEJAVU / "DejaVuSans-Bold.ttf", 0)]
for index, region in enumerate(["jp", "kr", "sc"]):
    for weight in ["Regular", "Bold"]:
        FACES.append((f"NotoSansCJK{region}-{weight}.otf", NOTO / f"NotoSansCJK-{weight}.ttc", index))


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {"\u00a0", "\u3000", "\ufffd"}
    for folder, patterns in [("content", ["*.json"]),
                             ("game", ["*.cpp", "*.h"]), ("engine", ["*.cpp", "*.h"]),
                             ("app", ["*.cpp", "*.h"])]:
        for pattern in patterns:
            for path in sorted((ROOT / folder).rglob(pattern)):
                chars |= set(path.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in chars if c.isprintable() or c in "\u00a0\u3000"))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    text = out / "characters.txt"
    text.write_text(characters(), encoding="utf-8")
    for name, source, index in FACES:
        if not source.exists():
            sys.exit(f"web_fonts: {source} is missing (Debian's fonts-noto-cjk and fonts-dejavu-core)")
        subprocess.run(["pyftsubset", str(source), f"--font-number={index}",
                        f"--text-file={text}", f"--output-file={out / name}",
                        "--layout-features=kern", "--no-hinting", "--desubroutinize"],
                       check=True)
    text.unlink()


if __name__ == "__main__":
    main()
