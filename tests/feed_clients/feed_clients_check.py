#!/usr/bin/env python3
"""The iCalendar feeds of every kind, as calendar clients read them.

    feed_clients_check.py BINARY

Each kind of ical.events (and ical.workday) makes a feed of 2026 with China's
arrangement and the festivals; python3-icalendar must parse every feed (and
python3-recurring-ical-events find each event of 2026 in 2026), every
line must end in CR LF and be at most 75 octets, and no two events of a feed
may share a UID, over a feed of 21 years of every kind and one of 1841-2100
too. khal then imports each feed of 2026 into a calendar of its own and lists
the year: the days it shows are the days the program's own agenda (-n) gives
for the days off, the working days, the terms and the Moon's phases, and the
working hours stand on every working day. Skipped (status 77), with a
message, where khal or the icalendar module is missing; the other checks
still run where they can.
"""

import collections
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")
YEAR = 2026
PINYIN_TERMS = ("Lichun Yushui Jingzhe Chunfen Qingming Guyu Lixia Xiaoman Mangzhong Xiazhi Xiaoshu Dashu "
                "Liqiu Chushu Bailu Qiufen Hanlu Shuangjiang Lidong Xiaoxue Daxue Dongzhi Xiaohan Dahan").split()
PHASES = ("New moon", "First quarter", "Full moon", "Last quarter")

# The feeds of 2026: a name, and the keys of its resource file.
FEEDS = {
    "default": "",
    "holidays": "ical.events: holidays\n",
    "workdays": "ical.events: workdays\n",
    "terms": "ical.events: terms\n",
    "term-times": "ical.events: term-times\n",
    "phases": "ical.events: phases\n",
    "almanac": "ical.events: almanac\n",
    "days": "ical.events: days\n",
    "work-hours": "ical.events: workdays\nical.workday: 09:00-18:00\n",
    "all": "ical.events: terms starts notes days holidays workdays phases almanac\nical.workday: 09:00-18:00\n",
}

failures = []
try:
    import recurring_ical_events
except ImportError:
    recurring_ical_events = None


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def run(binary, directory, arguments, environment=None):
    env = {"LANG": "C", "TZ": "UTC", "PATH": "/usr/bin:/bin", "SOURCE_DATE_EPOCH": "1798761600"}
    env.update(environment or {})
    result = subprocess.run([binary] + arguments, cwd=directory, env=env, capture_output=True, timeout=300)
    if result.returncode != 0:
        fail(f"moonleaf {' '.join(arguments)}: status {result.returncode}: {result.stderr.decode(errors='replace')}")
    return result.stdout


def check_form(name, data, icalendar, year=None):
    """Lines, UIDs, and a parse by python3-icalendar; a feed of one year all
    within it as python3-recurring-ical-events finds its events."""
    if not data.endswith(b"\r\n") or b"\n" in data.replace(b"\r\n", b""):
        fail(f"{name}: a line does not end in CR LF")
    for number, line in enumerate(data.split(b"\r\n"), 1):
        if len(line) > 75:
            fail(f"{name}: line {number} has {len(line)} octets")
            break
    uids = [line[4:] for line in data.replace(b"\r\n ", b"").split(b"\r\n") if line.startswith(b"UID:")]
    twice = [uid for uid, n in collections.Counter(uids).items() if n > 1]
    if twice:
        fail(f"{name}: {len(twice)} UIDs given twice, {twice[0].decode()} first")
    if icalendar is not None:
        try:
            calendar = icalendar.Calendar.from_ical(data)
            events = [c for c in calendar.walk("VEVENT")]
            if len(events) != len(uids):
                fail(f"{name}: icalendar reads {len(events)} events of {len(uids)}")
            if year is not None and recurring_ical_events is not None:
                found = recurring_ical_events.of(calendar).between(datetime.date(year, 1, 1),
                                                                   datetime.date(year + 1, 1, 1))
                if len(found) != len(events):
                    fail(f"{name}: recurring_ical_events finds {len(found)} events of {len(events)} in {year}")
        except Exception as error:  # noqa: BLE001 - any failure to parse is the finding
            fail(f"{name}: icalendar cannot parse it: {error}")


def agenda_days(binary, directory):
    """From the agenda of 2026 (-n, with the times): the days off, the working
    days, the terms' days and the phases' days."""
    days = collections.defaultdict(set)
    text = run(binary, directory, ["-a", "-T", "-n", "365", "-y", str(YEAR), "-m", "1", "-r", "festivals.ini",
                                   "-r", "holidays-cn.ini"]).decode()
    for line in text.splitlines():
        date, rest = line[:10], line[25:]
        if rest.endswith("[off]"):
            days["holidays"].add(date)
        if rest.endswith("[work]"):
            days["workdays"].add(date)
        if rest.split(" ")[0] in PINYIN_TERMS:
            days["terms"].add(date)
        if any(rest.startswith(p + " ") for p in PHASES):
            days["phases"].add(date)
    return days


def khal_days(directory, name, path):
    """The days khal lists each event of the feed on, by title: a fresh
    calendar of China's time, the feed imported, the year listed."""
    home = os.path.join(directory, "khal-" + name)
    os.makedirs(os.path.join(home, "calendar"))
    config = os.path.join(home, "config")
    with open(config, "w") as f:
        f.write(f"""[calendars]
[[feed]]
path = {home}/calendar
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = Asia/Shanghai
default_timezone = Asia/Shanghai
[default]
default_calendar = feed
""")
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=home, TZ="Asia/Shanghai")
    khal = ["khal", "-c", config]
    imported = subprocess.run(khal + ["import", "--batch", "-a", "feed", path], env=env, capture_output=True,
                              text=True, timeout=600)
    if imported.returncode != 0:
        fail(f"{name}: khal import failed: {imported.stderr}")
        return {}
    listed = subprocess.run(khal + ["list", "--day-format", "DAY {date}", "--format", "{start-time}|{end-time}|{title}",
                                    f"{YEAR}-01-01", f"{YEAR}-12-31"], env=env, capture_output=True, text=True,
                            timeout=600)
    if listed.returncode != 0:
        fail(f"{name}: khal list failed: {listed.stderr}")
    shown = collections.defaultdict(set)
    day = None
    for line in listed.stdout.splitlines():
        if line.startswith("DAY "):
            day = line[4:]
        elif day is not None:
            shown[line].add(day)
    return shown


def days_titled(shown, test):
    return set().union(*([days for title, days in shown.items() if test(title.split("|")[2])] or [set()]))


def check_khal(name, shown, agenda):
    year_days = {(datetime.date(YEAR, 1, 1) + datetime.timedelta(d)).isoformat() for d in range(365)}
    expected = {
        "holidays": ("days off", lambda t: t.endswith(" (休)"), agenda["holidays"]),
        "workdays": ("working days", lambda t: t.endswith(" (班)"), agenda["workdays"]),
        "terms": ("terms", lambda t: t.split(" ")[0] in PINYIN_TERMS, agenda["terms"]),
        "term-times": ("terms", lambda t: t.split(" ")[0] in PINYIN_TERMS, agenda["terms"]),
        "phases": ("phases", lambda t: any(t.startswith(p + " ") for p in PHASES), agenda["phases"]),
        "almanac": ("almanac days", lambda t: " 宜 " in t, year_days),
        "days": ("lunar dates", lambda t: t != "", year_days),
    }
    working = {d for d in year_days if datetime.date.fromisoformat(d).weekday() < 5} - agenda["holidays"]
    expected["work-hours"] = ("working hours", lambda t: t == "Working day 上班", working | agenda["workdays"])
    checks = [expected[name]] if name in expected else []
    if name == "all":
        checks = [expected[k] for k in ("holidays", "workdays", "phases", "almanac", "work-hours")]
    for what, test, days in checks:
        got = days_titled(shown, test)
        if got != days:
            fail(f"{name}: khal shows {what} on {len(got)} days, the agenda on {len(days)}: "
                 f"only khal {sorted(got - days)[:5]}, only the agenda {sorted(days - got)[:5]}")
    if name == "work-hours":
        times = {title.rsplit("|", 1)[0] for title in shown if title.endswith("|Working day 上班")}
        if times != {"09:00|18:00"}:
            fail(f"work-hours: khal shows the hours as {sorted(times)}")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    try:
        import icalendar
    except ImportError:
        icalendar = None
        print("python3-icalendar is not installed: the feeds are not parsed")
    khal = shutil.which("khal")
    if khal is None:
        print("khal is not installed: the feeds are not read by a client")
    with tempfile.TemporaryDirectory() as directory:
        for name in ("festivals.ini", "holidays-cn.ini"):
            shutil.copy(os.path.join(DATA, name), directory)
        agenda = agenda_days(binary, directory)
        for name, keys in FEEDS.items():
            with open(os.path.join(directory, name + ".ini"), "w") as f:
                f.write(keys)
            path = os.path.join(directory, name + ".ics")
            data = run(binary, directory, ["-i", "-y", str(YEAR), "-r", "festivals.ini", "-r", "holidays-cn.ini",
                                           "-r", name + ".ini"])
            with open(path, "wb") as f:
                f.write(data)
            check_form(name, data, icalendar, YEAR)
            if khal is not None:
                check_khal(name, khal_days(directory, name, path), agenda)
        # Many years: every kind over 21, the calendar's own over all of them.
        check_form("all 2025-2045", run(binary, directory, ["-i", "-y", "2025-2045", "-r", "festivals.ini", "-r",
                                                            "holidays-cn.ini", "-r", "all.ini"]), icalendar)
        check_form("1841-2100", run(binary, directory, ["-i", "-y", "1841-2100", "-r", "festivals.ini", "-r",
                                                        "holidays-cn.ini", "-r", "days.ini"]), icalendar)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    if icalendar is None or khal is None:
        return 77
    print("every feed as the clients read it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
