#!/usr/bin/env python3
"""Whole runs of the program, as a user starts them, beside /bin/true.

    whole_runs.py BINARY [--before OLD_BINARY] [--rounds N] [--only TEXT]... [--no-wall] [--no-instructions]
    whole_runs.py BINARY --profile "-p -d 3 -y 2000 -m 0" [--top N] [--cold]

The first form runs each document of the table below and /bin/true in
interleaved pairs, round after round, and prints the median wall time of each,
its ratio to the /bin/true runs it was paired with, and the instructions one
run executes under callgrind. With --before, each document of an older build
joins the same rounds, so that a change is measured before and after in one
run, under one machine load; --only keeps the documents whose description
holds one of the texts given ("--only GB --only BIG-5"). The second form prints the functions that
execute the most instructions in one run of the given arguments.

Every run writes to /dev/null from an empty temporary directory with PATH set
to the system's own directories, so that no moonleaf.ini changes what is
printed, and XDG_CACHE_HOME set to a fresh directory beside it: the runs from
a font or with times are measured with the cache that a run before them
filled (the warming rounds, and one run before each count under callgrind),
and the user's own cache is left alone. The documents with times are
measured cold as well, each run with a new empty cache directory, those of
--before too (a build that kept the sky's instants in the cache), and so is
the PDF month page from a font, as a user's first run draws it. The
rest of the environment is the caller's. Run it by hand on a quiet machine; it is never a test.
"""

import argparse
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

NOTES50 = os.path.join(os.path.dirname(os.path.abspath(__file__)), "notes50.ini")
CHINESE_NOTE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "chinese_note.ini")
ALMANAC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "almanac.ini")
EVERY_KIND = os.path.join(os.path.dirname(os.path.abspath(__file__)), "every_kind.ini")
SUBSCRIBED_KINDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "subscribed_kinds.ini")
FAMILY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "family.ini")
HOLIDAYS_CN = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data", "holidays-cn.ini")
FESTIVALS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data", "festivals.ini")

# (what the document is, its arguments)
DOCUMENTS = [
    ("start only", ["-h"]),
    ("text year", ["-a", "-y", "2000", "-m", "0"]),
    ("twelve month pages", ["-p", "-y", "2000", "-m", "0"]),
    ("PCL week pages", ["-l", "-d", "0", "-y", "2000", "-m", "0"]),
    ("PostScript desk year", ["-p", "-d", "3", "-y", "2000", "-m", "0"]),
    ("UTF-8 text year, 50 notes", ["-u", "-y", "2000", "-m", "0", "-r", NOTES50]),
    ("GB text year, 50 notes", ["-g", "-y", "2000", "-m", "0", "-r", NOTES50]),
    # One note in Chinese: the text calendars in GB, HZ and BIG-5 write it
    # in their codes, BIG-5 in traditional characters.
    ("GB month, a Chinese note", ["-g", "-y", "2026", "-m", "2", "-r", CHINESE_NOTE]),
    ("HZ month, a Chinese note", ["-z", "-y", "2026", "-m", "2", "-r", CHINESE_NOTE]),
    ("BIG-5 month, a Chinese note", ["-b", "-y", "2026", "-m", "2", "-r", CHINESE_NOTE]),
    ("UTF-8 month, a Chinese note", ["-u", "-y", "2026", "-m", "2", "-r", CHINESE_NOTE]),
    ("agenda of 400 days, festivals and 50 notes", ["-n", "400", "-y", "2000", "-m", "9", "-r", FESTIVALS, "-r", NOTES50]),
    ("UTF-8 agenda of 400 days, 50 notes", ["-u", "-n", "400", "-y", "2000", "-m", "9", "-r", NOTES50]),
    # The forms for a terminal: the compact year of a year word, three months
    # beside each other, today's line for a prompt (an older build refuses
    # their options and prints its usage).
    ("compact year", ["-a", "2000"]),
    ("UTF-8 compact year, Monday, week numbers", ["-u", "-M", "-w", "2000"]),
    ("three months", ["-a", "-3", "-y", "2000", "-m", "9"]),
    ("UTF-8 three months, week numbers", ["-u", "-w", "-3", "-y", "2000", "-m", "9"]),
    ("one line, festivals", ["-r", FESTIVALS, "-1", "2000-09-12"]),
    ("UTF-8 one line, festivals", ["-u", "-r", FESTIVALS, "-1", "2000-09-12"]),
    ("PDF twelve month pages", ["-P", "-y", "2000", "-m", "0"]),
    ("PDF year page", ["-P", "-y", "2000", "-m", "13"]),
    ("PDF week pages", ["-P", "-d", "0", "-y", "2000", "-m", "0"]),
    ("PDF desk year", ["-P", "-d", "3", "-y", "2000", "-m", "0"]),
    # One calendar of many years with the festivals, for a calendar client:
    # the time should grow with the number of years, no faster.
    ("calendar of 1 year", ["-i", "-y", "2025", "-m", "0", "-r", FESTIVALS]),
    ("calendar of 10 years", ["-i", "-y", "2025-2034", "-m", "0", "-r", FESTIVALS]),
    ("calendar of 100 years", ["-i", "-y", "2001-2100", "-m", "0", "-r", FESTIVALS]),
    ("calendar of 260 years", ["-i", "-y", "1841-2100", "-m", "0", "-r", FESTIVALS]),
    # The almanac of every day of a year, with the days counted from the terms.
    ("almanac calendar of 1 year", ["-i", "-y", "2025", "-m", "0", "-r", ALMANAC]),
    # A family's feed of 21 years with every kind of event: the lunar date of
    # every day, the phases, the almanac, the official days and the notes.
    ("family calendar of 21 years, every kind",
     ["-i", "-y", "2025-2045", "-m", "0", "-r", EVERY_KIND, "-r", FAMILY, "-r", HOLIDAYS_CN]),
    ("family feed of 21 years, the kinds a phone subscribes to",
     ["-i", "-y", "2025-2045", "-m", "0", "-r", SUBSCRIBED_KINDS, "-r", FAMILY, "-r", HOLIDAYS_CN]),
    # The whole lunar table at once: the agenda to its end, the text and the
    # PDF month pages of 260 years, each day walked on from the day before.
    ("agenda to the end of the table", ["-n", "94900"]),
    ("text of 260 years", ["-a", "-y", "1841-2100", "-m", "0"]),
    # The later mode wins: -a after -u prints ASCII.
    ("text of 260 years, -a after -u", ["-u", "-a", "-y", "1841-2100", "-m", "0"]),
    ("UTF-8 text of 260 years", ["-u", "-y", "1841-2100", "-m", "0"]),
    ("GB text of 260 years", ["-g", "-y", "1841-2100", "-m", "0"]),
    ("PDF month pages of 260 years", ["-P", "-y", "1841-2100", "-m", "0"]),
    # The times of the terms and the Moon's phases (-T), which an older
    # build may not know: then it has no "before" run. Each is measured with
    # the cache of earlier runs and cold (COLD below).
    ("text year with times", ["-T", "-y", "2026", "-m", "0"]),
    ("text month with times", ["-T", "-y", "2026", "-m", "2"]),
    ("agenda of a year with times", ["-T", "-n", "365", "-y", "2026", "-m", "1"]),
    ("month page with times", ["-p", "-T", "-y", "2026", "-m", "2"]),
    # The almanac ("Almanac: yes", which an older build passes over): a day
    # of 初伏 after -1's line, and a year's agenda with every day's 宜 and 忌.
    ("one line with the almanac", ["-r", ALMANAC, "-1", "2026-07-20"]),
    ("UTF-8 one line with the almanac", ["-u", "-r", ALMANAC, "-1", "2026-07-20"]),
    ("agenda of a year with the almanac", ["-n", "365", "-y", "2026", "-m", "1", "-r", ALMANAC]),
    ("UTF-8 agenda of a year with the almanac", ["-u", "-n", "365", "-y", "2026", "-m", "1", "-r", ALMANAC]),
    ("GB agenda of a year with the almanac", ["-g", "-n", "365", "-y", "2026", "-m", "1", "-r", ALMANAC]),
]

# Documents drawn from a real font, where Debian's fonts-noto-cjk is installed.
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONT_DOCUMENTS = [
    ("month page from the font", ["-p", "-y", "2000", "-m", "10", "-f", FONT]),
    ("PCL month page from the font", ["-l", "-y", "2000", "-m", "10", "-f", FONT]),
    ("PostScript desk year from the font", ["-p", "-d", "3", "-y", "2000", "-m", "0", "-f", FONT]),
    ("PDF month page from the font", ["-P", "-y", "2000", "-m", "10", "-f", FONT]),
    ("PDF desk year from the font", ["-P", "-d", "3", "-y", "2000", "-m", "0", "-f", FONT]),
]

SEARCH_PATH = "/usr/bin:/bin"

# The mark of a run whose cache directory is new and empty each time.
COLD = "cold cache"
# The documents from a font measured cold as well: a user's first run.
FONT_COLD = {"PDF month page from the font"}


def knows_times(binary):
    """Whether a build shows the times of the sky (-T): an older one does not."""
    run = subprocess.run([binary, "-T", "-n", "1", "-y", "2026", "-m", "1"], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, env={"PATH": SEARCH_PATH}, check=False)
    return run.returncode == 0


def programs(binary, before=None, only=None):
    """The runs to measure: (label, argv), of the documents whose description
    holds one of the texts of only, where it is given."""
    runs = []
    documents = DOCUMENTS + (FONT_DOCUMENTS if os.path.exists(FONT) else [])
    if only:
        documents = [(label, args) for label, args in documents if any(text in label for text in only)]
    before_times = before and knows_times(before)
    for label, args in documents:
        shown = " ".join(os.path.basename(a) if os.path.isabs(a) else a for a in args)
        runs.append((f"{label}, `{shown}`", [binary] + args))
        if "-T" in args or label in FONT_COLD:
            runs.append((f"{label}, {COLD}", [binary] + args))
        # An older build that knows no -T would print the usage.
        if before and ("-T" not in args or before_times):
            runs.append((f"before: {label}", [before] + args))
            if "-T" in args or label in FONT_COLD:
                runs.append((f"before: {label}, {COLD}", [before] + args))
    cal = shutil.which("cal", path=SEARCH_PATH)
    if cal:
        runs.append(("for scale: `cal -y 2000`", [cal, "-y", "2000"]))
    return runs


def run_environment(scratch):
    for directory in SEARCH_PATH.split(":"):
        if os.path.exists(os.path.join(directory, "moonleaf.ini")):
            sys.exit(f"{directory}/moonleaf.ini would change the documents; remove it first")
    # The rest of the environment is the caller's: a locale makes the runs of
    # /bin/true and cal dearer, as it does in a user's shell.
    return dict(os.environ, PATH=SEARCH_PATH, XDG_CACHE_HOME=os.path.join(scratch, "cache"))


def env_of(label, env, scratch):
    """The environment of a run: a cold one gets a new empty cache directory,
    and the older build (--before) a cache directory of its own: where the
    two builds write cache files of different forms, each would refuse and
    rewrite the other's, and both would run cold every time."""
    if label.endswith(COLD):
        return dict(env, XDG_CACHE_HOME=tempfile.mkdtemp(prefix="cold-", dir=scratch))
    if label.startswith("before:"):
        return dict(env, XDG_CACHE_HOME=os.path.join(scratch, "cache-before"))
    return env


def timed_run(argv, env, null):
    """Wall time of one run in seconds, from spawning to reaping it."""
    actions = [(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.WIFSIGNALED(status):
        sys.exit(f"{shlex.join(argv)} was killed by signal {os.WTERMSIG(status)}")
    return elapsed


def wall_times(runs, rounds, env, scratch):
    """Median seconds of each run and of the /bin/true runs paired with it."""
    samples = {label: ([], []) for label, _ in runs}
    null = os.open(os.devnull, os.O_WRONLY)
    try:
        for _ in range(3):  # warm the page cache
            for label, argv in runs:
                timed_run(argv, env_of(label, env, scratch), null)
        for _ in range(rounds):
            for label, argv in runs:
                own, baseline = samples[label]
                own.append(timed_run(argv, env_of(label, env, scratch), null))
                baseline.append(timed_run(["/bin/true"], env, null))
    finally:
        os.close(null)
    return {label: (statistics.median(own), statistics.median(baseline)) for label, (own, baseline) in samples.items()}


def callgrind(argv, env, out_file):
    # valgrind is found on the caller's PATH; the program sees only the system's.
    valgrind = shutil.which("valgrind") or sys.exit("valgrind is not installed")
    subprocess.run([valgrind, "--tool=callgrind", f"--callgrind-out-file={out_file}", *argv],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    with open(out_file) as f:
        for line in f:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    sys.exit(f"callgrind wrote no totals for {shlex.join(argv)}")


def instructions(argv, env, scratch, cold=False):
    # A run before fills the cache where the wall rounds did not.
    if not cold:
        subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return callgrind(argv, env, os.path.join(scratch, "callgrind.out"))


def top_functions(out_file, inclusive, top):
    report = subprocess.run(["callgrind_annotate", f"--inclusive={'yes' if inclusive else 'no'}", out_file],
                            capture_output=True, text=True, check=True).stdout
    # The functions follow the dashes under the "file:function" header, most
    # instructions first.
    lines = report.splitlines()
    header = next(i for i, line in enumerate(lines) if line.rstrip().endswith("file:function"))
    functions = [line for line in lines[header + 2:] if line.strip() and "(below main)" not in line]
    return [re.sub(r" \[/[^]]*\]$", "", line) for line in functions[:top]]


def profile(binary, arguments, top, env, scratch, cold):
    out_file = os.path.join(scratch, "callgrind.out")
    total = instructions([binary] + shlex.split(arguments), env_of(COLD if cold else "", env, scratch), scratch, cold)
    print(f"{arguments}: {total:,} instructions")
    print("\nIn the function itself:")
    print("\n".join(top_functions(out_file, False, top)))
    print("\nIn the function and what it calls:")
    print("\n".join(top_functions(out_file, True, top)))


def millions(count):
    return f"{count / 1e6:.2f} M"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary", help="the built moonleaf program")
    parser.add_argument("--before", metavar="OLD_BINARY", help="an older build, measured in the same rounds")
    parser.add_argument("--rounds", type=int, default=30, help="pairs of runs per document (default 30)")
    parser.add_argument("--only", action="append", metavar="TEXT",
                        help="only the documents whose description holds TEXT (repeatable)")
    parser.add_argument("--no-wall", action="store_true", help="skip the wall times")
    parser.add_argument("--no-instructions", action="store_true", help="skip the callgrind counts")
    parser.add_argument("--profile", metavar="ARGUMENTS", help="the top functions of one run of these arguments")
    parser.add_argument("--cold", action="store_true", help="--profile with an empty cache directory")
    parser.add_argument("--top", type=int, default=15, help="functions shown by --profile (default 15)")
    options = parser.parse_args()

    binary = os.path.abspath(options.binary)
    with tempfile.TemporaryDirectory(prefix="moonleaf-bench-") as scratch:
        env = run_environment(scratch)
        runs_directory = os.path.join(scratch, "runs")
        os.mkdir(runs_directory)
        os.chdir(runs_directory)  # an empty directory: no moonleaf.ini
        if options.profile is not None:
            profile(binary, options.profile, options.top, env, scratch, options.cold)
            return
        runs = programs(binary, os.path.abspath(options.before) if options.before else None, options.only)
        times = {} if options.no_wall else wall_times(runs, options.rounds, env, scratch)
        counts = {}
        if not options.no_instructions:
            for label, argv in runs + [("/bin/true", ["/bin/true"])]:
                counts[label] = instructions(argv, env_of(label, env, scratch), scratch, label.endswith(COLD))

    print("| Document | Wall time (median) | ÷ /bin/true | Instructions |")
    print("|---|---|---|---|")
    for label, _ in runs:
        own, baseline = times.get(label, (None, None))
        wall = f"{own * 1e3:.2f} ms" if own else "-"
        ratio = f"{own / baseline:.2f}" if own else "-"
        count = millions(counts[label]) if label in counts else "-"
        print(f"| {label} | {wall} | {ratio} | {count} |")
    if times:
        baseline = statistics.median(b for _, b in times.values())
        true_count = millions(counts["/bin/true"]) if counts else "-"
        print(f"| for scale: /bin/true | {baseline * 1e3:.2f} ms | 1.00 | {true_count} |")
    print(f"\n{options.rounds if times else 0} rounds of interleaved pairs; "
          "each ratio is a median against the median of the /bin/true runs paired with it.")


if __name__ == "__main__":
    main()
