#!/usr/bin/env python3
"""The instants of the solar terms and the Moon's phases against python3-ephem.

    sky_check.py SKY_INSTANTS

Runs the tool for 1841-2100 and finds each instant again with ephem (the
Sun's and the Moon's apparent geocentric places of date, converted to the
ecliptic of date by ephem itself, as its own moon-phase finder does). Both
are compared in Terrestrial Time: ephem counts in Universal Time with a Delta
T of its own (its table of observed values, then its extrapolation, which by
2100 is some 150 s above the program's prediction), so
ephem's instants are moved to TT by ephem.delta_t before they are compared;
the Delta T difference, and the largest difference in UT, are printed beside.
Every instant must agree within a minute from 1900 and within two minutes
before. The largest difference of each decade is printed, then that of each
span with its limit.
Exits 77 (skipped) where the module is missing.
"""

import math
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("python3-ephem is not installed: skipped")
    sys.exit(77)

DUBLIN_JD = 2415020.0  # ephem counts days from 1899-12-31 12:00
TWO_PI = 2 * math.pi
SPANS = [(1841, 1899, 120.0), (1900, 2100, 60.0)]

sun = ephem.Sun()
moon = ephem.Moon()


def centred(angle):
    return (angle + math.pi) % TWO_PI - math.pi


def sun_longitude(d):
    sun.compute(d)
    return ephem._libastro.eq_ecl(d, sun.g_ra, sun.g_dec)[0]


def elongation(d):
    sun.compute(d)
    moon.compute(d)
    return (ephem._libastro.eq_ecl(d, moon.g_ra, moon.g_dec)[0]
            - ephem._libastro.eq_ecl(d, sun.g_ra, sun.g_dec)[0])


def root(f, d):
    """ephem's secant search for a zero of f from date d."""
    return float(ephem.newton(f, d, d + 1.0 / 1440))


def ephem_tt_seconds(d):
    """An ephem (UT) date as TT seconds since ephem's epoch."""
    return (d + ephem.delta_t(d) / 86400.0) * 86400.0


def main():
    tool = sys.argv[1]
    lines = subprocess.run([tool, "1841", "2100"], check=True, capture_output=True, text=True).stdout.split()
    worst = {span: (0.0, "") for span in SPANS}
    worst_delta_t = 0.0
    worst_civil = 0.0
    by_year = {}
    i = 0
    count = 0
    while i < len(lines):
        kind = lines[i]
        if kind == "term":
            year, month, which = int(lines[i + 1]), int(lines[i + 2]), int(lines[i + 3])
            tt, ut = float(lines[i + 4]), float(lines[i + 5])
            i += 6
            term = 2 * ((month + 10) % 12) + 1 + which
            target = math.radians((300 + 15 * term) % 360)
            found = root(lambda d: centred(sun_longitude(d) - target), ut - DUBLIN_JD)
            what = f"term {term} of {year}-{month:02}"
        else:
            phase = int(lines[i + 1])
            tt, ut = float(lines[i + 2]), float(lines[i + 3])
            i += 4
            target = phase * math.pi / 2
            found = root(lambda d: centred(elongation(d) - target), ut - DUBLIN_JD)
            year = int(str(ephem.Date(found)).split("/")[0])
            what = f"phase {phase} at {ephem.Date(found)} UT"
        count += 1
        difference = abs((tt - DUBLIN_JD) * 86400.0 - ephem_tt_seconds(found))
        worst_delta_t = max(worst_delta_t, abs((tt - ut) * 86400.0 - ephem.delta_t(found)))
        worst_civil = max(worst_civil, abs((ut - DUBLIN_JD - found) * 86400.0))
        by_year[year] = max(by_year.get(year, 0.0), difference)
        for span in SPANS:
            if span[0] <= year <= span[1] and difference > worst[span][0]:
                worst[span] = (difference, what)
    failed = False
    for decade in range(1840, 2101, 10):
        years = [by_year[y] for y in range(decade, decade + 10) if y in by_year]
        if years:
            print(f"{decade}s: largest difference {max(years):5.1f} s")
    for (first, last, limit), (difference, what) in worst.items():
        print(f"{first}-{last}: largest difference {difference:.1f} s ({what}), limit {limit:.0f} s")
        failed |= difference > limit
    print(f"{count} instants; Delta T of ephem and of the program differ by at most {worst_delta_t:.1f} s;")
    print(f"in Universal Time, as the clocks show them, the instants differ by at most {worst_civil:.1f} s")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
