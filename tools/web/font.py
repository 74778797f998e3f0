#!/usr/bin/env python3
"""Cuts the lessons' font down to what their pages show, in three faces.

    font.py FONT OUTDIR SOURCE...

FACES names each face, its file in OUTDIR and what it holds:
- the font itself, with every character outside ASCII found in the SOURCE files, all
  of printable ASCII and the full-width forms the lessons print, at the font's own
  widths: buttons, choices and frames lay their captions out with these, as on the
  desktop;
- the layout's widths: the digits, the blank and the ideographic blank alone, each
  glyph centred in the width the lessons' layouts were measured with. Labels and
  printed text list it first, as the desktop sets their text;
- narrowed: ASCII and the full-width forms, every glyph and advance narrowed until a
  digit fits the layout's width, as the desktop narrows a text box's font.
The cut faces are modified fonts under the IPA font licence, so each carries a family
name of its own in every name record that names the font.
"""
import math
import os
import sys

from fontTools import subset
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

# Printable ASCII, the full-width digits, Latin letters and signs, and the
# half-width katakana the labels use.
ALWAYS = set(range(0x20, 0x7F)) | set(range(0xFF01, 0xFF9F)) | {0x3000}
# What a text box shows: numbers, and whatever a pupil types on a keyboard.
NARROWED = set(range(0x20, 0x7F)) | set(range(0xFF01, 0xFF5F))
# The records that carry the font's name: family, subfamily-qualified full name,
# PostScript name, typographic family, unique ID.
NAME_IDS = (1, 3, 4, 6, 16)
# Advances in ems: the digits, the blank and the ideographic blank.
LAYOUT_ADVANCES = {**{c: 11 / 24 for c in range(ord("0"), ord("9") + 1)}, ord(" "): 5 / 12, 0x3000: 2 / 3}
FAMILY, LAYOUT_FAMILY, NARROW_FAMILY = "Kansuu P Gothic", "Kansuu P Gothic Layout", "Kansuu P Gothic Narrow"
FACES = {FAMILY: "KansuuPGothic.woff2", LAYOUT_FAMILY: "KansuuPGothicLayout.woff2",
         NARROW_FAMILY: "KansuuPGothicNarrow.woff2"}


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


def narrow(font):
    """Every glyph narrowed by the desktop's stretch: the whole percent that brings a
    digit's advance within the layout's, and kerning and positioning dropped, as they
    would be measured at the old widths."""
    em = font["head"].unitsPerEm
    glyphs, metrics, cmap = font["glyf"], font["hmtx"], font.getBestCmap()
    own = metrics[cmap[ord("0")]][0]
    wanted = LAYOUT_ADVANCES[ord("0")] * em
    if own <= wanted:
        return
    factor = math.floor(100 * wanted / own) / 100
    # All are drawn from the old outlines first, so that a glyph made of others is
    # narrowed once.
    glyph_set, narrowed = font.getGlyphSet(), {}
    for name in font.getGlyphOrder():
        pen = TTGlyphPen(None)
        glyph_set[name].draw(TransformPen(pen, (factor, 0, 0, 1, 0, 0)))
        narrowed[name] = pen.glyph()
    for name, glyph in narrowed.items():
        glyphs[name] = glyph
        glyph.recalcBounds(glyphs)
        metrics[name] = (round(metrics[name][0] * factor), getattr(glyph, "xMin", 0))
    for table in ("GPOS", "kern"):
        if table in font:
            del font[table]


def cut(source, out, family, unicodes, change=None):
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
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    if change:
        change(font)
    rename(font, family)
    subset.save_font(font, out, options)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    source, folder, texts = argv[1], argv[2], argv[3:]
    cut(source, os.path.join(folder, FACES[FAMILY]), FAMILY, characters(texts))
    cut(source, os.path.join(folder, FACES[LAYOUT_FAMILY]), LAYOUT_FAMILY, sorted(LAYOUT_ADVANCES), set_layout_advances)
    cut(source, os.path.join(folder, FACES[NARROW_FAMILY]), NARROW_FAMILY, sorted(NARROWED), narrow)


if __name__ == "__main__":
    main(sys.argv)
