#!/usr/bin/env python3
"""Checks data/holidays-cn.ini, China's official holiday arrangement.

    holidays_cn_check.py form      the file as Moonleaf reads it
    holidays_cn_check.py package   the file against the package it was made from

"form": every line is a comment, a blank, the key "Covers: FIRST-LAST"
(once, before the days, naming the first and last year of the days) or a
one-year note of a day off ("YYYY/MM/DD* 中文 English") or of a working
weekend day ("YYYY/MM/DD! ..."), in date order, each day once, the years
without a gap, and the header names the version of chinese-days that
tools/holidays_cn/package-lock.json pins.

"package": every day of the file against the package's own JSON table
(dist/chinese-days.json: the days off, the working days), both ways, and the
generator run again reproduces the file byte for byte. It needs the package
installed (npm ci in tools/holidays_cn); without it the test is skipped
(status 77).
"""
import datetime
import json
import os
import re
import shutil
import subprocess
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(SOURCE, "data", "holidays-cn.ini")
TOOL = os.path.join(SOURCE, "tools", "holidays_cn")
PACKAGE = os.path.join(TOOL, "node_modules", "chinese-days")

COVERS = re.compile(r"^Covers: (\d{4})-(\d{4})$")
LINE = re.compile(r"^(\d{4})/(\d{2})/(\d{2})([*!]) (\S+) (.+)$")
WORKING = re.compile(r"^(\S+)调休上班$")
WORKING_ENGLISH = re.compile(r"^Working day \((.+)\)$")

failures = []


def fail(message):
    failures.append(message)


def read_days():
    """The file's days: {date: (mark, chinese, english)}, the header and the
    years of its Covers key, [(first, last)] for each."""
    days = {}
    header = []
    covers = []
    previous = None
    with open(DATA, encoding="utf-8") as f:
        text = f.read()
    if not text.endswith("\n") or "\r" in text:
        fail("the file must end in a line feed and have no CR")
    for number, line in enumerate(text.split("\n")[:-1], 1):
        if line.startswith("#"):
            if not days:
                header.append(line)
            continue
        if line == "":
            continue
        c = COVERS.match(line)
        if c:
            if days:
                fail(f"line {number}: Covers after the days")
            covers.append((int(c.group(1)), int(c.group(2))))
            continue
        m = LINE.match(line)
        if not m:
            fail(f"line {number}: not a one-year note: {line!r}")
            continue
        year, month, day, mark, chinese, english = m.groups()
        try:
            date = datetime.date(int(year), int(month), int(day))
        except ValueError:
            fail(f"line {number}: no such day: {line!r}")
            continue
        if previous is not None and date <= previous:
            fail(f"line {number}: {date} is not after {previous}")
        previous = date
        if mark == "!":
            if date.weekday() < 5:
                fail(f"line {number}: a working day on a weekday: {date}")
            c, e = WORKING.match(chinese), WORKING_ENGLISH.match(english)
            if not c or not e:
                fail(f"line {number}: a working day must name its holiday: {line!r}")
                continue
            chinese, english = c.group(1), e.group(1)
        days[date] = (mark, chinese, english)
    return days, header, covers


def pinned_version():
    with open(os.path.join(TOOL, "package-lock.json"), encoding="utf-8") as f:
        return json.load(f)["packages"]["node_modules/chinese-days"]["version"]


def check_form(days, header, covers):
    version = pinned_version()
    if not any(f"chinese-days {version} " in line for line in header):
        fail(f"the header does not name chinese-days {version}")
    years = sorted({d.year for d in days})
    if not years:
        fail("the file holds no days")
        return
    if years != list(range(years[0], years[-1] + 1)):
        fail(f"years missing between {years[0]} and {years[-1]}")
    if not any(f"{years[0]} to {years[-1]}" in line for line in header):
        fail(f"the header does not say {years[0]} to {years[-1]}")
    if covers != [(years[0], years[-1])]:
        fail(f"the file must say once Covers: {years[0]}-{years[-1]}, it says {covers}")
    for year in years:
        offs = sum(1 for d, v in days.items() if d.year == year and v[0] == "*")
        # Every arrangement has at least New Year, the Spring Festival and National Day.
        if offs < 10:
            fail(f"{year}: only {offs} days off")


def check_package(days):
    with open(os.path.join(PACKAGE, "dist", "chinese-days.json"), encoding="utf-8") as f:
        table = json.load(f)
    expected = {}
    for mark, key in (("*", "holidays"), ("!", "workdays")):
        for iso, value in table[key].items():
            english, chinese, _ = value.split(",")
            expected[datetime.date.fromisoformat(iso)] = (mark, chinese, english)
    for date in sorted(expected.keys() | days.keys()):
        if expected.get(date) != days.get(date):
            fail(f"{date}: the package has {expected.get(date)}, the file {days.get(date)}")
    node = shutil.which("node")
    if node is None:
        fail("node is needed to rerun the generator")
        return
    made = subprocess.run([node, "generate.js"], cwd=TOOL, capture_output=True, check=False)
    if made.returncode != 0:
        fail("generate.js failed: " + made.stderr.decode(errors="replace"))
        return
    with open(DATA, "rb") as f:
        if f.read() != made.stdout:
            fail("generate.js does not reproduce the file byte for byte")


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else "form"
    days, header, covers = read_days()
    if what == "form":
        check_form(days, header, covers)
    elif what == "package":
        if not os.path.isdir(PACKAGE):
            print("chinese-days is not installed (npm ci in tools/holidays_cn): skipped")
            return 77
        check_package(days)
    else:
        print(f"usage: {sys.argv[0]} form|package", file=sys.stderr)
        return 2
    for message in failures[:20]:
        print(message)
    if failures:
        print(f"{len(failures)} faults in {DATA}")
        return 1
    print(f"{len(days)} days checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
