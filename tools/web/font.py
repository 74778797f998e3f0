#!/usr/bin/env python3
"""Cuts the lessons' font down to the characters their pages can show.

    font.py FONT OUT.woff2|OUT.ttf FAMILY SOURCE...

Every character outside ASCII found in the SOURCE files is kept, with all of
printable ASCII and the full-width digits and letters the lessons print. The
cut font is a modified font under the IPA font licence, so it carries a family
name of its own, FAMILY, in every name record that names the font. The digits and
blanks take the widths the lessons' layouts were measured with, as the desktop
sets them, each glyph centred in its new width.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Printable ASCII, the full-width digits, Latin letters and signs, and the
# half-width katakana the labels use.
ALWAYS = set(range(0x20, 0x7F)) | set(range(0xFF01, 0xFF9F)) | {0x3000}
# The records that carry the font's name: family, subfamily-qualified full name,
# PostScript name, typographic family, unique ID.
NAME_IDS = (1, 3, 4, 6, 16)
# Advances in ems: the digits, the blank and the ideographic blank.
LAYOUT_ADVANCES = {**{c: 11 / 24 for c in range(ord("0"), ord("9") + 1)}, ord(" "): 5 / 12, 0x3000: 2 / 3}


def characters(paths):
    seen = set(ALWAYS)
    for path in paths:
        with open(path, encoding="utf-8") as f:
            seen.update(ord(c) for c in f.read() if ord(c) > 0x7E)
    # Control characters and the byte-order mark have no glyph to keep.
    return sorted(c for c in seen if c >= 0x20 and c != 0xFEFF)


def rename(font, family):
    postscript = family.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (3, 4):
            record.string = family
        elif record.nameID == 6:
            record.string = postscript


def set_layout_advances(font):
    em = font["head"].unitsPerEm
    glyphs, metrics, cmap = font["glyf"], font["hmtx"], font.getBestCmap()
    for code, advance in LAYOUT_ADVANCES.items():
        name = cmap.get(code)
        if name is None:
            continue
        width, _ = metrics[name]
        new_width = round(advance * em)
        shift = (new_width - width) // 2
        glyph = glyphs[name]
        if glyph.isComposite():
            for component in glyph.components:
                component.x += shift
        elif glyph.numberOfContours > 0:
            glyph.coordinates.translate((shift, 0))
        glyph.recalcBounds(glyphs)
        metrics[name] = (new_width, getattr(glyph, "xMin", 0))


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    source, out, family, texts = argv[1], argv[2], argv[3], argv[4:]
    options = subset.Options()
    options.flavor = "woff2" if out.endswith(".woff2") else None
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    # The bitmaps would only make the file larger; the page scales the outlines.
    options.drop_tables += ["EBDT", "EBLC", "EBSC"]
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters(texts))
    subsetter.subset(font)
    set_layout_advances(font)
    rename(font, family)
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main(sys.argv)
