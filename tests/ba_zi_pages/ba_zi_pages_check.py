#!/usr/bin/env python3
"""The Ba Zi page (-8) as readers see it: every word apart from every other,
no reading of a stem or a branch drawn over a character. The page of PDF
documents, and of PostScript ones turned into PDF by Ghostscript's ps2pdf,
with the built-in glyphs and with a font, in the classic sizes and a wall
calendar's larger glyphs (48 dots on A4, 68 on A3), on the landscape page
of a month and the portrait one of the desk pages; words extracted by
poppler's pdftotext -bbox.

The readers give the words of the Latin texts their true boxes, and the words
drawn from the font (the characters are a Type 3 font of one em each) their
true widths but heights of their own guessing, far too tall for pdftotext,
too short for Ghostscript's PDF. A word of n such characters is taken as n
squares of a side of its width / n, centred where the reader centres it: the
characters' rows are far apart, so the guess decides nothing but the words
beside each other on one line, whose widths are true. A Latin word's box
reaches down by Helvetica's descent (0.207 of its 0.925 em of height); a word
without a descending letter is taken to its baseline, where its ink ends. The
built-in glyphs are no words to pdftotext: without a font, only the Latin
texts are compared.

    ba_zi_pages_check.py BINARY     exit 0 when every page is right, 77 when pdftotext is missing
"""

import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from page_words import finish, program_to_check  # noqa: E402

FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
STEMS = "甲乙丙丁戊己庚辛壬癸"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
READINGS = ("Jia", "Yi", "Bing", "Ding", "Wu", "Ji", "Geng", "Xin", "Ren", "Gui",
            "Zi", "Chou", "Yin", "Mao", "Chen", "Si", "Wu", "Wei", "Shen", "You", "Xu", "Hai")
FORMS = {"month": ["-m", "9"], "two-pages": ["-d", "3", "-m", "9"]}
LOOKS = {"classic": "Style: classic\n", "wall": "Style: wall\n", "wall-a3": "Style: wall\nPaper: A3\n"}
WRITERS = {"pdf": "-P", "ps2pdf": "-p"}
OVERLAP = 0.01  # points: two boxes that share less are apart
DESCENDERS = set("gjpqy,;()")
DESCENT = 0.207 / 0.925  # of a Helvetica word's box


def chinese(text):
    return all(ord(c) >= 0x2E80 for c in text)


def boxes_of_last_page(pdf):
    """The words of the document's last page as (x0, y0, x1, y1, text), y downwards."""
    word = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>')
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True, text=True).stdout
    boxes = []
    for m in word.finditer(out.split("<page ")[-1]):
        x0, y0, x1, y1 = (float(v) for v in m.groups()[:4])
        text = m.group(5)
        if chinese(text):
            side = (x1 - x0) / len(text)
            middle = (y0 + y1) / 2
            y0, y1 = middle - side / 2, middle + side / 2
        elif not DESCENDERS & set(text):
            y1 -= (y1 - y0) * DESCENT
        boxes.append((x0, y0, x1, y1, text))
    return boxes


def overlaps(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > OVERLAP and min(a[3], b[3]) - max(a[1], b[1]) > OVERLAP


def check(binary, tmp, form, look, writer, font):
    """What is wrong with one page, as a list of lines."""
    with open(os.path.join(tmp, "look.ini"), "w") as f:
        f.write(LOOKS[look] + (f"Font: {FONT}\n" if font else ""))
    out = os.path.join(tmp, "out")
    arguments = [binary, WRITERS[writer], "-8", "-y", "2027"] + FORMS[form] + ["-r", "look.ini", "-o", out]
    run = subprocess.run(arguments, cwd=tmp, capture_output=True, env={"PATH": "/nonexistent", "LANG": "C", "TZ": "UTC"})
    if run.returncode != 0:
        return [f"status {run.returncode}: {run.stderr.decode(errors='replace')}"]
    pdf = out
    if writer == "ps2pdf":
        pdf = os.path.join(tmp, "out.pdf")
        subprocess.run(["ps2pdf", out, pdf], check=True, capture_output=True)
    boxes = boxes_of_last_page(pdf)
    faults = [f"{a[4]!r} at {a[0]:.1f},{a[1]:.1f} overlaps {b[4]!r} at {b[0]:.1f},{b[1]:.1f}"
              for a, b in itertools.combinations(boxes, 2) if overlaps(a, b)]
    words = [b[4] for b in boxes]
    for reading in set(READINGS):
        if words.count(reading) < READINGS.count(reading) * 2:  # in a row or a head, and in the legend
            faults.append(f"{reading!r} is shown {words.count(reading)} times")
    if font:
        # Each day stem with 日 in its row, the 60 pillars twice each, each
        # stem and branch alone in the legend.
        expected = [s + "日" for s in STEMS] + [c for c in STEMS + BRANCHES]
        expected += [STEMS[(2 * s + i) % 10] + BRANCHES[i] for s in range(10) for i in range(12)]
        if sorted(w for w in words if chinese(w)) != sorted(expected):
            faults.append(f"the characters are not in words of their own: {sorted(w for w in words if chinese(w))}")
    return faults


def main():
    binary = program_to_check(__doc__)
    writers = [w for w in WRITERS if w != "ps2pdf" or shutil.which("ps2pdf")]
    fonts = [False] + ([True] if os.path.exists(FONT) else [])
    faults = []
    checked = 0
    with tempfile.TemporaryDirectory() as tmp:
        for form, look, writer, font in itertools.product(FORMS, LOOKS, writers, fonts):
            checked += 1
            for fault in check(binary, tmp, form, look, writer, font):
                faults.append(f"{form} {look} {writer} {'font' if font else 'built-in'}: {fault}")
    finish(faults, checked, "Ba Zi pages")


if __name__ == "__main__":
    main()
