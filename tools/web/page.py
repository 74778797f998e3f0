#!/usr/bin/env python3
"""Packs one lesson into one page that needs nothing else: the program's script and
WebAssembly, the font and the pictures all inside the .html, and a
Content-Security-Policy that forbids the page every request.

    page.py --title TITLE | --lesson LESSON_DIR  --program PROGRAM.js --web forms/web --out PAGE.html
            [--font FAMILY=FONT.woff2]... [--licence LICENCE.txt] [--picture FILE]...

The WebAssembly is gzipped, since as base64 it was half the page, and the page
inflates it and hands it to the program's glue itself (Module.instantiateWasm). The
data: URL of emcc's single-file output would be fetched by the glue, which a policy
that forbids fetching stops.
"""
import argparse
import base64
import gzip
import hashlib
import html
import json
import os
import sys

def b64(data):
    return base64.b64encode(data).decode("ascii")


def digest(text):
    return "'sha256-" + b64(hashlib.sha256(text.encode("utf-8")).digest()) + "'"


def inline(text, what):
    """Text that can stand inside a <script> or <style> element as it is."""
    if "</script" in text.lower() or "</style" in text.lower() or "<!--" in text:
        sys.exit(f"page.py: {what} holds a sequence that would end its element early")
    return text


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    titles = parser.add_mutually_exclusive_group(required=True)
    titles.add_argument("--title")
    # A lesson's page is titled as the index lists it: its name, then its window's caption.
    titles.add_argument("--lesson")
    parser.add_argument("--program", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--font", action="append", default=[])
    parser.add_argument("--licence")
    parser.add_argument("--picture", action="append", default=[])
    args = parser.parse_args()
    if args.lesson:
        # The index says how a lesson is listed; its import leaves nothing in the source.
        sys.dont_write_bytecode = True
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import index
        lesson = os.path.abspath(args.lesson)
        args.title = index.listed_as(os.path.dirname(lesson), os.path.basename(lesson))

    wasm_path = os.path.splitext(args.program)[0] + ".wasm"
    program = inline(read(args.program), args.program)
    boot = inline(read(os.path.join(args.web, "boot.js")), "boot.js")
    style = inline(read(os.path.join(args.web, "page.css")), "page.css")
    fonts = [face.split("=", 1) for face in args.font]
    assets = {
        "fonts": [{"family": family, "data": b64(read(path, "rb"))} for family, path in fonts],
        "pictures": {os.path.basename(p): b64(read(p, "rb")) for p in args.picture},
    }
    families = ", ".join(f'"{family}"' for family, _ in fonts) or '"Kansuu P Gothic"'
    notice = (f"The text of this page is shown in {families}, derived from IPA P Gothic\n"
              "and distributed under the IPA Font License Agreement v1.0, which is in\n"
              "IPA_Font_License_Agreement_v1.0.txt beside this page.")
    if args.licence:
        notice += "\n\n" + read(args.licence).replace("--", "- -")

    policy = "; ".join([
        "default-src 'none'",
        f"script-src {digest(boot)} {digest(program)} 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    values = {
        "@CSP@": html.escape(policy, quote=True),
        "@TITLE@": html.escape(args.title),
        "@STYLE@": style,
        "@NOTICE@": notice,
        "@WASM@": b64(gzip.compress(read(wasm_path, "rb"), compresslevel=9, mtime=0)),
        "@ASSETS@": json.dumps(assets).replace("</", "<\\/"),
        "@BOOT@": boot,
        "@PROGRAM@": program,
    }
    # One pass, so that nothing put in is read again as a mark.
    template = read(os.path.join(args.web, "page.html"))
    out, i = [], 0
    while True:
        j = template.find("@", i)
        if j < 0:
            out.append(template[i:])
            break
        k = template.find("@", j + 1)
        mark = template[j:k + 1]
        if k < 0 or mark not in values:
            out.append(template[i:j + 1])
            i = j + 1
            continue
        out.append(template[i:j])
        out.append(values[mark])
        i = k + 1
    page = "".join(out)
    temporary = args.out + ".part"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(temporary, args.out)


if __name__ == "__main__":
    main()
