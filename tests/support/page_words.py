"""What the Python checks of documents share: the words poppler's pdftotext
finds on each PDF page, with where it draws them, and the end of a check."""

import os
import re
import shutil
import subprocess
import sys

WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>')


def pages_of(pdf):
    """The words of each page: (centre x, centre y, extent x, extent y, text)."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True, text=True).stdout
    pages = []
    for page in out.split("<page ")[1:]:
        words = []
        for m in WORD.finditer(page):
            x0, y0, x1, y1 = (float(v) for v in m.groups()[:4])
            words.append(((x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, m.group(5)))
        pages.append(words)
    return pages


def program_to_check(usage):
    """The program named on the command line; exits with the usage when none
    is, and as skipped (status 77) where pdftotext is missing."""
    if len(sys.argv) != 2:
        sys.exit(usage)
    if shutil.which("pdftotext") is None:
        print("pdftotext is missing; skipped")
        sys.exit(77)
    return os.path.abspath(sys.argv[1])


def finish(faults, checked, what):
    """Prints the faults and the count of what was checked, and exits: 1 when
    anything is wrong or nothing was checked."""
    for fault in faults:
        print(fault)
    print(f"{checked} {what}, {len(faults)} faults")
    sys.exit(1 if faults or checked == 0 else 0)
