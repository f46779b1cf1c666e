#!/usr/bin/env python3
"""The shipped Chinese festival and holiday files on Chinese pages, as PDF
readers see them: month pages, the year page and the wall calendar of 2027, drawn with the CJK font under "Headings: chinese" from
festivals.ini, festivals-more.ini and holidays-cn.ini, must hold no English
word (a word with a Latin letter; the program's signature in the corner is
no word of the page's language), and the month pages must show every name
the three files give a day of 2027.

    festival_pages_check.py BINARY     exit 0 when every page is right, 77 when pdftotext or the font is missing
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from page_words import finish, pages_of, program_to_check  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"  # fonts-noto-cjk; wall-calendar.ini names it too
FILES = ["festivals.ini", "festivals-more.ini", "holidays-cn.ini"]
SIGNATURE = "Moonleaf,1993"
LATIN = re.compile(r"[A-Za-z]")
# The forms of the pages: arguments after the year.
FORMS = {
    "month pages": ["-m", "0"],
    "year page": ["-m", "13"],
    "wall calendar": ["-m", "0", "-r", "wall-calendar.ini"],
}


def names_of_2027():
    """The names the files give days of 2027: every festival, the law's days."""
    names = set()
    for name in FILES:
        with open(os.path.join(SOURCE, "data", name), encoding="utf-8") as f:
            for line in f:
                m = re.match(r"(?:Statutory: \d{4}(?:-\d{4})? )?(?:L?\d\d[/+]\d\d|T\d\d|2027/\d\d/\d\d)[*!]* (.+)$", line)
                law = re.match(r"Statutory: (\d{4})(?:-(\d{4}))? ", line)
                if law and not int(law.group(1)) <= 2027 <= int(law.group(2) or law.group(1)):
                    continue
                if m and not re.match(r"20(?!27)\d\d/", line):
                    names.add(m.group(1))
    return names


def main():
    binary = program_to_check(__doc__)
    if not os.path.exists(FONT):
        print(f"{FONT} is missing; skipped")
        sys.exit(77)
    faults, checked = [], 0
    with tempfile.TemporaryDirectory() as tmp:
        for name in FILES + ["wall-calendar.ini"]:
            shutil.copy(os.path.join(SOURCE, "data", name), tmp)
        with open(os.path.join(tmp, "chinese.ini"), "w") as f:
            f.write("Headings: chinese\n")
        shown = set()
        for form, arguments in FORMS.items():
            pdf = os.path.join(tmp, "pages.pdf")
            reads = [word for name in FILES + ["chinese.ini"] for word in ("-r", name)]
            subprocess.run([binary, "-P", "-y", "2027", "-f", FONT, *reads, *arguments, "-o", pdf], check=True,
                           cwd=tmp, stderr=subprocess.DEVNULL, env={"PATH": "/nonexistent", "LANG": "C", "TZ": "UTC"})
            for number, words in enumerate(pages_of(pdf), start=1):
                checked += 1
                for word in words:
                    if LATIN.search(word[4]) and word[4] != SIGNATURE:
                        faults.append(f"{form}, page {number}: an English word {word[4]!r}")
                if form == "month pages":
                    shown |= {word[4] for word in words}
        # A name may stand beside a badge or be read as one word with
        # another, but it is on the page.
        text = " ".join(shown)
        for name in sorted(names_of_2027()):
            if name not in text:
                faults.append(f"month pages: {name} is on none of them")
    finish(faults, checked, "pages")


if __name__ == "__main__":
    main()
