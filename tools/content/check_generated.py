#!/usr/bin/env python3
"""Checks that the checked-in content is what its generators write.

Each generator (tools/content/make_*.py) runs on its own copy of content/ and of the generators
in a temporary folder; any file it adds, removes or writes differently from the checked-in one is
reported, named with the generator, and the check fails. Regenerate with the named generator and
commit the result, or change the generator rather than its output.

Run from anywhere: tools/content/check_generated.py [generator ...]
"""
import difflib
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
ROOT = TOOLS.parents[1]
CONTENT = ROOT / "content"
SKIP = shutil.ignore_patterns("__pycache__", "*.pyc")


def files_under(folder):
    return {p.relative_to(folder).as_posix() for p in folder.rglob("*")
            if p.is_file() and "__pycache__" not in p.parts}


def first_difference(before, after):
    """The first lines where two text files part, as a short unified diff; or '' for binaries."""
    try:
        a = before.read_text().splitlines()
        b = after.read_text().splitlines()
    except UnicodeDecodeError:
        return ""
    lines = list(difflib.unified_diff(a, b, "checked in", "generated", n=1, lineterm=""))
    shown = [line if len(line) <= 160 else line[:160] + " ..." for line in lines[:12]]
    return "\n".join("    " + line for line in shown)


def differences(generated):
    """The content files that differ between the checked-in content and `generated`."""
    ours, theirs = files_under(CONTENT), files_under(generated)
    problems = [f"{rel}: written but not checked in" for rel in sorted(theirs - ours)]
    problems += [f"{rel}: checked in but removed" for rel in sorted(ours - theirs)]
    for rel in sorted(ours & theirs):
        if not filecmp.cmp(CONTENT / rel, generated / rel, shallow=False):
            problems.append(f"{rel}: differs\n{first_difference(CONTENT / rel, generated / rel)}")
    return problems


def check(generator):
    """The problems of one generator: its failure, or the files it writes differently."""
    with tempfile.TemporaryDirectory(prefix="content-check-") as folder:
        copy = Path(folder)
        shutil.copytree(CONTENT, copy / "content", ignore=SKIP)
        shutil.copytree(TOOLS, copy / "tools" / "content", ignore=SKIP)
        run = subprocess.run([sys.executable, "-B", str(copy / "tools" / "content" / generator.name)],
                             cwd=copy, capture_output=True, text=True,
                             env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        if run.returncode != 0:
            return [f"failed ({run.returncode}):\n{run.stdout}{run.stderr}"]
        return differences(copy / "content")


def main():
    names = sys.argv[1:]
    generators = sorted(TOOLS.glob("make_*.py"))
    if names:
        generators = [g for g in generators if g.name in names or g.stem in names]
    if not generators:
        sys.exit("no generators to check")
    failed = False
    for generator in generators:
        problems = check(generator)
        if problems:
            failed = True
            print(f"{generator.name}: the checked-in content is not what it writes")
            for problem in problems:
                print(f"  {problem}")
        else:
            print(f"{generator.name}: matches")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
