#!/usr/bin/env python3
"""The lunar table against a second authority: Debian's python3-lunardate.

    lunardate_check.py LUNAR_DAY_LIST

Every day that python3-lunardate knows (lunar years 1900 to 2099, that is
31 January 1900 to 20 January 2100) must have the same lunar year, month, day
and leap flag in both tables, except in the months listed below, where the
two are known to part: there python3-lunardate must differ on exactly the
days given and agree again after them. From 2061 on there is no such month,
so every day of 2061 to 2099 must agree.

Exits 77 (a skip for ctest) when the module is not installed.
"""

import datetime
import subprocess
import sys

try:
    from lunardate import LunarDate
except ImportError:
    print("skipped: no lunardate module for this Python (Debian: python3-lunardate)")
    sys.exit(77)

FIRST = datetime.date(1900, 1, 31)
LAST = datetime.date(2100, 1, 20)

# Where python3-lunardate begins a month a day earlier or later than the
# program, whose table follows the national standard as lunar-javascript
# reckons it: (first day, last day) of each span of differing days. In 2057
# the new moon falls seconds after midnight in Beijing, on 29 September;
# python3-lunardate begins the ninth month on 28 September.
KNOWN_DIFFERENCES = [
    (datetime.date(1933, 7, 22), datetime.date(1933, 8, 20)),
    (datetime.date(1954, 11, 25), datetime.date(1954, 12, 24)),
    (datetime.date(1956, 12, 2), datetime.date(1956, 12, 31)),
    (datetime.date(1978, 9, 2), datetime.date(1978, 10, 1)),
    (datetime.date(2057, 9, 28), datetime.date(2057, 10, 27)),
]


def known_difference(day):
    return any(first <= day <= last for first, last in KNOWN_DIFFERENCES)


def main(argv):
    if len(argv) != 2:
        print("usage: lunardate_check.py LUNAR_DAY_LIST", file=sys.stderr)
        return 2
    listed = subprocess.run([argv[1], FIRST.isoformat(), LAST.isoformat()],
                            capture_output=True, text=True, check=False)
    if listed.returncode != 0:
        print(f"{argv[1]} failed with status {listed.returncode}: {listed.stderr}", file=sys.stderr)
        return 1
    lines = listed.stdout.splitlines()
    faults = []
    days = 0
    day = FIRST
    for line in lines:
        date, *fields = line.split()
        if date != day.isoformat():
            faults.append(f"expected {day.isoformat()}, the list has {line!r}")
            break
        ours = tuple(int(f) for f in fields)
        other = LunarDate.fromSolarDate(day.year, day.month, day.day)
        theirs = (other.year, other.month, other.day, 1 if other.isLeapMonth else 0)
        if (ours == theirs) == known_difference(day):
            what = "agrees, though a known difference" if ours == theirs else "differs"
            faults.append(f"{date}: {what}: moonleaf {ours}, lunardate {theirs}")
        days += 1
        day += datetime.timedelta(days=1)
    if day != LAST + datetime.timedelta(days=1) and not faults:
        faults.append(f"the list ends before {day.isoformat()}")
    for fault in faults[:20]:
        print(fault, file=sys.stderr)
    if len(faults) > 20:
        print(f"... and {len(faults) - 20} more", file=sys.stderr)
    if faults:
        return 1
    print(f"{days} days checked, {len(KNOWN_DIFFERENCES)} known differences")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
