#!/usr/bin/env python3
"""Checks data/holidays-cn.ini and data/holidays-cn-en.ini, China's official
holiday arrangement named in Chinese and in English.

    holidays_cn_check.py form      the files as Moonleaf reads them
    holidays_cn_check.py package   the files against the package they were made from

"form": every line is a comment, a blank, the key "Covers: FIRST-LAST"
(once, before the days, naming the first and last year of the days), a
statutory day of a law ("Statutory: YEARS DATE* NAME", before the days) or a
one-year note of a day off ("YYYY/MM/DD* NAME") or of a working weekend day
("YYYY/MM/DD! ..."), in date order, each day once, the years without a gap,
and the header names the version of chinese-days that
tools/holidays_cn/package-lock.json pins. The Chinese file names every day in
Chinese only; the English one has the same lines, the names in English only.

"package": every day of the files against the package's own JSON table
(dist/chinese-days.json: the days off, the working days), both ways, but for
the days that the generator mends after the State Council's notices (there
the file has a day off that the package leaves out), and the generator run
again reproduces each file byte for byte. It needs the package installed
(npm ci in tools/holidays_cn); without it the test is skipped (status 77).
"""
import datetime
import json
import os
import re
import shutil
import subprocess
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FILES = {"zh": os.path.join(SOURCE, "data", "holidays-cn.ini"), "en": os.path.join(SOURCE, "data", "holidays-cn-en.ini")}
TOOL = os.path.join(SOURCE, "tools", "holidays_cn")
PACKAGE = os.path.join(TOOL, "node_modules", "chinese-days")

COVERS = re.compile(r"^Covers: (\d{4})-(\d{4})$")
STATUTORY = re.compile(r"^Statutory: (\d{4})(?:-(\d{4}))? (L?\d\d/\d\d|T\d\d)\* (.+)$")
LINE = re.compile(r"^(\d{4})/(\d{2})/(\d{2})([*!]) (.+)$")
WORKING = {"zh": re.compile(r"^(\S+)调休上班$"), "en": re.compile(r"^Working day \((.+)\)$")}
# A name in one language only: Chinese characters and digits, or printable ASCII.
NAME = {"zh": re.compile(r"^[\u4e00-\u9fff0-9]+$"), "en": re.compile(r"^[\x20-\x7e]+$")}
# The days off that the generator adds after the State Council's notice of
# their year, which the package leaves out.
MENDED = {datetime.date(2012, 6, 23)}

failures = []


def fail(message):
    failures.append(message)


def read_days(language):
    """The file's days: {date: (mark, name)}, the header, the years of its
    Covers key, [(first, last)] for each, and its statutory lines
    [(first, last, date, name)]."""
    days = {}
    header = []
    covers = []
    statutory = []
    previous = None
    with open(FILES[language], encoding="utf-8") as f:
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
        s = STATUTORY.match(line)
        if s:
            if days:
                fail(f"line {number}: Statutory after the days")
            first, last, date, name = s.groups()
            if not NAME[language].match(name):
                fail(f"line {number}: not a name in {language} alone: {name!r}")
            statutory.append((int(first), int(last or first), date, name))
            continue
        m = LINE.match(line)
        if not m:
            fail(f"line {number}: not a one-year note: {line!r}")
            continue
        year, month, day, mark, name = m.groups()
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
            w = WORKING[language].match(name)
            if not w:
                fail(f"line {number}: a working day must name its holiday: {line!r}")
                continue
            name = w.group(1)
        if not NAME[language].match(name):
            fail(f"line {number}: not a name in {language} alone: {name!r}")
        days[date] = (mark, name)
    return days, header, covers, statutory


def pinned_version():
    with open(os.path.join(TOOL, "package-lock.json"), encoding="utf-8") as f:
        return json.load(f)["packages"]["node_modules/chinese-days"]["version"]


def check_form(days, header, covers, statutory):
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
    # The laws follow each other from 1950 to 2100, without a gap.
    periods = sorted({(first, last) for first, last, _, _ in statutory})
    if not periods or periods[0][0] != 1950 or periods[-1][1] != 2100:
        fail(f"the statutory days must run from 1950 to 2100: {periods}")
    for before, after in zip(periods, periods[1:]):
        if after[0] != before[1] + 1:
            fail(f"the laws {before} and {after} leave a gap or overlap")


def check_same_days(files):
    """The two files hold the same lines but for the names."""
    (zh, zh_header, zh_covers, zh_laws), (en, en_header, en_covers, en_laws) = files["zh"], files["en"]
    if zh.keys() != en.keys() or any(zh[d][0] != en[d][0] for d in zh):
        fail("the Chinese and the English file differ in their days")
    if zh_covers != en_covers or [law[:3] for law in zh_laws] != [law[:3] for law in en_laws]:
        fail("the Chinese and the English file differ in Covers or in their statutory days")
    # One name in the other language for each name.
    pairs = {(zh[d][1], en[d][1]) for d in zh} | {(a[3], b[3]) for a, b in zip(zh_laws, en_laws)}
    for language, side in (("zh", 0), ("en", 1)):
        names = {}
        for pair in pairs:
            names.setdefault(pair[side], set()).add(pair[1 - side])
        for name, others in names.items():
            if len(others) != 1:
                fail(f"{name} has {len(others)} names in the other file: {sorted(others)}")


def check_package(language, days):
    with open(os.path.join(PACKAGE, "dist", "chinese-days.json"), encoding="utf-8") as f:
        table = json.load(f)
    expected = {}
    for mark, key in (("*", "holidays"), ("!", "workdays")):
        for iso, value in table[key].items():
            expected[datetime.date.fromisoformat(iso)] = (mark, value.split(",")[1])
    # The names are the festival files'; the days and their marks the package's.
    names = {}
    for date in sorted(expected.keys() | days.keys()):
        want, have = expected.get(date), days.get(date)
        if date in MENDED:
            if want is not None or have is None or have[0] != "*":
                fail(f"{date}: mended as a day off, the package has {want}, the file {have}")
            continue
        if want is None or have is None or want[0] != have[0]:
            fail(f"{date}: the package has {want}, the file {have}")
            continue
        names.setdefault(want[1], set()).add(have[1])
    for name, given in names.items():
        if len(given) != 1:
            fail(f"the package's {name} is named {sorted(given)} in the file")
    node = shutil.which("node")
    if node is None:
        fail("node is needed to rerun the generator")
        return
    made = subprocess.run([node, "generate.js", language], cwd=TOOL, capture_output=True, check=False)
    if made.returncode != 0:
        fail("generate.js failed: " + made.stderr.decode(errors="replace"))
        return
    with open(FILES[language], "rb") as f:
        if f.read() != made.stdout:
            fail(f"generate.js {language} does not reproduce {FILES[language]} byte for byte")


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else "form"
    files = {language: read_days(language) for language in FILES}
    if what == "form":
        for days, header, covers, statutory in files.values():
            check_form(days, header, covers, statutory)
        check_same_days(files)
    elif what == "package":
        if not os.path.isdir(PACKAGE):
            print("chinese-days is not installed (npm ci in tools/holidays_cn): skipped")
            return 77
        for language, (days, _, _, _) in files.items():
            check_package(language, days)
    else:
        print(f"usage: {sys.argv[0]} form|package", file=sys.stderr)
        return 2
    for message in failures[:20]:
        print(message)
    if failures:
        print(f"{len(failures)} faults in {' and '.join(FILES.values())}")
        return 1
    print(f"{sum(len(f[0]) for f in files.values())} days checked in {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
