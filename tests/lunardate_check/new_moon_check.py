#!/usr/bin/env python3
"""The lunar table's month starts against the new moons of an ephemeris.

    new_moon_check.py LUNAR_DAY_LIST

A lunar month begins on the day, in China time (UTC+8), of its new moon. The
new moons come from PyEphem (Debian: python3-ephem); the month starts from
the program's own table, as LUNAR_DAY_LIST prints it. Every new moon from the
table's first day (3 February 1840) to its last (28 January 2101) must begin
exactly one month, on its UTC+8 day, except:

- the month starts of HISTORICAL, before 1960, where the table keeps the
  calendar as it was reckoned then: a day before or after the UTC+8 day;
- the days of UNCERTAIN, which the README and the manual name: each must be a
  month start whose new moon falls within NEAR_MIDNIGHT of midnight in UTC+8,
  where ephemerides part by that much and either day may stand.

Exits 77 (a skip for ctest) when the module is not installed.
"""

import datetime
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("skipped: no ephem module for this Python (Debian: python3-ephem)")
    sys.exit(77)

FIRST = datetime.date(1840, 2, 3)
LAST = datetime.date(2101, 1, 28)
CHINA = datetime.timedelta(hours=8)
NEAR_MIDNIGHT = datetime.timedelta(minutes=3)

# Month starts of the table, before 1960, that are not the UTC+8 day of their
# new moon: (the table's first day, the UTC+8 day of the new moon).
HISTORICAL = {
    datetime.date(1842, 1, 11): datetime.date(1842, 1, 12),
    datetime.date(1863, 1, 19): datetime.date(1863, 1, 20),
    datetime.date(1880, 11, 3): datetime.date(1880, 11, 2),
    datetime.date(1896, 2, 13): datetime.date(1896, 2, 14),  # a lunar new year
    datetime.date(1914, 11, 17): datetime.date(1914, 11, 18),
    datetime.date(1916, 2, 3): datetime.date(1916, 2, 4),  # a lunar new year
    datetime.date(1920, 11, 10): datetime.date(1920, 11, 11),
}

# The days the documentation names as uncertain: a month start of the table
# whose new moon falls within minutes of midnight.
UNCERTAIN = [datetime.date(2057, 9, 29), datetime.date(2089, 9, 4), datetime.date(2097, 8, 7)]


def new_moons():
    """Every new moon of the table's span, as a datetime in UTC+8."""
    moons = []
    t = ephem.Date(datetime.datetime(1840, 1, 20))
    while True:
        t = ephem.next_new_moon(t)
        moon = ephem.Date(t).datetime() + CHINA
        if moon.date() > LAST:
            return moons
        if moon.date() >= FIRST - datetime.timedelta(days=1):
            moons.append(moon)


def month_starts(lister):
    listed = subprocess.run([lister, FIRST.isoformat(), LAST.isoformat()],
                            capture_output=True, text=True, check=False)
    if listed.returncode != 0:
        raise SystemExit(f"{lister} failed with status {listed.returncode}: {listed.stderr}")
    starts = []
    for line in listed.stdout.splitlines():
        date, _, _, day, _ = line.split()
        if day == "1":
            starts.append(datetime.date.fromisoformat(date))
    return starts


def from_midnight(moon):
    """How far the new moon lies from the nearest midnight, in UTC+8."""
    midnight = datetime.datetime.combine(moon.date(), datetime.time())
    return min(moon - midnight, midnight + datetime.timedelta(days=1) - moon)


def main(argv):
    if len(argv) != 2:
        print("usage: new_moon_check.py LUNAR_DAY_LIST", file=sys.stderr)
        return 2
    starts = month_starts(argv[1])
    moons = new_moons()
    faults = []
    # The table's first day begins a month, so the new moons pair with the
    # month starts in order; a month too many or too few shows as a start
    # more than a day from its new moon.
    if moons[0].date() < FIRST - datetime.timedelta(days=1) or len(starts) != len(moons):
        faults.append(f"{len(starts)} month starts, {len(moons)} new moons")
    departures = {}
    near = set()
    for start, moon in zip(starts, moons):
        if abs((start - moon.date()).days) > 1:
            faults.append(f"{start}: no new moon on the day before, of or after it (next: {moon})")
            break
        if from_midnight(moon) <= NEAR_MIDNIGHT:
            near.add(start)
        if start != moon.date():
            departures[start] = moon.date()
    for start in sorted(departures.keys() | HISTORICAL.keys()):
        if start in UNCERTAIN:
            continue
        if departures.get(start) != HISTORICAL.get(start):
            faults.append(f"{start}: the table begins a month, the new moon falls on "
                          f"{departures.get(start, 'that day')}, the list of departures has "
                          f"{HISTORICAL.get(start, 'nothing')}")
    for day in UNCERTAIN:
        if day not in near:
            faults.append(f"{day}: named as uncertain, but no month start with a new moon near midnight")
    for fault in faults[:20]:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    uncertain = sum(1 for day in UNCERTAIN if day in departures)
    print(f"{len(starts)} month starts checked: {len(HISTORICAL)} historical departures, "
          f"{uncertain} of the {len(UNCERTAIN)} uncertain days on the other side of midnight here")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
