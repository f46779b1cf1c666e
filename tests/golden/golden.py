#!/usr/bin/env python3
"""Whole runs of the program, kept with what they printed.

runs.tsv names every run and its arguments (a sweep line names many; see its
head). Every run starts in a fresh directory that holds the fixture files of
this folder and the festival and holiday files of data/, with standard input empty, argv[0]
"moonleaf", LANG=C, TZ=UTC, PATH=/nonexistent and SOURCE_DATE_EPOCH=1798761600
(2027-01-01 00:00 UTC), which pins the time that iCalendar documents stamp
their events with. A first argument "+ini" is not passed on: it puts
startup.ini there as moonleaf.ini. Leading arguments NAME=VALUE (such as
LC_ALL=zh_CN.UTF-8) are not passed on either: they are set in the run's
environment.

What a run printed is recorded under expected/: results.tsv holds, for each
run, its exit status and a word for each of its standard output, its error
stream and the file "out" it wrote: "empty", "-" (no such file), "text" (the
bytes are in expected/NAME.stdout, NAME.stderr or NAME.out), "ps" (a PostScript
document: its bytes are there too, a text like any other) or, for a PCL or PDF
document, "pcl:" or "pdf:" and its SHA-256 digest, with a listing of the
document beside it in expected/NAME.STREAM.listing (pcl_listing.py: a command
a line, rasters by size and digest; pdf_listing.py: the objects with their
streams inflated). The digest pins the bytes, which the listing does not
quite give back; the listing shows what changed, and is checked too, so that
it always lists the recorded bytes.

    golden.py check BINARY [NAME...]    compare the runs (all, or those named) with the record
    golden.py record BINARY [NAME...]   re-record the runs named, or all of them

A changed text or document is shown as a unified diff of its text or its
listing; a changed page document also by the first page (of a PDF document,
the first object) that differs, and where Ghostscript is on PATH that page of
a PostScript document, as recorded and as now, is rendered into golden-pages/
beside BINARY.

Record only when a change of output is wanted, record only the runs that the
change is meant to change, and say in the commit which runs changed and why.
"""

import concurrent.futures
import difflib
import hashlib
import itertools
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pcl_listing  # noqa: E402
import pdf_listing  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = os.path.join(HERE, "runs.tsv")
EXPECTED = os.path.join(HERE, "expected")
RESULTS = os.path.join(EXPECTED, "results.tsv")
FIXTURES = ("notes.ini", "layout.ini", "startup.ini", "lunar.ini", "a4.ini", "a3.ini", "letter.ini", "legal.ini",
            "a3-then-sizes.ini", "sizes-then-letter.ini",
            "red.ini", "feed.ini", "weeks.ini", "week-numbers.ini", "wall.ini", "script.ini", "headings.ini",
            "times-local.ini", "term-times.ini", "official-days.ini", "almanac-phases.ini", "workday.ini", "family.ini",
            "family-gbk.ini", "practice.ini", "practice-23.ini",
            "almanac.ini", "almanac-practice.ini", "almanac-practice-23.ini",
            "almanac-chinese.ini")
DATA_FILES = [os.path.join(HERE, "..", "..", "data", name) for name in (
    "festivals.ini", "festivals-en.ini", "festivals-more.ini", "festivals-more-en.ini", "holidays-cn.ini", "holidays-cn-en.ini")]
STREAMS = ("stdout", "stderr", "out")
RESULTS_HEADER = "# name\tstatus\tstdout\tstderr\tout file\n"
NAME = re.compile(r"[a-z0-9][a-z0-9.-]*\Z")
ENVIRONMENT_WORD = re.compile(r"[A-Z_][A-Z0-9_]*=")
DIFF_LINES = 60  # of each stream's diff; the rest is counted
LISTINGS = {"pcl": pcl_listing, "pdf": pdf_listing}  # documents kept as a digest and a listing
LISTING_SUFFIX = ".listing"


# --- The runs ---------------------------------------------------------------

def expand_sweep(fields):
    """The (name, arguments) pairs of one sweep line."""
    name_pattern, argument_pattern, *axis_fields = fields
    axes, derived = [], []
    for field in axis_fields:
        match = re.fullmatch(r"(\w+)(?: by ([\w+]+))? in (.*)", field)
        if not match:
            raise ValueError(f"not an axis: {field!r}")
        key, sources, values = match.groups()
        values = [tuple(v.split("=", 1)) if "=" in v else (v, v) for v in shlex.split(values)]
        (derived if sources else axes).append((key, sources.split("+") if sources else None, values))
    runs = []
    for choice in itertools.product(*(range(len(values)) for _, _, values in axes)):
        position = {key: index for (key, _, _), index in zip(axes, choice)}
        picked = {key: values[position[key]] for key, _, values in axes}
        for key, sources, values in derived:
            picked[key] = values[sum(position[s] for s in sources) % len(values)]
        runs.append((name_pattern.format(**{k: label for k, (label, _) in picked.items()}),
                     argument_pattern.format(**{k: value for k, (_, value) in picked.items()}).strip()))
    return runs


def read_runs():
    """Every run of runs.tsv as (name, arguments), in the table's order."""
    runs = []
    with open(RUNS, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            try:
                runs += expand_sweep(fields) if len(fields) > 2 else [(fields[0], fields[1] if len(fields) > 1 else "")]
            except (ValueError, KeyError, IndexError) as error:
                raise SystemExit(f"runs.tsv line {number}: {error}")
    names = [name for name, _ in runs]
    for name in names:
        if not NAME.match(name):
            raise SystemExit(f"runs.tsv: {name!r} is not a name of lower-case letters, digits, '-' and '.'")
    twice = sorted({name for name in names if names.count(name) > 1})
    if twice:
        raise SystemExit("runs.tsv: names given twice: " + " ".join(twice))
    return runs


def run(binary, arguments):
    """Runs BINARY once; returns its status and the bytes of each stream (None: no out file)."""
    words = shlex.split(arguments)
    with tempfile.TemporaryDirectory(prefix="moonleaf-golden-") as directory:
        for name in FIXTURES:
            shutil.copy(os.path.join(HERE, name), directory)
        for path in DATA_FILES:
            shutil.copy(path, directory)
        if words[:1] == ["+ini"]:
            words = words[1:]
            shutil.copy(os.path.join(HERE, "startup.ini"), os.path.join(directory, "moonleaf.ini"))
        environment = {"LANG": "C", "TZ": "UTC", "PATH": "/nonexistent", "SOURCE_DATE_EPOCH": "1798761600"}
        while words and ENVIRONMENT_WORD.match(words[0]):
            name, value = words.pop(0).split("=", 1)
            environment[name] = value
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                environment[name] = os.environ[name]
        result = subprocess.run(["moonleaf"] + words, executable=binary, cwd=directory, env=environment,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        status = result.returncode if result.returncode >= 0 else 128 - result.returncode
        out_file = os.path.join(directory, "out")
        out = None
        if os.path.isfile(out_file):
            with open(out_file, "rb") as f:
                out = f.read()
        return str(status), {"stdout": result.stdout, "stderr": result.stderr, "out": out}


def run_all(binary, runs):
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return list(pool.map(lambda r: run(binary, r[1]), runs))


# --- What a stream holds ----------------------------------------------------

def page_kind(data):
    if data.startswith(b"%!PS"):
        return "ps"
    if data.startswith(b"\x1bE"):
        return "pcl"
    if data.startswith(b"%PDF"):
        return "pdf"
    return None


def describe(data):
    """The results.tsv word for a stream's bytes."""
    if data is None:
        return "-"
    if not data:
        return "empty"
    kind = page_kind(data)
    if kind in LISTINGS:
        return f"{kind}:{hashlib.sha256(data).hexdigest()}"
    return kind or "text"


def readable_form(data):
    """What expected/ keeps of a stream's bytes: a listing of a PCL or PDF document, else the bytes."""
    kind = page_kind(data)
    return LISTINGS[kind].listing(data).encode("ascii") if kind in LISTINGS else data


def record_file(name, stream, word):
    """The file under expected/ that holds a stream's readable form, or None: no bytes, or none kept."""
    kind, _, digest = word.partition(":")
    if word in ("text", "ps"):
        return f"{name}.{stream}"
    if kind in LISTINGS and digest:
        return f"{name}.{stream}{LISTING_SUFFIX}"
    return None


def old_form(word):
    """Whether a word is of the record before documents were kept readable: a PostScript digest alone."""
    return word.startswith("ps:")


def recorded_form(name, stream, word):
    """The readable form a stream was recorded with: b"" when empty, None where no file holds it."""
    if word == "empty":
        return b""
    path = record_file(name, stream, word)
    if path is None:
        return None
    try:
        with open(os.path.join(EXPECTED, path), "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def read_results():
    """name -> (status, {stream: word}) of results.tsv."""
    results = {}
    if os.path.exists(RESULTS):
        with open(RESULTS, encoding="utf-8") as table:
            for line in table:
                if line.startswith("#") or not line.strip():
                    continue
                name, status, *words = line.rstrip("\n").split("\t")
                results[name] = (status, dict(zip(STREAMS, words)))
    return results


# --- Showing a change -------------------------------------------------------

CONTROL = {c: f"\\x{c:02x}" for c in itertools.chain(range(0x20), [0x7f]) if c not in (0x09, 0x0a)}


def readable_lines(data):
    """Lines that always print: UTF-8 where it is, \\xNN for other bytes and control characters."""
    text = data.decode("utf-8", errors="backslashreplace").translate(CONTROL)
    return [line + "\n" for line in text.split("\n")]


def text_diff(before_label, now_label, before, now):
    lines = list(difflib.unified_diff(readable_lines(before), readable_lines(now), before_label, now_label, n=2))
    shown = "".join("    " + line for line in lines[:DIFF_LINES])
    if len(lines) > DIFF_LINES:
        shown += f"    ... {len(lines) - DIFF_LINES} more lines of diff\n"
    return shown


def postscript_sections(data):
    """[(label, bytes)]: the prolog, each page from its %%Page: comment, the trailer."""
    starts = [m.start() for m in re.finditer(rb"^%%(?:Page:|Trailer)", data, re.M)]
    bounds = [0] + starts + [len(data)]
    sections = []
    for index, (start, end) in enumerate(zip(bounds, bounds[1:])):
        chunk = data[start:end]
        label = "the prolog" if index == 0 else "the trailer" if chunk.startswith(b"%%Trailer") else f"page {index}"
        sections.append((label, chunk))
    return sections


def render_postscript_page(document, page, png):
    """Renders one page of a PostScript document with Ghostscript; returns a complaint or None."""
    with tempfile.NamedTemporaryFile(suffix=".ps") as source:
        source.write(document)
        source.flush()
        result = subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r60",
                                 f"-dFirstPage={page}", f"-dLastPage={page}", f"-sOutputFile={png}", source.name],
                                capture_output=True, timeout=120)
    if result.returncode != 0 or not os.path.exists(png):
        return "Ghostscript failed: " + result.stderr.decode("latin-1")[-200:].strip()
    return None


def sections_of(kind, form):
    """[(label, part)] of a document's readable form: pages, or a PDF document's objects."""
    if kind == "ps":
        return postscript_sections(form)
    split = pcl_listing.pages if kind == "pcl" else pdf_listing.sections
    return split(form.decode("ascii", errors="replace"))


def page_report(name, stream, kind, before, now, pages_dir):
    """Names the first page (of a PDF document, the first object) that differs; renders a PostScript page."""
    old, new = sections_of(kind, before), sections_of(kind, now)
    count = lambda sections: sum(label.startswith("page") for label, _ in sections)
    first = next((i for i, (a, b) in enumerate(zip(old, new)) if a != b), min(len(old), len(new)))
    if first >= max(len(old), len(new)):
        return ""
    label = (old if first < len(old) else new)[first][0]
    document = {"ps": "PostScript", "pcl": "PCL", "pdf": "PDF"}[kind]
    pages = "" if kind == "pdf" else f" ({count(old)} pages recorded, {count(new)} now)"
    report = f"    {document}: {label} differs first{pages}\n"
    page = int(label.split()[1]) if label.startswith("page") else 1 if label == "the prolog" else None
    if kind != "ps" or page is None or not shutil.which("gs"):
        return report
    os.makedirs(pages_dir, exist_ok=True)
    for side, data, sections in (("recorded", before, old), ("now", now, new)):
        if page > count(sections):
            continue
        png = os.path.join(pages_dir, f"{name}.{stream}.page{page}.{side}.png")
        complaint = render_postscript_page(data, page, png)
        report += f"    {side}: {complaint or png}\n"
    return report


def stream_change(name, stream, word, data, pages_dir):
    """None where a stream holds what was recorded, else what to print about it."""
    now = describe(data)
    if now == word == "-":
        return None
    if data is None:
        return f"    no file now; recorded: {word}\n"
    if word == "-":
        return f"    a file of {len(data)} bytes now; recorded: no file\n"
    before = recorded_form(name, stream, word)
    if before is None:
        if old_form(word):
            same = word == "ps:" + hashlib.sha256(data).hexdigest()
            return f"    recorded in the old form, a digest alone; {'the same' if same else 'other'} bytes now: " \
                   f"record {name} again\n"
        return f"    recorded as {word}, but expected/{record_file(name, stream, word)} is missing; now " \
               f"{'the same bytes' if now == word else now}: record {name} again\n"
    form = readable_form(data)
    if now == word and form == before:
        return None
    kind, same_kind = page_kind(data), now.partition(":")[0] == word.partition(":")[0]
    report = ""
    if not same_kind:
        report += f"    now {now}; recorded: {word}\n"
    elif now == word and kind in LISTINGS:
        report += f"    the bytes are as recorded, their listing is not: the listing has changed; record {name} again\n"
    elif form == before:
        report += "    other bytes with the same listing: they differ where the listing does not show them\n"
    suffix = LISTING_SUFFIX if kind in LISTINGS else ""
    report += text_diff(f"expected/{record_file(name, stream, word) or f'{name}.{stream}'}",
                        f"{name}.{stream}{suffix} now", before, form)
    if kind and same_kind:
        report += page_report(name, stream, kind, before, form, pages_dir)
    return report


# --- Commands ---------------------------------------------------------------

def check(binary, runs, chosen):
    results = read_results()
    pages_dir = os.path.join(os.path.dirname(binary), "golden-pages")
    failures = 0
    for (name, arguments), (status, streams) in zip(chosen, run_all(binary, chosen)):
        if name not in results:
            failures += 1
            print(f"not recorded: {name} (moonleaf {arguments})")
            continue
        want_status, words = results[name]
        changes = {s: stream_change(name, s, words[s], streams[s], pages_dir) for s in STREAMS}
        changed = [s for s in STREAMS if changes[s] is not None]
        if status == want_status and not changed:
            continue
        failures += 1
        print(f"changed: {name} (moonleaf {arguments}): {', '.join(['status'] * (status != want_status) + changed)}")
        if status != want_status:
            print(f"  status {want_status} -> {status}")
        for stream in changed:
            print(f"  {stream}:")
            sys.stdout.write(changes[stream])
    stale = sorted(set(results) - {name for name, _ in runs})
    if stale:
        print("recorded but not in runs.tsv (record drops them): " + " ".join(stale))
    print(f"{len(chosen) - failures} of {len(chosen)} runs as recorded")
    return 1 if failures or stale else 0


def record(binary, runs, chosen):
    """Re-records the chosen runs and keeps the record of the others."""
    old = read_results()
    fresh = dict(zip((name for name, _ in chosen), run_all(binary, chosen)))
    os.makedirs(EXPECTED, exist_ok=True)
    lines, files = [], set()
    for name, _ in runs:
        if name in fresh:
            status, streams = fresh[name]
            words = {stream: describe(data) for stream, data in streams.items()}
            for stream, word in words.items():
                path = record_file(name, stream, word)
                if path:
                    with open(os.path.join(EXPECTED, path), "wb") as f:
                        f.write(readable_form(streams[stream]))
        elif name in old:
            status, words = old[name]
        else:
            continue
        lines.append("\t".join([name, status] + [words[s] for s in STREAMS]) + "\n")
        for stream, word in words.items():
            path = record_file(name, stream, word)
            if path:
                files.add(path)
            elif old_form(word):
                print(f"{name}.{stream} is recorded in the old form, a digest alone: record {name} again")
    with open(RESULTS, "w", encoding="utf-8") as table:
        table.write(RESULTS_HEADER + "".join(lines))
    for leftover in set(os.listdir(EXPECTED)) - files - {os.path.basename(RESULTS)}:
        os.remove(os.path.join(EXPECTED, leftover))
    print(f"recorded {len(chosen)} of {len(runs)} runs")
    return 0


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("check", "record"):
        sys.stderr.write(__doc__)
        return 2
    command, binary, names = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3:]
    runs = read_runs()
    unknown = sorted(set(names) - {name for name, _ in runs})
    if unknown:
        sys.stderr.write("no such runs in runs.tsv: " + " ".join(unknown) + "\n")
        return 2
    chosen = [r for r in runs if r[0] in names] if names else runs
    return record(binary, runs, chosen) if command == "record" else check(binary, runs, chosen)


if __name__ == "__main__":
    sys.exit(main())
