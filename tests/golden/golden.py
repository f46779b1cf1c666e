#!/usr/bin/env python3
"""Whole runs of the program, pinned by digests.

Each line of runs.tsv is one run: its arguments, then the exit status and the
SHA-256 digests of its standard output, its error stream and the file "out"
that the run wrote (or "-" when it wrote none). Every run starts in a fresh
directory that holds the fixture files of this folder and data/festivals.ini,
with standard input empty, argv[0] "moonleaf", LANG=C, TZ=UTC,
PATH=/nonexistent and SOURCE_DATE_EPOCH=1798761600 (2027-01-01 00:00 UTC),
which pins the time that iCalendar documents stamp their events with. A
first argument "+ini" is not passed on: it puts startup.ini there as
moonleaf.ini.

    golden.py check BINARY     compare every run with the table (the ctest test)
    golden.py record BINARY    rewrite the table from BINARY's runs

Record only when a change of output is wanted, and say in the commit which
runs changed and why: `golden.py check` lists them before you record.
"""

import concurrent.futures
import hashlib
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "runs.tsv")
FIXTURES = ("notes.ini", "layout.ini", "startup.ini", "lunar.ini")
FESTIVALS = os.path.join(HERE, "..", "..", "data", "festivals.ini")
HEADER = "# arguments\tstatus\tstdout\tstderr\tout file\n"


def digest(data):
    return hashlib.sha256(data).hexdigest()


def read_table():
    runs = []
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            runs.append((fields[0], fields[1:]))
    return runs


def run(binary, arguments):
    words = shlex.split(arguments)
    with tempfile.TemporaryDirectory(prefix="moonleaf-golden-") as directory:
        for name in FIXTURES:
            shutil.copy(os.path.join(HERE, name), directory)
        shutil.copy(FESTIVALS, directory)
        if words[:1] == ["+ini"]:
            words = words[1:]
            shutil.copy(os.path.join(HERE, "startup.ini"), os.path.join(directory, "moonleaf.ini"))
        environment = {"LANG": "C", "TZ": "UTC", "PATH": "/nonexistent", "SOURCE_DATE_EPOCH": "1798761600"}
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                environment[name] = os.environ[name]
        result = subprocess.run(["moonleaf"] + words, executable=binary, cwd=directory, env=environment,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        status = result.returncode if result.returncode >= 0 else 128 - result.returncode
        out_file = os.path.join(directory, "out")
        file_digest = "-"
        if os.path.isfile(out_file):
            with open(out_file, "rb") as f:
                file_digest = digest(f.read())
        return [str(status), digest(result.stdout), digest(result.stderr), file_digest], result


def run_all(binary, runs):
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return list(pool.map(lambda r: run(binary, r[0]), runs))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("check", "record"):
        sys.stderr.write(__doc__)
        return 2
    command, binary = sys.argv[1], os.path.abspath(sys.argv[2])
    runs = read_table()
    results = run_all(binary, runs)
    if command == "record":
        with open(TABLE, "w", encoding="utf-8") as table:
            table.write(HEADER)
            for (arguments, _), (fields, _) in zip(runs, results):
                table.write("\t".join([arguments] + fields) + "\n")
        print(f"recorded {len(runs)} runs")
        return 0
    names = ["status", "stdout", "stderr", "out file"]
    failures = 0
    for (arguments, expected), (fields, result) in zip(runs, results):
        differing = [name for name, want, got in zip(names, expected, fields) if want != got]
        if differing:
            failures += 1
            print(f"changed: moonleaf {arguments}: {', '.join(differing)}")
            if "status" in differing:
                print(f"  status {expected[0]} -> {fields[0]}")
            if "stderr" in differing:
                print("  stderr now: " + result.stderr.decode("latin-1")[:400].replace("\n", "\\n"))
    print(f"{len(runs) - failures} of {len(runs)} runs as recorded")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
