#!/usr/bin/env python3
"""The month pages' weeks as readers see them: the day numbers, weekday heads
and ISO week labels of whole years of month pages, found by poppler's
pdftotext -bbox in the PDF documents, with English heads, and with Chinese
ones (星期一) drawn from a font where fonts-noto-cjk is installed. (The PostScript pages draw the same
layout; their outlined weekend numbers are no text a reader extracts.)

For each page the heads give the column axis (the one along which they
spread) and its direction (from the "Wk" head of the week labels); each day
number must stand under the head of its weekday, its row must be the week it
falls in, and each row's label must be the ISO week that Python's
date.isocalendar() gives the row's Monday. Pages may be drawn upright or
turned: only the relative positions count.

    week_pages_check.py BINARY     exit 0 when every page is right, 77 when a reader is missing
"""

import datetime
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from page_words import finish, pages_of, program_to_check  # noqa: E402

WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
CHINESE_WEEKDAYS = ["星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"]
CJK_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FIXTURES = {
    # a resource file, the weekday of the first column (0 = Monday, as
    # date.weekday()), the heads from Monday, and whether it needs the font
    "monday": ("Week: Monday\nWeek numbers: yes\n", 0, WEEKDAYS, False),
    "sunday": ("Week numbers: yes\n", 6, WEEKDAYS, False),
    "chinese-monday": ("Week: Monday\nWeek numbers: yes\nHeadings: chinese\n", 0, CHINESE_WEEKDAYS, True),
    "chinese-sunday": ("Week numbers: yes\nHeadings: chinese\n", 6, CHINESE_WEEKDAYS, True),
}
YEARS = (2026, 2027)  # 2026 has 53 ISO weeks; its last days and 2027's first share week 53


def check_page(words, year, month, first_weekday, weekdays):
    """What is wrong with one month page, as a list of lines."""
    faults = []
    heads = [w for w in words if w[4] in weekdays]
    wk = [w for w in words if w[4] == "Wk"]
    if len(heads) != 7 or len(wk) != 1:
        return [f"{len(heads)} weekday heads and {len(wk)} 'Wk' heads"]
    spread = [max(h[a] for h in heads) - min(h[a] for h in heads) for a in (0, 1)]
    col_axis = 0 if spread[0] > spread[1] else 1
    row_axis = 1 - col_axis
    sign = 1 if sum(h[col_axis] for h in heads) / 7 > wk[0][col_axis] else -1
    heads.sort(key=lambda h: sign * h[col_axis])
    expected_heads = [weekdays[(first_weekday + i) % 7] for i in range(7)]
    if [h[4] for h in heads] != expected_heads:
        faults.append(f"heads {[h[4] for h in heads]}")
    head_row = sum(h[row_axis] for h in heads) / 7
    numbers = [w for w in words if w[4].isdigit()]
    # The day numbers are the largest "1" of the page (the year of the title
    # is larger still), the labels in the type of "Wk".
    day_size = max(w[2 + row_axis] for w in numbers if w[4] == "1")
    days = [w for w in numbers if abs(w[2 + row_axis] - day_size) < 0.1 * day_size]
    labels = [w for w in numbers if abs(w[2 + row_axis] - wk[0][2 + row_axis]) < 0.15 * wk[0][2 + row_axis]
              and sign * (w[col_axis] - heads[0][col_axis]) < 0]
    # Rows from the heads outwards.
    away = 1 if sum(d[row_axis] for d in days) / max(len(days), 1) > head_row else -1
    length = (datetime.date(year + month // 12, month % 12 + 1, 1) - datetime.date(year, month, 1)).days
    if sorted(int(d[4]) for d in days) != list(range(1, length + 1)):
        return faults + [f"day numbers {sorted(int(d[4]) for d in days)}"]
    row_places = sorted({round(away * d[row_axis], 1) for d in days})
    pitch = (row_places[-1] - row_places[0]) / max(len(row_places) - 1, 1)
    first = datetime.date(year, month, 1)
    first_column = (first.weekday() - first_weekday) % 7
    rows = {}
    for d in days:
        date = datetime.date(year, month, int(d[4]))
        column = min(range(7), key=lambda i: abs(heads[i][col_axis] - d[col_axis]))
        want_column = (date.weekday() - first_weekday) % 7
        row = round((away * d[row_axis] - row_places[0]) / pitch)
        want_row = (first_column + date.day - 1) // 7
        if column != want_column or row != want_row:
            faults.append(f"{date}: column {column} row {row}, not {want_column} {want_row}")
        rows.setdefault(want_row, (d[row_axis], date - datetime.timedelta(days=want_column)))
    for row, (place, row_start) in sorted(rows.items()):
        monday = row_start + datetime.timedelta(days=(7 - first_weekday) % 7)
        found = [w[4] for w in labels if abs(w[row_axis] - place) < pitch / 3]
        want = str(monday.isocalendar()[1])
        if found != [want]:
            faults.append(f"row {row} (Monday {monday}): labels {found}, not {want}")
    if len(labels) != len(rows):
        faults.append(f"{len(labels)} week labels for {len(rows)} rows")
    return faults


def main():
    binary = program_to_check(__doc__)
    faults = []
    checked = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, (text, first_weekday, weekdays, font) in FIXTURES.items():
            if font and not os.path.exists(CJK_FONT):
                print(f"{name}: {CJK_FONT} is missing; left out")
                continue
            ini = os.path.join(tmp, name + ".ini")
            with open(ini, "w") as f:
                f.write(text)
            for year in YEARS:
                pdf = os.path.join(tmp, f"{name}-{year}.pdf")
                subprocess.run([binary, "-P", "-y", str(year), "-m", "0", "-r", ini, "-o", pdf]
                               + (["-f", CJK_FONT] if font else []), check=True,
                               cwd=tmp, env={"PATH": "/nonexistent", "LANG": "C", "TZ": "UTC"})
                pages = pages_of(pdf)
                if len(pages) != 12:
                    faults.append(f"{name} {year}: {len(pages)} pages")
                    continue
                for month, words in enumerate(pages, start=1):
                    checked += 1
                    for fault in check_page(words, year, month, first_weekday, weekdays):
                        faults.append(f"{name} {year}-{month:02}: {fault}")
    finish(faults, checked, "month pages")


if __name__ == "__main__":
    main()
