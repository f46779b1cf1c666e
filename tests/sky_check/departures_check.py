#!/usr/bin/env python3
"""The lunar table against the computed sky, and the README's list of where it departs.

    departures_check.py SKY_INSTANTS README

`SKY_INSTANTS departures` walks 1841-2100 and prints every term day and
first lunar day of the table that is not the Beijing-time day of its computed
instant; it fails on one with no reason (historical practice before 1960, or
a new moon within a minute of midnight). The README's Data section prints the
same table under the heading below, row for row.
"""

import subprocess
import sys

HEADING = "### Where the table departs from the computed sky"


def readme_table(path):
    lines = open(path, encoding="utf-8").read().splitlines()
    if HEADING not in lines:
        sys.exit(f"{path}: no heading {HEADING!r}")
    rows = []
    for line in lines[lines.index(HEADING) + 1:]:
        if line.startswith("|"):
            rows.append(line)
        elif rows or line.startswith("#"):
            break
    return rows


def main():
    tool, readme = sys.argv[1], sys.argv[2]
    run = subprocess.run([tool, "departures"], capture_output=True, text=True)
    computed = run.stdout.splitlines()
    print("\n".join(computed))
    if run.returncode != 0:
        sys.exit("a departure from the computed sky has no reason (see 'none' above)")
    printed = readme_table(readme)
    if printed != computed:
        for line in sorted(set(printed) ^ set(computed)):
            print(("README only: " if line in printed else "computed only: ") + line)
        sys.exit(f"{readme}: the list under {HEADING!r} is not the computed one")
    print(f"{len(computed) - 2} departures, each with its reason, as the README lists them")


if __name__ == "__main__":
    main()
