#!/usr/bin/env python3
"""Day notes as readers see them: a long Latin note, a Chinese note and a
mixed one on month pages and desk pages (week page, two pages a week) of PDF
documents, on A4, A3 and Letter, with the classic sizes, "Style: wall" and a
font, extracted by poppler's pdftotext. Every note must come out whole, each
of its words (and, from the font, each of its characters) in order, though
the cell wraps it; the crowded day alone shows "+N" (once in a document),
and no note is cut ("...").

A note of 200 characters full of parentheses and backslashes, which the
strings of PostScript and PDF escape, goes through the same forms in both:
qpdf --check passes the PDF and Ghostscript reads the PostScript without an
error; both give it whole on the desk pages, and on the month page, whose
cell cannot hold it, as far as the cell's lines reach, then "...".

    note_pages_check.py BINARY     exit 0 when every document is right, 77 when pdftotext is missing
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from page_words import finish, program_to_check  # noqa: E402

FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
NOTES = {
    "09/08": "Auntie Lan (born on Mid-Autumn)",  # a Wednesday: a full block on every desk page
    "09/09": "二十四节气二十四节气二十四节气",
    "09/10": "奶奶生日 Grandma's birthday",
    "09/11": "国庆节调休上班 Working day",  # a Saturday: a half block on the desk pages
    "09/13": "国庆节调休上班 Working day (National Day)",  # longer than the printers once took
}
CROWDED_DAY = "09/22"  # more notes than any cell or panel has lines for, one a file
CROWD = 14
CROWDED = re.compile(r"crowd(\d+)")
FORMS = {"month": ["-m", "9"], "week-page": ["-d", "0", "-m", "9"], "two-pages": ["-d", "3", "-m", "9"]}
SHEETS = ("A4", "A3", "Letter")
LOOKS = {"classic": "", "wall": "Style: wall\n", "font": f"Font: {FONT}\n"}
COUNT = re.compile(r"\+(\d+)")


def printed(note, look):
    """The note as the pages print it: from the font whole, else Latin-1 with '?' for the rest."""
    return note if look == "font" else "".join(c if ord(c) < 256 else "?" for c in note)


def squeezed(text):
    """Without the blanks and line ends that readers put between words and lines (the
    pages may stand turned), the apostrophe as written (Helvetica's is a quote mark)."""
    return re.sub(r"\s+", "", text).replace("\u2019", "'")


def check(binary, tmp, form, sheet, look):
    """What is wrong with one document, as a list of lines."""
    files = []
    with open(os.path.join(tmp, "look.ini"), "w") as f:
        f.write(f"Paper: {sheet}\n" + LOOKS[look])
    files.append("look.ini")
    with open(os.path.join(tmp, "notes.ini"), "w", encoding="utf-8") as f:
        f.writelines(f"{day} {text}\n" for day, text in NOTES.items())
    files.append("notes.ini")
    for i in range(CROWD):
        name = f"crowd{i}.ini"
        with open(os.path.join(tmp, name), "w") as f:
            f.write(f"{CROWDED_DAY} crowd {i}\n")
        files.append(name)
    pdf = os.path.join(tmp, "out.pdf")
    arguments = [binary, "-P", "-y", "2027"] + FORMS[form] + [w for name in files for w in ("-r", name)] + ["-o", pdf]
    run = subprocess.run(arguments, cwd=tmp, capture_output=True, env={"PATH": "/nonexistent", "LANG": "C", "TZ": "UTC"})
    if run.returncode != 0:
        return [f"status {run.returncode}: {run.stderr.decode(errors='replace')}"]
    text = subprocess.run(["pdftotext", "-raw", "-enc", "UTF-8", pdf, "-"], check=True,
                          capture_output=True).stdout.decode("utf-8")
    faults = []
    whole = squeezed(text)
    for day, note in NOTES.items():
        if squeezed(printed(note, look)) not in whole:
            faults.append(f"{day} {printed(note, look)!r} is not extracted whole")
    if look == "font" and form == "month":
        # Wider than a cell: wrapped between its characters onto lines of their own.
        chinese = NOTES["09/09"]
        if any(chinese in line for line in text.splitlines()):
            faults.append(f"{chinese!r} stands on one line")
    counts = COUNT.findall(text)
    shown = [int(i) for i in CROWDED.findall(whole)]
    if len(counts) != 1:
        faults.append(f"{len(counts)} counts of notes left out ({counts})")
    elif len(shown) + int(counts[0]) != CROWD or shown != list(range(len(shown))):
        faults.append(f"the crowded day shows notes {shown} and '+{counts[0]}'")
    if "..." in text:
        faults.append("a note is cut")
    return faults


# Words with the bytes that PostScript and PDF strings escape, to 200 characters.
ESCAPED = ("(a)", "b\\c", "((d", "e))", "f\\", "(g\\h)")
LONG_NOTE = " ".join(f"word{i}{ESCAPED[i % len(ESCAPED)]}" for i in range(40))[:200].rstrip()
HOURS = re.compile(r"\d\d\.\d\d")  # the desk pages' hours, which Ghostscript reads in among the lines


def check_long_note(binary, tmp, form, writer):
    """What is wrong with the long note in one document, as a list of lines."""
    with open(os.path.join(tmp, "long.ini"), "w") as f:
        f.write(f"09/15 {LONG_NOTE}\n")  # a Wednesday: a full block on every desk page
    out = os.path.join(tmp, "long.out")
    arguments = [binary, writer, "-y", "2027"] + FORMS[form] + ["-r", "long.ini", "-o", out]
    run = subprocess.run(arguments, cwd=tmp, capture_output=True, env={"PATH": "/nonexistent", "LANG": "C", "TZ": "UTC"})
    if run.returncode != 0:
        return [f"status {run.returncode}: {run.stderr.decode(errors='replace')}"]
    if writer == "-P":
        check = subprocess.run(["qpdf", "--check", out], capture_output=True, text=True)
        if check.returncode != 0 or "WARNING" in check.stdout + check.stderr:
            return [f"qpdf --check: {check.stdout}{check.stderr}"]
        text = subprocess.run(["pdftotext", "-raw", "-enc", "UTF-8", out, "-"], check=True,
                              capture_output=True).stdout.decode("utf-8")
    else:
        read = subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                               "-sOutputFile=-", out], capture_output=True)
        messages = read.stderr.decode(errors="replace")
        if read.returncode != 0 or "Error" in messages:
            return [f"Ghostscript: {messages}"]
        text = read.stdout.decode("utf-8", errors="replace")
    whole = HOURS.sub("", squeezed(text))
    note = squeezed(LONG_NOTE)
    if form != "month":
        return [] if note in whole else [f"the long note is not extracted whole: {whole[:600]!r}"]
    start = whole.find(note[:20])
    cut = whole.find("...", start)
    if start < 0 or cut < 0 or not note.startswith(whole[start:cut]) or cut - start < 40:
        return [f"the long note is not shown as far as the cell reaches and cut: {whole[start:start + 300]!r}"]
    return []


def main():
    binary = program_to_check(__doc__)
    looks = [look for look in LOOKS if look != "font" or os.path.exists(FONT)]
    faults = []
    checked = 0
    with tempfile.TemporaryDirectory() as tmp:
        for form in FORMS:
            for sheet in SHEETS:
                for look in looks:
                    checked += 1
                    for fault in check(binary, tmp, form, sheet, look):
                        faults.append(f"{form} {sheet} {look}: {fault}")
        if shutil.which("qpdf") is None or shutil.which("gs") is None:
            print("qpdf or Ghostscript is missing; the long note is not checked")
        else:
            for form in FORMS:
                for writer in ("-p", "-P"):
                    checked += 1
                    for fault in check_long_note(binary, tmp, form, writer):
                        faults.append(f"{form} {writer} long note: {fault}")
    finish(faults, checked, "documents")


if __name__ == "__main__":
    main()
