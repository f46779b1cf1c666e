#!/usr/bin/env python3
"""The almanac on pages as readers see it. With "Almanac: yes", Chinese
headings and the CJK font, the wall month pages of July 2026 (初伏, 中伏) and December 2026 (一九
from 冬至) and the desk pages of the same months are read back:

- the PDF with poppler's pdftotext -bbox: in each day's cell or panel, under
  its own day number, a line 宜 and a line 忌 whose words are the first words
  of the day's lists as almanac_day_list computes them, whole, followed by
  "…" exactly where some are left out; then the day's 干支 (reckoned here
  from the Julian day number: 2026-07-01 is 丙子), on a wall page with the
  day's 伏, nine or named day as term_day_list gives them, on a desk page
  with 冲 and 煞 as almanac_day_list gives them; qpdf --check passes;
- a day's note still shows under the almanac (15 July, 22 December);
- the PostScript with Ghostscript: interpreted without error, its text
  (txtwrite) holding 宜 once for each day drawn.

    almanac_pages_check.py MOONLEAF ALMANAC_DAY_LIST TERM_DAY_LIST
        exit 0 when every page is right, 77 when pdftotext, qpdf, gs or the font is missing
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from page_words import finish, pages_of  # noqa: E402

FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"  # fonts-noto-cjk
STEMS = "甲乙丙丁戊己庚辛壬癸"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
# The forms and months read: the wall pages, the week pages (-d 0) of July
# and the two pages a week (-d 3) of December.
RUNS = [("wall", 7, ["-r", "wall.ini"]), ("wall", 12, ["-r", "wall.ini"]),
        ("desk", 7, ["-d", "0", "-r", "almanac.ini"]), ("desk", 12, ["-d", "3", "-r", "almanac.ini"])]
LABEL = re.compile(r"(?<!不)宜 ")  # the 宜 of a line, not the word 诸事不宜
ELLIPSIS = "…"
ENV = {"PATH": "/nonexistent", "LANG": "C", "TZ": "UTC", "SOURCE_DATE_EPOCH": "0"}


def pillar(date):
    """The day's stem and branch, from the Julian day number: JDN + 49 is 0 on
    a 甲子 day."""
    n = (date.toordinal() + 1721425 + 49) % 60
    return STEMS[n % 10] + BRANCHES[n % 12]


def listed(program, first, last):
    """{date: tab-separated fields} of a day-list program."""
    out = subprocess.run([program, first.isoformat(), last.isoformat()], check=True, capture_output=True,
                         text=True).stdout
    return {datetime.date.fromisoformat(f[0]): f for f in (line.split("\t") for line in out.splitlines())}


def day_numbers(words):
    """The day numbers of the cells or panels: the largest numbers of one or
    two digits."""
    numbers = [w for w in words if w[4].isdigit() and len(w[4]) <= 2]
    size = max(w[3] for w in numbers)
    return [w for w in numbers if abs(w[3] - size) < 0.1 * size]


def runs_of(words):
    """The page's runs of text: words on one baseline, each after the other
    with no more than a blank between them; (first word, [texts])."""
    runs = []
    for w in sorted(words, key=lambda w: (round(w[1], 1), w[0])):
        last = runs[-1] if runs else None
        if last and abs(last[-1][1] - w[1]) < 0.5 and 0 <= (w[0] - w[2] / 2) - (last[-1][0] + last[-1][2] / 2) < 3.5:
            last.append(w)
        else:
            runs.append([w])
    return [(r[0], [w[4] for w in r]) for r in runs]


def left(word):
    return word[0] - word[2] / 2


def under(run, runs):
    """The run that starts under this one, the next line of its text."""
    below = [r for r in runs if abs(left(r[0]) - left(run[0])) < 0.5 and r[0][1] > run[0][1] + 0.5]
    return min(below, key=lambda r: r[0][1], default=None)


def check_words(line, words, where, faults):
    """The words after the label: the list's first words, whole, "…" after
    the last exactly when some are left out. Returns whether it was cut."""
    shown = line[1:]
    cut = bool(shown) and shown[-1].endswith(ELLIPSIS)
    if cut:
        shown[-1] = shown[-1][: -len(ELLIPSIS)]
    if shown != words[: len(shown)] or cut != (len(shown) < len(words)) or (not cut and shown != words):
        faults.append(f"{where}: {' '.join(line)!r} for {' '.join(words)!r}")
    return cut


def check_pdf(pdf, form, month, week_pages, almanac, counted, faults):
    checked, cuts, whole = 0, 0, 0
    pages = pages_of(pdf)
    # The panel's lines start left of its day number on a desk page, under
    # it in a month cell.
    reach = 5 if form == "wall" else 80
    for page_number, words in enumerate(pages, start=1):
        numbers = day_numbers(words)
        runs = runs_of(words)
        heads = [r for r in runs if r[1][0] == "宜"]
        days = {}
        for run in heads:
            above = [n for n in numbers if n[1] < run[0][1] and 0 <= left(n) - left(run[0]) < reach]
            if not above:
                faults.append(f"{form} page {page_number}: {' '.join(run[1])!r} under no day number")
                continue
            number = min(above, key=lambda n: run[0][1] - n[1])
            days.setdefault(number[4], []).append(run)
        for number in numbers:
            date = datetime.date(2026, month, int(number[4]))
            where = f"{form} page {page_number}, {date}"
            if len(days.get(number[4], [])) != 1:
                faults.append(f"{where}: {len(days.get(number[4], []))} lines of 宜 under the day number")
                continue
            checked += 1
            yi = days[number[4]][0]
            ji = under(yi, runs)
            third = under(ji, runs) if ji else None
            a = almanac[date]
            if not ji or ji[1][0] != "忌":
                faults.append(f"{where}: no 忌 under 宜")
                continue
            for line, column in ((yi[1], 24), (ji[1], 25)):
                if check_words(line, a[column].split(), f"{where} {line[0]}", faults):
                    cuts += 1
                else:
                    whole += 1
            if week_pages and date.weekday() >= 5:
                # The week page's Saturday and Sunday have room for two lines.
                expected = None
            elif form == "wall":
                expected = [pillar(date)] + [f for f in counted[date][2:5] if f != "-"]
            else:
                expected = [pillar(date) + "日", "冲" + a[8], "煞" + a[9]]
            if expected is None:
                if third and third[1][0].startswith(pillar(date)):
                    faults.append(f"{where}: a third line in a panel of two")
            elif not third or third[1] != expected:
                faults.append(f"{where}: {third and ' '.join(third[1])!r} under 忌, not {' '.join(expected)!r}")
    return checked, cuts, whole


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    binary, almanac_list, term_list = (os.path.abspath(a) for a in sys.argv[1:])
    for tool in ("pdftotext", "qpdf", "gs"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing; skipped")
            sys.exit(77)
    if not os.path.exists(FONT):
        print(f"{FONT} is missing; skipped")
        sys.exit(77)
    almanac = listed(almanac_list, datetime.date(2026, 6, 1), datetime.date(2027, 1, 31))
    counted = listed(term_list, datetime.date(2026, 6, 1), datetime.date(2027, 1, 31))
    faults, checked, cuts, whole = [], 0, 0, 0
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "wall.ini"), "w") as f:
            f.write("Style: wall\nAlmanac: yes\nHeadings: chinese\n")
        with open(os.path.join(tmp, "almanac.ini"), "w") as f:
            f.write("Almanac: yes\nHeadings: chinese\n")
        with open(os.path.join(tmp, "notes.ini"), "w") as f:
            f.write("07/15 Dentist\n12/22 Solstice\n")
        for form, month, arguments in RUNS:
            base = os.path.join(tmp, f"{form}-{month}")
            common = ["-y", "2026", "-m", str(month), "-f", FONT, "-r", "notes.ini", *arguments]
            subprocess.run([binary, "-P", *common, "-o", base + ".pdf"], check=True, cwd=tmp, env=ENV)
            qpdf = subprocess.run(["qpdf", "--check", base + ".pdf"], capture_output=True, text=True)
            if qpdf.returncode != 0:
                faults.append(f"{form} {month}: qpdf --check: {qpdf.stdout}{qpdf.stderr}")
            note = "Dentist" if month == 7 else "Solstice"
            if not any(w[4] == note for page in pages_of(base + ".pdf") for w in page):
                faults.append(f"{form} {month}: the note {note} is not on the pages")
            c, k, w = check_pdf(base + ".pdf", form, month, "0" in arguments, almanac, counted, faults)
            checked, cuts, whole = checked + c, cuts + k, whole + w
            # The same days in PostScript.
            subprocess.run([binary, "-p", *common, "-o", base + ".ps"], check=True, cwd=tmp, env=ENV)
            gs = subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                                 "-sOutputFile=-", base + ".ps"], capture_output=True, text=True)
            if gs.returncode != 0 or "Error" in gs.stdout + gs.stderr:
                faults.append(f"{form} {month}: Ghostscript: {gs.stderr[-500:]}")
            elif len(LABEL.findall(gs.stdout)) != c:
                faults.append(f"{form} {month}: the PostScript shows 宜 {len(LABEL.findall(gs.stdout))} times, "
                              f"the PDF {c}")
    # The months hold days whose words all fit and days cut at a word.
    if cuts == 0 or whole == 0:
        faults.append(f"{cuts} lines cut and {whole} whole: the cut is not exercised")
    finish(faults, checked, "days")


if __name__ == "__main__":
    main()
