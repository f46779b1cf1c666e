#!/usr/bin/env python3
"""Lunar notes of 260 years as calendar clients read them, in each form of
"ical.recur:": an event for each year (no), one event with the RDATE of its
other days (dates), the same with the Chinese calendar's rule beside them
(rscale).

    feed_recurrence_check.py MOONLEAF

For a table of notes (a 30th of a month that often has 29 days, a day of a
month that some years repeat as a leap month, a month that falls twice or
not at all in some Gregorian years, two notes of one date, a note with an
age, 29 February as a Gregorian note), over 1841-2100:
- python3-icalendar with recurring_ical_events expands the dates and rscale
  forms to exactly the days and summaries of the per-year form;
- khal, importing the dates and rscale documents into a calendar of a
  temporary configuration, lists the same days;
- no two events of a document share a UID, here and in a whole feed of
  every kind with the festivals;
- every physical line is at most 75 octets and ends in CR LF;
- a note gathers into one event unless its summary changes (the age), and
  no document has an RRULE.

Run by the system's Python (Debian's modules); exits 77, a skip for ctest,
when python3-icalendar or python3-recurring-ical-events is missing. The
khal part is passed over, with a line saying so, when khal is missing.
"""

import collections
import concurrent.futures
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import icalendar
    import recurring_ical_events
except ImportError:
    print("skipped: needs python3-icalendar and python3-recurring-ical-events for this Python")
    sys.exit(77)

FIRST = datetime.date(1841, 1, 1)
END = datetime.date(2101, 1, 1)  # the day after the range

NOTES = """\
L08/15 Auntie Lan
L04/30 Born on a thirtieth
L06/15 Mid-month of a month that has a leap twin
L11/20 Winter visit
L12/30 Year's last day
L01/01* Lunar new year
L10/01 Two of one date, the first
L10/01 Two of one date, the second
L03/03 Grandpa (1946)
02/29 Leap day
"""

# Summaries that gather into one event in the recurring forms.
GATHERED = ["Auntie Lan", "Born on a thirtieth", "Mid-month of a month that has a leap twin", "Winter visit",
            "Year's last day", "Lunar new year", "Two of one date, the first", "Two of one date, the second"]


def run_feed(moonleaf, directory, recur, extra=(), events="notes"):
    notes = os.path.join(directory, "family.ini")
    with open(notes, "w", encoding="utf-8") as f:
        f.write(f"ical.recur: {recur}\n")
        if events:
            f.write(f"ical.events: {events}\n")
        f.write(NOTES)
    argv = [moonleaf, "-i", "-y", "1841-2100", "-m", "0", *extra, "-r", notes]
    run = subprocess.run(argv, capture_output=True, env={"PATH": "/usr/bin:/bin", "SOURCE_DATE_EPOCH": "1700000000"},
                         cwd=directory, check=False)
    if run.returncode != 0:
        raise SystemExit(f"{' '.join(argv)} failed: {run.stderr.decode()}")
    return run.stdout


def layout_faults(name, document):
    faults = []
    if not document.endswith(b"\r\n"):
        faults.append(f"{name}: the document does not end in CR LF")
    for number, line in enumerate(document.split(b"\r\n")[:-1], 1):
        if len(line) > 75:
            faults.append(f"{name}:{number}: {len(line)} octets")
        if b"\n" in line or b"\r" in line:
            faults.append(f"{name}:{number}: a bare line end")
    return faults[:10]


def uid_faults(name, calendar):
    uids = collections.Counter(str(e["UID"]) for e in calendar.walk("VEVENT"))
    return [f"{name}: UID {uid} on {count} events" for uid, count in uids.items() if count > 1][:10]


def expanded(calendar):
    """(day, summary) of every instance of the notes, as a client shows them."""
    found = collections.Counter()
    for event in recurring_ical_events.of(calendar).between(FIRST, END):
        found[(event["DTSTART"].dt.isoformat(), str(event["SUMMARY"]))] += 1
    return found


def khal_listing(document, scratch):
    """(day, summary) of every instance khal lists of the imported document,
    or what went wrong."""
    home = tempfile.mkdtemp(dir=scratch)
    calendar_dir = os.path.join(home, "calendar")
    os.makedirs(calendar_dir)
    config = os.path.join(home, "config")
    with open(config, "w", encoding="utf-8") as f:
        f.write(f"[calendars]\n[[feed]]\npath = {calendar_dir}\ntype = calendar\n"
                "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                f"[sqlite]\npath = {os.path.join(home, 'khal.db')}\n")
    feed = os.path.join(home, "feed.ics")
    with open(feed, "wb") as f:
        f.write(document)
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_CONFIG_HOME": home, "XDG_DATA_HOME": home, "LC_ALL": "C.UTF-8"}
    base = ["khal", "-c", config]
    imported = subprocess.run(base + ["import", "--batch", "-a", "feed", feed], capture_output=True, env=env,
                              check=False)
    if imported.returncode != 0:
        return f"khal import failed: {imported.stderr.decode().strip().splitlines()[-1:]}"
    listed = subprocess.run(base + ["list", "--format", "{start-date}\t{title}", "--day-format", "",
                                    FIRST.isoformat(), (END - datetime.timedelta(days=1)).isoformat()],
                            capture_output=True, env=env, check=False)
    if listed.returncode != 0 or b"warning" in listed.stderr:
        return f"khal list failed: {listed.stderr.decode().strip().splitlines()[-1:]}"
    found = collections.Counter()
    for line in listed.stdout.decode().splitlines():
        if line:
            day, summary = line.split("\t", 1)
            found[(day, summary)] += 1
    return found


def difference(want, got):
    missing = sorted((want - got).elements())[:5]
    extra = sorted((got - want).elements())[:5]
    return f"missing {missing}, extra {extra}"


def main(argv):
    if len(argv) != 2:
        print("usage: feed_recurrence_check.py MOONLEAF", file=sys.stderr)
        return 2
    moonleaf = os.path.abspath(argv[1])
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        documents = {recur: run_feed(moonleaf, scratch, recur) for recur in ("no", "dates", "rscale")}
        calendars = {recur: icalendar.Calendar.from_ical(d) for recur, d in documents.items()}
        per_year = expanded(calendars["no"])
        # The table's notes are there, each year: the birthday of every
        # lunar year, 29 February of the leap years only.
        leap_days = [d for (d, s) in per_year if s == "Leap day"]
        if len(leap_days) != 63 or not all(d.endswith("-02-29") for d in leap_days):
            faults.append(f"per year: {len(leap_days)} leap days")
        for summary in GATHERED:
            count = sum(n for (d, s), n in per_year.items() if s == summary)
            if not 255 <= count <= 261:
                faults.append(f"per year: {summary} on {count} days")
        for recur, document in documents.items():
            faults += layout_faults(recur, document)
            faults += uid_faults(recur, calendars[recur])
            if b"\r\nRRULE" in document:
                faults.append(f"{recur}: an RRULE, which clients that do not reckon in the Chinese calendar misread")
        for recur in ("dates", "rscale"):
            try:
                got = expanded(calendars[recur])
            except Exception as error:  # an RRULE it cannot read fails the whole calendar
                faults.append(f"{recur}: recurring_ical_events cannot expand the document: {error!r}")
                continue
            if got != per_year:
                faults.append(f"{recur}: recurring_ical_events differs from the per-year events: "
                              f"{difference(per_year, got)}")
            events = collections.Counter(str(e["SUMMARY"]) for e in calendars[recur].walk("VEVENT"))
            for summary in GATHERED:
                if events[summary] != 1:
                    faults.append(f"{recur}: {summary} is {events[summary]} events, not one")
            if sum(n for s, n in events.items() if s.startswith("Grandpa")) < 150:
                faults.append(f"{recur}: the note with an age is no longer an event for each year")
            rules = [str(e.get("X-MOONLEAF-RRULE", "")) for e in calendars[recur].walk("VEVENT")]
            with_rules = [r for r in rules if r]
            if recur == "rscale":
                if len(with_rules) != len(GATHERED) or not all(r.startswith("RSCALE=CHINESE;FREQ=YEARLY;")
                                                               for r in with_rules):
                    faults.append(f"rscale: rules {with_rules}")
                if not any("BYMONTH=4;BYMONTHDAY=30;SKIP=BACKWARD;" in r for r in with_rules):
                    faults.append("rscale: the 30th has no SKIP=BACKWARD")
            elif with_rules:
                faults.append(f"dates: rules {with_rules}")
        if shutil.which("khal", path="/usr/bin:/bin"):
            # The recurring forms, side by side (khal lists day by day, some
            # seconds for the range); the per-year one, thousands of events,
            # is what they are held against.
            recurring = ("dates", "rscale")
            with concurrent.futures.ThreadPoolExecutor(len(recurring)) as pool:
                listings = dict(zip(recurring, pool.map(lambda r: khal_listing(documents[r], scratch), recurring)))
            for recur, got in listings.items():
                if isinstance(got, str):
                    faults.append(f"{recur}: {got}")
                elif got != per_year:
                    faults.append(f"{recur}: khal lists other days than the per-year events: "
                                  f"{difference(per_year, got)}")
        else:
            print("khal is not installed: its listings are not checked")
        # A whole feed of every kind beside the festivals: still one UID an event.
        festivals = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                 "data", "festivals.ini")
        for recur in ("no", "dates"):
            whole = run_feed(moonleaf, scratch, recur, ["-r", festivals], events="")
            faults += layout_faults(f"whole feed, {recur}", whole)
            faults += uid_faults(f"whole feed, {recur}", icalendar.Calendar.from_ical(whole))
    for fault in faults:
        print("fault:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
