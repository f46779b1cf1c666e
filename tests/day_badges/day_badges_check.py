#!/usr/bin/env python3
"""The badges of China's official days as PDF readers see them: on the month
pages and desk pages of 2026, drawn with festivals.ini and holidays-cn.ini
(and a family's file of its own holidays and a working Saturday, which is no
official arrangement), poppler's pdftotext -bbox must find 休 in the cell or
panel of every official day off, 班 in that of every official working day,
and no badge anywhere else: not on the festivals' days, not on the family's;
from the built-in glyphs and, where it is installed, from the CJK font.

For 2027, which the arrangement does not cover, the holiday file's statutory
days of the law are the official days: 休 on 1 January, 除夕 to 初三 (5-8
February), 清明 (5 April), 1-2 May, 端午 (9 June), 中秋 (15 September) and
1-3 October, and no 班 anywhere: on the month pages made from the Chinese
files with the font, and from the English files without one.

A month page's badge belongs to the day whose number stands nearest before
it in the same row of the grid; a desk page's to the nearest day number.
Pages may be drawn upright or turned: only the relative positions count,
the axes taken from the weekday heads.

    day_badges_check.py BINARY     exit 0 when every page is right, 77 when pdftotext is missing
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from page_words import finish, pages_of, program_to_check  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
YEAR = 2026
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
BADGES = {"*": "休", "!": "班"}
FAMILY = "# A family's own days: no official arrangement.\n03/10* Family day off\n2026/03/14! Stocktaking\n"
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"  # fonts-noto-cjk, where installed
SHEETS = {"default": "", "a3": "Paper: A3\n", "letter": "Paper: Letter\n"}
# The days off of the law of 2024 in 2027, from the almanac: 春节 on 6
# February (除夕 the 29th of a 29-day twelfth month), 清明 on 5 April, 端午 on 9
# June, 中秋 on 15 September.
STATUTORY_2027 = {datetime.date(2027, m, d): "休" for m, d in (
    (1, 1), (2, 5), (2, 6), (2, 7), (2, 8), (4, 5), (5, 1), (5, 2), (6, 9), (9, 15), (10, 1), (10, 2), (10, 3))}
FILES = {"zh": ["festivals.ini", "festivals-more.ini", "holidays-cn.ini"],
         "en": ["festivals-en.ini", "festivals-more-en.ini", "holidays-cn-en.ini"]}


def official_days():
    """{date: badge} of the 2026 arrangement in data/holidays-cn.ini."""
    days = {}
    with open(os.path.join(SOURCE, "data", "holidays-cn.ini"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"(\d{4})/(\d\d)/(\d\d)([*!])", line)
            if m and int(m.group(1)) == YEAR:
                days[datetime.date(YEAR, int(m.group(2)), int(m.group(3)))] = BADGES[m.group(4)]
    return days


def axes(words, first_weekday):
    """The axis the weekday heads spread along, its direction from the first
    column to the last, and the column pitch; None without seven heads."""
    heads = [w for w in words if w[4] in WEEKDAYS]
    if len(heads) != 7:
        return None
    spread = [max(h[a] for h in heads) - min(h[a] for h in heads) for a in (0, 1)]
    col_axis = 0 if spread[0] > spread[1] else 1
    first = next(h for h in heads if h[4] == WEEKDAYS[first_weekday])
    last = next(h for h in heads if h[4] == WEEKDAYS[(first_weekday + 6) % 7])
    sign = 1 if last[col_axis] > first[col_axis] else -1
    return col_axis, sign, spread[col_axis] / 6


def day_numbers(words, across):
    """The day numbers of the grid or the panels: the largest numbers of one
    or two digits."""
    numbers = [w for w in words if w[4].isdigit() and len(w[4]) <= 2]
    if not numbers:
        return []
    size = max(w[2 + across] for w in numbers)
    return [w for w in numbers if abs(w[2 + across] - size) < 0.1 * size]


def month_page_badges(words, month, first_weekday, year=YEAR):
    """{date: badge} found on a month page, and faults."""
    found = axes(words, first_weekday)
    if found is None:
        return {}, ["no seven weekday heads"]
    col_axis, sign, pitch = found
    row_axis = 1 - col_axis
    days = day_numbers(words, row_axis)
    badges, faults = {}, []
    for b in (w for w in words if w[4] in BADGES.values()):
        # The day number of its cell: in its row, before it and less than a
        # cell away.
        same_row = [d for d in days if abs(d[row_axis] - b[row_axis]) < pitch / 2
                    and 0 < sign * (b[col_axis] - d[col_axis]) < pitch]
        if len(same_row) != 1:
            faults.append(f"{b[4]} at ({b[0]:.0f}, {b[1]:.0f}) in no single day's cell")
            continue
        date = datetime.date(year, month, int(same_row[0][4]))
        if date in badges:
            faults.append(f"{date}: two badges")
        badges[date] = b[4]
    return badges, faults


def desk_page_badges(words, month):
    """{date: badge} found on a desk page of one month: each badge by the
    nearest day number."""
    # The weekday names run along the text; the numbers' size is across it.
    names = [w for w in words if w[4] in WEEKDAYS]
    if not names:
        return {}, ["no weekday names"]
    across = 1 if names[0][2] > names[0][3] else 0
    days = day_numbers(words, across)
    # A badge close after the lunar text may be read as the end of its word.
    marks = [w for w in words if w[4][-1:] in BADGES.values() and w[4][:-1] not in BADGES.values()]
    badges, faults = {}, []
    for b in marks:
        if not days:
            faults.append(f"{b[4]} on a page without day numbers")
            continue
        d = min(days, key=lambda d: (d[0] - b[0]) ** 2 + (d[1] - b[1]) ** 2)
        date = datetime.date(YEAR, month, int(d[4]))
        if date in badges:
            faults.append(f"{date}: two badges")
        badges[date] = b[4][-1]
    return badges, faults


def run(binary, tmp, name, arguments, year=YEAR, files=("festivals.ini", "holidays-cn.ini", "family.ini")):
    pdf = os.path.join(tmp, name + ".pdf")
    reads = [word for data in files for word in ("-r", data)]
    subprocess.run([binary, "-P", "-y", str(year), *arguments, *reads, "-o", pdf], check=True, cwd=tmp,
                   stderr=subprocess.DEVNULL, env={"PATH": "/nonexistent", "LANG": "C", "TZ": "UTC"})
    return pages_of(pdf)


def compare(label, found, want):
    faults = []
    for date in sorted(set(found) | set(want)):
        if found.get(date) != want.get(date):
            faults.append(f"{label} {date}: {found.get(date, 'no badge')}, not {want.get(date, 'none')}")
    return faults


def main():
    binary = program_to_check(__doc__)
    official = official_days()
    faults = [] if len(official) == 39 else [f"{len(official)} official days of {YEAR}, not 39"]
    checked = 0
    with tempfile.TemporaryDirectory() as tmp:
        for data in FILES["zh"] + FILES["en"]:
            shutil.copy(os.path.join(SOURCE, "data", data), tmp)
        with open(os.path.join(tmp, "family.ini"), "w") as f:
            f.write(FAMILY)
        # Month pages, weeks from Sunday and from Monday, on three sheets.
        for sheet, key in SHEETS.items():
            with open(os.path.join(tmp, sheet + ".ini"), "w") as f:
                f.write(key)
            for week, (option, first_weekday) in {"sunday": ([], 6), "monday": (["-M"], 0)}.items():
                label = f"month pages {week} {sheet}"
                pages = run(binary, tmp, f"{week}-{sheet}", ["-m", "0", *option, "-r", sheet + ".ini"])
                if len(pages) != 12:
                    faults.append(f"{label}: {len(pages)} pages")
                    continue
                found = {}
                for month, words in enumerate(pages, start=1):
                    badges, page_faults = month_page_badges(words, month, first_weekday)
                    faults += [f"{label} {YEAR}-{month:02}: {fault}" for fault in page_faults]
                    found.update(badges)
                    checked += 1
                faults += compare(label, found, official)
        # With the CJK font the badges are the font's characters.
        if os.path.exists(FONT):
            label = "month pages with the font"
            found = {}
            for month, words in enumerate(run(binary, tmp, "font", ["-m", "0", "-f", FONT]), start=1):
                badges, page_faults = month_page_badges(words, month, 6)
                faults += [f"{label} {YEAR}-{month:02}: {fault}" for fault in page_faults]
                found.update(badges)
                checked += 1
            faults += compare(label, found, official)
        # Desk pages of the months with official days, in the two-page and the
        # week form.
        for desk in ("3", "4"):
            for month in sorted({d.month for d in official}):
                label = f"desk {desk} {YEAR}-{month:02}"
                found = {}
                for words in run(binary, tmp, f"desk{desk}-{month}", ["-d", desk, "-m", str(month)]):
                    badges, page_faults = desk_page_badges(words, month)
                    faults += [f"{label}: {fault}" for fault in page_faults]
                    found.update(badges)
                    checked += 1
                faults += compare(label, found, {d: b for d, b in official.items() if d.month == month})
        # 2027: the law's days, in Chinese with the font and in English without.
        for language, font in (("zh", ["-f", FONT]), ("en", [])):
            if font and not os.path.exists(FONT):
                continue
            label = f"month pages of 2027 ({language})"
            found = {}
            pages = run(binary, tmp, f"2027-{language}", ["-m", "0", *font], 2027, FILES[language])
            for month, words in enumerate(pages, start=1):
                badges, page_faults = month_page_badges(words, month, 6, 2027)
                faults += [f"{label} 2027-{month:02}: {fault}" for fault in page_faults]
                found.update(badges)
                checked += 1
            faults += compare(label, found, STATUTORY_2027)
    finish(faults, checked, "pages")


if __name__ == "__main__":
    main()
