#!/usr/bin/env python3
"""Writes the IPA font licence, as Debian's copyright file of the font holds it, to a
plain text file that ships beside the pages whose font is cut from that font.

    licence.py COPYRIGHT OUT
"""
import sys


def licence(copyright_text, name="IPA-1"):
    """The text of the paragraph "License: NAME" that has one; a Files paragraph
    only names the licence."""
    lines = copyright_text.splitlines()
    for start, line in enumerate(lines):
        if line.strip() != "License: " + name:
            continue
        out = []
        for body in lines[start + 1:]:
            if not body.startswith(" "):
                break
            out.append("" if body.strip() == "." else body[1:])
        if out:
            return "\n".join(out).strip() + "\n"
    return ""


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        text = licence(f.read())
    if "IPA Font License Agreement" not in text:
        sys.exit(f"licence.py: no IPA font licence found in {argv[1]}")
    header = ("The fonts embedded in these pages, \"Kansuu P Gothic\", \"Kansuu P Gothic Layout\" and\n"
              "\"Kansuu P Gothic Narrow\", are derived programs of IPA P Gothic (IPAPGothic), cut\n"
              "down to the characters the lessons show; the second sets digits and blanks at\n"
              "other widths, and the third is narrowed. They are distributed under the licence\n"
              "below.\n\n")
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(header + text)


if __name__ == "__main__":
    main(sys.argv)
