#!/usr/bin/env python3
"""Makes the seed corpus and the dictionary of every fuzz target.

usage: make_seeds.py SOURCE_DIR OUT_DIR

Seeds come from files that are committed: the test fixtures, the runner's
example scripts, the stage source, the examples in docs/, and the
hand-written seeds under fuzz/seeds/<target>/ (regression seeds of faults
the fuzzers found among them). Each target gets OUT_DIR/<target>/ with one
file per seed, and OUT_DIR/<target>.dict from fuzz/dict/.
"""
import hashlib
import re
import shutil
import sys
from pathlib import Path

SRC = Path(sys.argv[1])
OUT = Path(sys.argv[2])


def files(*patterns):
    found = []
    for pattern in patterns:
        found += sorted(p for p in SRC.glob(pattern) if p.is_file() and "/build/" not in str(p))
    return [p.read_bytes() for p in found]


def fenced(doc, language=""):
    """The code blocks of a Markdown file that open with ```language."""
    text = (SRC / doc).read_text()
    return [m.encode() for m in re.findall(r"^```" + language + r"\n(.*?)^```", text, re.S | re.M)]


def command_lines():
    """Runner command lines written in the docs, the README and the tests,
    one argument per line."""
    lines = []
    for path in ["README.md", *sorted(str(p.relative_to(SRC)) for p in SRC.glob("docs/*.md")),
                 *sorted(str(p.relative_to(SRC)) for p in SRC.glob("tests/*/CMakeLists.txt")),
                 *sorted(str(p.relative_to(SRC)) for p in SRC.glob("runner/examples/*"))]:
        for line in (SRC / path).read_text().splitlines():
            m = re.search(r"\bslidora (--.*)$", line)
            if m:
                args = m.group(1).split("#")[0].split()
                lines.append(("\n".join(args)).encode())
    return lines


def stage_sections():
    """The first stages of each section of stages.txt (the whole file is
    large enough to slow every run down)."""
    text = (SRC / "assets/stages/stages.txt").read_text()
    seeds = []
    for section in re.split(r"(?m)^(?===)", text)[1:]:
        blocks = section.split("\n\n")
        seeds.append("\n\n".join(blocks[:6]).encode())
        seeds.append("\n\n".join(blocks[:16]).encode())
    return seeds


def own(target):
    return files(f"fuzz/seeds/{target}/*")


plist_fixtures = files("tests/**/*.plist")
sheet_examples = fenced("docs/sprite-sheet-format.md", "xml")

TARGETS = {
    "plist": (plist_fixtures + sheet_examples + own("plist") + own("settings") + own("sprite_sheet"),
              ["plist"]),
    "sprite_sheet": (sheet_examples + own("sprite_sheet"), ["plist", "sprite_sheet"]),
    "bitmap_font": (files("tests/**/*.fnt") + own("bitmap_font"), ["bitmap_font"]),
    "stage_records": (files("tests/**/STAGES_*.plist") + own("stage_records"), ["plist", "stage_records"]),
    "stage_source": (stage_sections() + own("stage_source"), ["stage_source"]),
    "settings": (own("settings"), ["plist", "settings"]),
    "runner_script": (files("runner/examples/*.script", "tests/**/*.script") + fenced("docs/runner-script.md")
                      + own("runner_script"), ["runner_script"]),
    "runner_options": (command_lines() + own("runner_options"), ["runner_options"]),
    "png": (own("png"), ["png"]),
}


def main():
    for target, (seeds, dicts) in TARGETS.items():
        folder = OUT / target
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for seed in seeds:
            (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)
        text = "".join((SRC / "fuzz/dict" / f"{d}.dict").read_text() for d in dicts)
        (OUT / f"{target}.dict").write_text(text)


main()
