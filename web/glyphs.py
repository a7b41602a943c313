#!/usr/bin/env python3
"""Lists every character the game's texts may show, for the font subset.

  glyphs.py --out FILE SOURCE...

The texts are the string literals of the game's sources (messages in both
languages, button words, mode names); to them come every printable ASCII
character, for texts put together at run time (numbers, names), and the
replacement character. Writes the characters as UTF-8, one line.
"""
import argparse
import re

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()
    chars = {chr(c) for c in range(0x20, 0x7F)} | {"\ufffd"}
    for path in args.sources:
        with open(path, encoding="utf-8") as f:
            for text in LITERAL.findall(f.read()):
                chars.update(c for c in text if ord(c) >= 0x80)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
