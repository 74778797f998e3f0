#!/usr/bin/env python3
"""Writes the index page of the browser build: a link to each lesson's page that was
built, under its name and the caption of its window, and a sentence for each that
was not.

    index.py OUT.html SOURCE NAME...
"""
import html
import os
import re
import sys


def caption(source, name):
    """The window's caption, from the lesson's layout."""
    with open(os.path.join(source, name, "layout.h"), encoding="utf-8") as f:
        found = re.search(r'FormRow window\{\.caption = "([^"]*)"', f.read())
    return found.group(1) if found else name


def name_ja(source, name):
    """The lesson's name in Japanese, from its words; the captions of two lessons can
    be all but alike."""
    try:
        with open(os.path.join(source, name, "words.txt"), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None
    if "[name ja]" not in lines:
        return None
    after = lines[lines.index("[name ja]") + 1:]
    words = [line.strip() for line in after[:next((i for i, line in enumerate(after) if line.startswith("[")), len(after))]]
    return " ".join(word for word in words if word) or None


def listed_as(source, name):
    """What the index calls a lesson: its name, then its window's caption."""
    window = caption(source, name)
    own = name_ja(source, name)
    return f"{own}　{window}" if own else window


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    out, source = argv[1], argv[2]
    lessons = [(name, listed_as(source, name)) for name in argv[3:]]
    folder = os.path.dirname(os.path.abspath(out))
    items = []
    for name, title in lessons:
        page = name + ".html"
        if os.path.exists(os.path.join(folder, page)):
            items.append(f'<li><a href="{html.escape(page)}">{html.escape(title)}</a></li>')
        else:
            items.append(f"<li>{html.escape(title)}（このページはまだ作られていません）</li>")
    text = f"""<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>関数の授業</title>
<style>body {{ font-family: sans-serif; margin: 2em; line-height: 1.6; }} li {{ font-size: 1.25rem; }}</style>
</head>
<body>
<h1>関数の授業</h1>
<ul>
{chr(10).join(items)}
</ul>
<p>どのページも一つのファイルだけで動きます。ネットワークにはつながりません。フォントのライセンスは <a href="IPA_Font_License_Agreement_v1.0.txt">IPA_Font_License_Agreement_v1.0.txt</a> にあります。</p>
</body>
</html>
"""
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv)
