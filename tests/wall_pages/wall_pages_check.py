#!/usr/bin/env python3
"""A wall calendar's month and year pages as readers see them: the words and
their places as poppler's pdftotext -bbox finds them, and their ink as
pdftoppm renders the page (72 dots an inch, one pixel a point).

- The small calendars of the neighbouring months head their columns with the
  weekdays, S M T ... or 日 一 二 ... from the font with Chinese headings, in
  the order of the week's start, and their weekend and holiday numbers are
  red like the page's (Colour: red); a month of another year marks its
  weekends only.
- A note's words stand at least half a line (4.5 points for notes of 9)
  above the day number of the cell under them.
- The times of the terms and the Moon's phases are 8 points or more.
- A month has only the rows it uses, of equal height sharing the grid's
  (February 2027 from Monday: four).
- The year page colours the weekends and holidays as the month pages do.
- Without the wall style, the small calendars have no heads and the year
  page colours no weekend.

    wall_pages_check.py BINARY     exit 0 when every page is right, 77 when pdftotext is missing
"""

import calendar
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from page_words import finish, program_to_check  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>')
ENGLISH_HEADS = "SMTWTFS"
CHINESE_HEADS = "日一二三四五六"
GRID_HEIGHT = 6 * 333 * 72 / 300  # points: six rows of the month page's cells
NOTE_SIZE = 9
TIME = re.compile(r"^\d\d:\d\d$")
# Days off in the arrangement of 2026 that fall in the months the checks show.
HOLIDAYS_2026 = {(9, 25), (9, 26), (9, 27), (10, 1), (10, 2), (10, 3), (10, 4), (10, 5), (10, 6), (10, 7)}
WORKING_2026 = {(9, 20), (10, 10)}


class Page:
    """The words of one page as (x0, y0, x1, y1, text), y downwards, and its pixels."""

    def __init__(self, words, pixels, width):
        self.words = words
        self.pixels = pixels
        self.width = width

    def red(self, box):
        """Whether the ink in the box is mostly red."""
        x0, y0, x1, y1 = (int(v) for v in box[:4])
        red = dark = 0
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                i = 3 * (y * self.width + x)
                r, g, b = self.pixels[i:i + 3]
                if r + g + b < 600:
                    dark += 1
                    red += r > g + 60 and r > b + 60
        return dark > 0 and red * 2 > dark


def word_of(match):
    """A word's box and text. pdftotext guesses the heights of the characters
    drawn from the font (a Type 3 font of one em each) far too tall; their
    widths are true, and a word of n of them is taken as n squares of its
    width / n, centred where pdftotext centres it."""
    x0, y0, x1, y1 = (float(v) for v in match.groups()[:4])
    text = match.group(5)
    if all(ord(c) >= 0x2E80 for c in text):
        side = (x1 - x0) / len(text)
        middle = (y0 + y1) / 2
        y0, y1 = middle - side / 2, middle + side / 2
    return x0, y0, x1, y1, text


def pages_of(pdf, tmp):
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True, text=True).stdout
    word_pages = []
    for page in out.split("<page ")[1:]:
        word_pages.append([word_of(m) for m in WORD.finditer(page)])
    pages = []
    for n, words in enumerate(word_pages, 1):
        prefix = os.path.join(tmp, "page")
        subprocess.run(["pdftoppm", "-r", "72", "-f", str(n), "-l", str(n), "-singlefile", pdf, prefix], check=True)
        with open(prefix + ".ppm", "rb") as f:
            data = f.read()
        magic, width, height, depth, pixels = data.split(maxsplit=4)
        assert magic == b"P6" and depth == b"255"
        pages.append(Page(words, pixels, int(width)))
    return pages


def run(binary, tmp, arguments, ini):
    with open(os.path.join(tmp, "look.ini"), "w", encoding="utf-8") as f:
        f.write(ini)
    pdf = os.path.join(tmp, "out.pdf")
    files = ["-r", os.path.join(DATA, "festivals.ini"), "-r", os.path.join(DATA, "holidays-cn.ini")]
    done = subprocess.run([binary, "-P"] + arguments + files + ["-r", "look.ini", "-o", pdf], cwd=tmp,
                          capture_output=True, env={"PATH": "/nonexistent", "LANG": "C", "TZ": "UTC"})
    if done.returncode != 0:
        raise RuntimeError(f"status {done.returncode}: {done.stderr.decode(errors='replace')}")
    return pages_of(pdf, tmp)


def small_calendar(page, title):
    """The words under a small calendar's title: its heads, then its numbers by row."""
    titles = [w for w in page.words if w[4] == title]
    if len(titles) != 1:
        return None
    t = titles[0]
    # The calendar is 406 dots wide, its title 105 dots from its left; its
    # rows (seven of 39 dots, or six of 46) end 24 dots under the title.
    below = [w for w in page.words if t[0] - 26 < w[0] < t[0] + 73 and t[3] < w[1] < t[3] + 66 and w[3] - w[1] < 8]
    rows = {}
    for w in below:
        rows.setdefault(round((w[1] + w[3]) / 2), []).append(w)
    return [sorted(rows[y]) for y in sorted(rows)]


def check_small_calendars(page, year, month, week_start, chinese, wall, page_of):
    """Faults of the two small calendars on the page of a month: a number is
    red where the month's own page (page_of) has it red, on a wall calendar;
    of a month in another year, whose holidays the page does not know, where
    it is a weekend."""
    faults = []
    if wall and week_start == "monday" and (year, month) == (2027, 2):
        # Four full weeks leave no cell free.
        if any(w[4] in ("January", "March", "2027年1月", "2027年3月") for w in page.words):
            faults.append("small calendars on a month without a free cell")
        return faults
    for delta in (-1, 1):
        y, m = (year, month + delta) if 1 <= month + delta <= 12 else (year + delta, (month + delta - 1) % 12 + 1)
        title = f"{y}年{m}月" if chinese else calendar.month_name[m]
        rows = small_calendar(page, title)
        if rows is None:
            faults.append(f"no small calendar titled {title}")
            continue
        heads = CHINESE_HEADS if chinese else ENGLISH_HEADS
        order = heads[1:] + heads[0] if week_start == "monday" else heads
        if wall:
            shown = "".join(w[4] for w in rows[0]) if rows else ""
            if shown != order:
                faults.append(f"{title}: heads {shown!r}, not {order!r}")
            rows = rows[1:]
        elif rows and not rows[0][0][4].isdigit():
            faults.append(f"{title}: heads on a classic page")
        numbers = [w for row in rows for w in row]
        if [int(w[4]) for w in numbers] != list(range(1, calendar.monthrange(y, m)[1] + 1)):
            faults.append(f"{title}: the numbers are {[w[4] for w in numbers]}")
            continue
        own = day_numbers(page_of(y, m)) if wall and y == year else {}
        marks = 0
        for w in numbers:
            day = datetime.date(y, m, int(w[4]))
            marked = wall and (page_of(y, m).red(own[day.day]) if own else day.weekday() >= 5)
            marks += marked
            if page.red(w) != marked:
                faults.append(f"{title} {day.day}: {'red' if page.red(w) else 'black'}")
        if wall and marks < 8:
            faults.append(f"{title}: {marks} numbers red, fewer than its weekends")
    return faults


def day_numbers(page):
    """The big day numbers of a month page's cells (from 20 points), by day."""
    return {int(w[4]): w for w in page.words if w[4].isdigit() and int(w[4]) <= 31 and w[3] - w[1] > 18}


def check_rows(page, year, month, week_start):
    """Faults of the rows of a month page: as many as the month uses, of equal height sharing the grid's."""
    numbers = day_numbers(page)
    first = datetime.date(year, month, 1).weekday()
    lead = first if week_start == "monday" else (first + 1) % 7
    length = calendar.monthrange(year, month)[1]
    used = (lead + length + 6) // 7
    tops = sorted({round(w[1], 1) for w in numbers.values()})
    if len(tops) != used:
        return [f"{len(tops)} rows of day numbers, not {used}"]
    steps = {round(b - a) for a, b in zip(tops, tops[1:])}
    if len(steps) != 1 or abs(steps.pop() - GRID_HEIGHT / used) > 1:
        return [f"rows at {tops}, not {GRID_HEIGHT / used:.1f} points apart"]
    return []


def check_notes(page):
    """Faults of the notes' distance from the day numbers of the cells under them."""
    faults = []
    numbers = list(day_numbers(page).values())
    notes = [w for w in page.words if 8 < w[3] - w[1] < 9.5 and not TIME.match(w[4])]
    for note in notes:
        under = [n for n in numbers if n[0] - 5 < note[0] < n[0] + 90 and n[1] > note[1]]
        if not under:
            continue
        number = min(under, key=lambda n: n[1])
        white = number[1] - note[3]
        if white < NOTE_SIZE / 2:
            faults.append(f"{note[4]!r} stands {white:.1f} points above {number[4]}")
    return faults


def check_times(page):
    times = [w for w in page.words if TIME.match(w[4])]
    if not times:
        return ["no times of the terms and phases"]
    small = [w[4] for w in times if w[3] - w[1] < 8 * 0.925 - 0.05]
    return [f"times under 8 points: {small}"] if small else []


def check_year_page(page, wall):
    """Faults of the colours of the year page of 2026."""
    faults = []
    words = page.words
    titles = {calendar.month_name[m]: m for m in (9, 10)}
    for w in words:
        if w[4] not in titles:
            continue
        m = titles[w[4]]
        cells = [n for n in words if n[4].isdigit() and w[0] - 60 < n[0] < w[0] + 120 and w[3] + 8 < n[1] < w[3] + 110
                 and 1 <= int(n[4]) <= calendar.monthrange(2026, m)[1] and n[3] - n[1] < 8]
        for n in cells:
            day = datetime.date(2026, m, int(n[4]))
            holiday = (m, day.day) in HOLIDAYS_2026
            marked = holiday or (wall and day.weekday() >= 5 and (m, day.day) not in WORKING_2026)
            if page.red(n) != marked:
                faults.append(f"year page {day}: {'red' if page.red(n) else 'black'}")
    return faults


def main():
    binary = program_to_check(__doc__)
    if shutil.which("pdftoppm") is None:
        print("pdftoppm is missing; skipped")
        sys.exit(77)
    fonts = [False] + ([True] if os.path.exists(FONT) else [])
    faults = []
    checked = 0
    with tempfile.TemporaryDirectory() as tmp:
        for font in fonts:
            for chinese in ([False, True] if font else [False]):
                for week_start in ("sunday", "monday"):
                    for style in ("wall", "classic"):
                        ini = f"Style: {style}\nColour: red\nWeek: {week_start.capitalize()}\n"
                        ini += (f"Font: {FONT}\n" if font else "") + ("Headings: chinese\n" if chinese else "")
                        name = f"{style} {week_start} {'font' if font else 'built-in'}{' chinese' if chinese else ''}"
                        wall = style == "wall"
                        pages = {}

                        def page_of(year, month):
                            if (year, month) not in pages:
                                (pages[year, month],) = run(binary, tmp, ["-T", "-y", str(year), "-m", str(month)], ini)
                            return pages[year, month]

                        for year, month in ((2026, 10), (2027, 1), (2027, 2), (2027, 9)):
                            checked += 1
                            try:
                                page = page_of(year, month)
                            except (RuntimeError, ValueError) as e:
                                faults.append(f"{name} {year}-{month}: {e}")
                                continue
                            found = check_small_calendars(page, year, month, week_start, chinese, wall, page_of)
                            if wall:
                                found += check_rows(page, year, month, week_start) + check_notes(page)
                                found += check_times(page)
                            faults += [f"{name} {year}-{month:02}: {f}" for f in found]
                        if chinese:
                            continue
                        checked += 1
                        (page,) = run(binary, tmp, ["-y", "2026", "-m", "13"], ini)
                        faults += [f"{name}: {f}" for f in check_year_page(page, wall)]
    finish(faults, checked, "pages")


if __name__ == "__main__":
    main()
