#!/usr/bin/env python3
"""The text calendars as a terminal shows them, for every year of the table.

    terminal_text_check.py BINARY

1. No line of any text form is wider than 80 columns, measured as a terminal
   does: a character that unicodedata.east_asian_width calls wide (W) or
   full-width (F) takes two columns, every other one. GB, BIG-5 and HZ are
   decoded with Python's codecs first.
2. No two marks of the ASCII compact forms touch: every word of their lines
   is one number, one mark or one head, three characters at most.
3. Every ISO 8601 week number that -w writes, in the compact year and in the
   month calendars, weeks from Monday and from Sunday, is the week that
   datetime.date.isocalendar() gives each day of its row: a row from Monday
   is one ISO week; a row from Sunday is labelled by its Monday, so its
   Sunday belongs to the week before.
"""

import concurrent.futures
import datetime
import os
import subprocess
import sys
import unicodedata

FIRST_YEAR, LAST_YEAR = 1841, 2100
CODECS = {"-a": "ascii", "-u": "utf-8", "-t": "utf-8", "-g": "gb2312", "-b": "big5", "-z": "hz"}


def forms(year):
    """(codec option, environment, arguments) of every text form for one year."""
    y = str(year)
    zh = {"LC_ALL": "zh_CN.UTF-8"}
    runs = []
    for mode in ("-a", "-u", "-t"):
        runs += [(mode, {}, [mode, y]), (mode, {}, [mode, "-w", "-M", y]), (mode, {}, [mode, "-8", "-w", y])]
        runs += [(mode, {}, [mode, "-3", "-w", "-y", y, "-m", "1"]),
                 (mode, {}, [mode, "-3", "-M", "-w", "-y", y, "-m", "12"]),
                 (mode, {}, [mode, "-1", "-y", y, "-m", "2"])]
    runs += [("-u", zh, ["-u", "-w", y]), ("-t", zh, ["-t", "-3", "-w", "-M", "-y", y, "-m", "6"])]
    for mode in ("-a", "-u", "-t", "-g", "-b", "-z"):
        runs.append((mode, {}, [mode, "-w", "-y", y, "-m", "0"] + (["-8"] if mode in ("-u", "-b") else [])))
    runs.append(("-u", zh, ["-u", "-w", "-M", "-8", "-y", y, "-m", "0"]))
    return runs


def run(binary, environment, arguments):
    env = {"LANG": "C", "TZ": "UTC", "PATH": "/nonexistent"}
    env.update(environment)
    result = subprocess.run([binary] + arguments, env=env, capture_output=True, stdin=subprocess.DEVNULL,
                            timeout=60)
    if result.returncode != 0:
        raise SystemExit(f"{' '.join(arguments)}: status {result.returncode}: {result.stderr.decode(errors='replace')}")
    return result.stdout


def columns(line):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


def touching_marks(text):
    """The lines of an ASCII compact form (Ba Zi aside) where two marks touch.

    A line of numbers or marks has no lower-case letter (titles and heads do);
    each of its words is one number or mark of three characters at most. The
    first line is the year."""
    return [line for line in text.split("\n")[1:]
            if not any(c.islower() for c in line) and any(len(word) > 3 for word in line.split())]


def widest_lines(binary, year):
    """The lines over 80 columns of every form of the year, and the lines of
    the ASCII compact forms where marks touch, as (arguments, width, line)."""
    found = []
    for mode, environment, arguments in forms(year):
        text = run(binary, environment, arguments).decode(CODECS[mode])
        shown = " ".join(arguments)
        found += [(shown, columns(line), line) for line in text.split("\n") if columns(line) > 80]
        compact = "-3" in arguments or "-m" not in arguments
        if mode == "-a" and compact and "-1" not in arguments and "-8" not in arguments:
            found += [(shown, columns(line), "marks touch: " + line) for line in touching_marks(text)]
    return found


def expected_week(day, column, monday_first):
    # A Sunday-first row is labelled by its Monday: its Sunday, column 0,
    # is the last day of the week before.
    if not monday_first and column == 0:
        day += datetime.timedelta(days=1)
    return day.isocalendar()[1]


def compact_weeks(binary, year, monday_first):
    """(date, label, expected) for every day of the ASCII compact year with -w."""
    text = run(binary, {}, ["-a", "-w"] + (["-M"] if monday_first else []) + [str(year)]).decode("ascii")
    lines = text.split("\n")
    found = []
    band = -1
    row = None
    for line in lines[1:]:
        if line.lstrip().startswith("Wk"):
            band += 1
            row = 0
            continue
        if row is None or not line.strip():
            row = None if not line.strip() else row
            continue
        row += 1
        if row % 2 == 0:
            continue  # the marks' line
        for slot in range(3):
            month = band * 3 + slot + 1
            start = slot * 26  # three columns of week number, seven days of three, two blanks
            label = line[start:start + 2].strip()
            for column in range(7):
                number = line[start + 3 + 3 * column + 1:start + 3 + 3 * column + 3].strip()
                if not number:
                    continue
                day = datetime.date(year, month, int(number))
                found.append((day, int(label), expected_week(day, column, monday_first)))
    return found


def month_calendar_weeks(binary, year, monday_first):
    """(date, label, expected) for every day of the ASCII month calendars with -w."""
    text = run(binary, {}, ["-a", "-w", "-y", str(year), "-m", "0"] + (["-M"] if monday_first else []))
    month = 0
    found = []
    for line in text.decode("ascii").split("\n"):
        if line.startswith("Wk  "):
            month += 1
            continue
        if month == 0 or len(line) < 6 or not line[:2].strip().isdigit():
            continue
        label = int(line[:2])
        for column in range(7):
            number = line[4 + 10 * column:6 + 10 * column].strip()
            if number:
                day = datetime.date(year, month, int(number))
                found.append((day, label, expected_week(day, column, monday_first)))
    return found


def check_year(binary, year):
    problems = [f"{args}: {width} columns: {line!r}" for args, width, line in widest_lines(binary, year)]
    for monday_first in (False, True):
        for name, weeks in (("compact", compact_weeks), ("month", month_calendar_weeks)):
            days = weeks(binary, year, monday_first)
            length = 366 if year % 4 == 0 and (year % 100 != 0 or year % 400 == 0) else 365
            if len({d for d, _, _ in days}) != length or len(days) != length:
                problems.append(f"{year} {name} monday={monday_first}: {len(days)} days read, not {length}")
            problems += [f"{year} {name} monday={monday_first}: {d} labelled week {got}, ISO week {want}"
                         for d, got, want in days if got != want]
    return problems


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        results = list(pool.map(lambda y: check_year(binary, y), range(FIRST_YEAR, LAST_YEAR + 1)))
    problems = [p for result in results for p in result]
    for problem in problems[:40]:
        print(problem)
    if problems:
        print(f"{len(problems)} problems")
        return 1
    print(f"years {FIRST_YEAR}-{LAST_YEAR}: every line within 80 columns, every ISO week number right")
    return 0


if __name__ == "__main__":
    sys.exit(main())
