#!/usr/bin/env python3
"""A PCL stream as a listing of its commands, one a line, for a reader and for diff.

Each escape sequence the LaserJet device writes is listed by what it asks,
its values as written ("x 2415" for ESC *p2415X, "x +5" for ESC *p+5X, a move
from the cursor); a sequence of several parameters, such as a font selection,
lists them all on its line; any other sequence is listed as written ("ESC
&k2G"). A run of text is listed as a quoted string, bytes beyond ASCII as
\\xNN; a control byte by its name. A raster graphic (ESC *r1A, its rows, ESC
*rB), whose rows are raw bytes that no one reads as text, is one line: its
rows, their width and the first 16 digits of the SHA-256 of their bytes, so
that a changed glyph shows as a changed digest at its place. A line "# page N"
opens each page; a page ends at its eject (a paper source command or a form
feed).

The listing shows every byte but those of the rasters: a record that pins a
document keeps the document's digest beside its listing.

    pcl_listing.py FILE    prints the listing of FILE
"""

import functools
import hashlib
import re
import sys

ESCAPE = 0x1B
FORM_FEED = 0x0C

# ESC, a parameterised character, an optional group character, then values
# each with a parameter character, lower case but the last; the value of a
# final W counts the bytes of data that follow it.
SEQUENCE = re.compile(rb"\x1b([!-/])([`-~]?)((?:[-+]?[0-9.]*[`-~])*)([-+]?[0-9.]*)([@-^])")
PARAMETER = re.compile(rb"([-+]?[0-9.]*)([`-~])")
# A raster graphic at the cursor: its start, rows of raw bytes, its end.
RASTER_START = b"\x1b*r1A"
RASTER_ROW = re.compile(rb"\x1b\*b([0-9]+)W")
RASTER_END = b"\x1b*rB"
TEXT_RUN = re.compile(rb"[^\x00-\x1f\x7f\x1b]+")
DIGEST_DIGITS = 16  # of a raster's SHA-256: a name for its bytes; the document's digest pins them

# ESC and one character.
TWO_CHARACTER = {"E": "reset", "9": "clear the margins", "=": "half line feed"}
CONTROLS = {0x08: "BS", 0x09: "HT", 0x0A: "LF", 0x0C: "FF (ejects the page)", 0x0D: "CR", 0x0E: "SO", 0x0F: "SI"}

# What a parameter asks, by the sequence's characters and the parameter's
# character in upper case: a phrase that takes the value as written, and the
# names of the values that the printer names, put after the value.
MEANINGS = {
    "&lA": ("page size {}", {"2": "Letter", "3": "Legal", "26": "A4", "27": "A3"}),
    "&lO": ("orientation {}", {"0": "portrait", "1": "landscape", "2": "reverse portrait", "3": "reverse landscape"}),
    "&lH": ("eject, paper source {}", {"0": "none", "1": "the main tray"}),
    "*tR": ("raster resolution {} dpi", {}),
    "(sP": ("spacing {}", {"0": "fixed", "1": "proportional"}),
    "(sH": ("pitch {}", {}),
    "(sV": ("{} points", {}),
    "(sS": ("style {}", {"0": "upright", "1": "italic"}),
    "(sB": ("weight {}", {"0": "medium", "3": "bold"}),
    "(sT": ("typeface {}", {"4": "Helvetica"}),
    "*pX": ("x {}", {}),
    "*pY": ("y {}", {}),
    "*cA": ("box width {}", {}),
    "*cB": ("box height {}", {}),
    "*cG": ("shading {} percent", {}),
    "*cP": ("fill {}", {"0": "solid", "1": "white", "2": "shaded", "3": "patterned"}),
    "*rA": ("raster start {}", {"0": "at the left margin", "1": "at the cursor"}),
    "*rB": ("raster end", {}),
    "*bW": ("raster row of {} bytes", {}),
    "*rU": ("palette {}", {"1": "black and white", "3": "red, green and blue", "-3": "cyan, magenta and yellow"}),
    "*vS": ("foreground {}", {}),
}
# Symbol sets are named by a value and a letter: ESC (0U is ASCII.
SYMBOL_SETS = {"0U": "ASCII", "0N": "ISO 8859-1", "8U": "Roman-8"}
FONT_PREFIX = "(s"


def quoted(text):
    """A text run as a quoted string: ASCII as it is, other bytes as \\xNN."""
    out = []
    for byte in text:
        if byte in (0x22, 0x5C):
            out.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append(f"\\x{byte:02x}")
    return '"' + "".join(out) + '"'


@functools.lru_cache(maxsize=4096)
def sequence_line(sequence):
    """The line of a parameterised sequence: what each parameter asks, or the sequence as written."""
    match = SEQUENCE.fullmatch(sequence)
    prefix_bytes, group, middle, last_value, final = match.groups()
    prefix = (prefix_bytes + group).decode("ascii")
    parameters = [(v.decode("ascii"), p.decode("ascii").upper()) for v, p in PARAMETER.findall(middle)]
    parameters.append((last_value.decode("ascii"), final.decode("ascii")))
    if prefix in ("(", ")") and len(parameters) == 1:
        set_id = "".join(parameters[0])
        name = SYMBOL_SETS.get(set_id)
        return f"{'primary' if prefix == '(' else 'secondary'} symbol set {set_id}" + (f" ({name})" if name else "")
    words = []
    for value, letter in parameters:
        if prefix + letter not in MEANINGS:
            return "ESC " + sequence[1:].decode("ascii")
        phrase, names = MEANINGS[prefix + letter]
        named = names.get(value)
        words.append(phrase.format(value + (f" ({named})" if named else "")).strip())
    return ("font: " if prefix == FONT_PREFIX else "") + ", ".join(words)


def commands(data):
    """(line, whether it ejects the page) for each command of the stream, in order."""
    at = 0
    while at < len(data):
        byte = data[at]
        if byte == ESCAPE:
            raster = data.startswith(RASTER_START, at) and raster_at(data, at)
            if raster:
                rows, at = raster
                digest = hashlib.sha256(b"".join(rows)).hexdigest()[:DIGEST_DIGITS]
                yield f"raster {len(rows)} rows of {len(rows[0])} bytes, sha256 {digest}", False
                continue
            match = SEQUENCE.match(data, at)
            if match:
                at = match.end()
                line = sequence_line(match.group(0))
                if match.group(5) == b"W":  # that many bytes of data follow
                    count = int(float(match.group(4) or b"0"))
                    digest = hashlib.sha256(data[at:at + count]).hexdigest()[:DIGEST_DIGITS]
                    line += f", sha256 {digest}"
                    at += count
                yield line, (match.group(1, 2, 5) == (b"&", b"l", b"H"))
            elif at + 1 < len(data) and 0x21 <= data[at + 1] <= 0x7E:
                character = chr(data[at + 1])
                yield TWO_CHARACTER.get(character, f"ESC {character}"), False
                at += 2
            else:
                yield "ESC alone", False
                at += 1
            continue
        text = TEXT_RUN.match(data, at)
        if text:
            yield quoted(text.group(0)), False
            at = text.end()
            continue
        yield CONTROLS.get(byte, f"control byte \\x{byte:02x}"), byte == FORM_FEED
        at += 1


def raster_at(data, at):
    """(rows, where it ends) of the raster graphic at AT: one or more rows of one width and
    nothing else between its start and its end; else None."""
    if not data.startswith(RASTER_START, at):
        return None
    at += len(RASTER_START)
    first = RASTER_ROW.match(data, at)
    width = int(first.group(1)) if first else 0
    if width == 0:
        return None
    head, rows = first.group(0), []
    while data.startswith(head, at) and at + len(head) + width <= len(data):
        rows.append(data[at + len(head):at + len(head) + width])
        at += len(head) + width
    return (rows, at + len(RASTER_END)) if data.startswith(RASTER_END, at) else None


def listing(data):
    """The listing of a PCL stream as one text, each page under a line "# page N"."""
    out, number, page_open = [], 0, False
    for line, ejects in commands(data):
        if not page_open:
            number += 1
            out.append(f"# page {number}")
            page_open = True
        out.append(line)
        page_open = not ejects
    return "".join(line + "\n" for line in out)


def pages(text):
    """[(label, lines)] of a listing: each page from its line "# page N"."""
    sections = []
    for line in text.splitlines(keepends=True):
        if line.startswith("# page ") or not sections:
            sections.append((line[2:].strip() if line.startswith("# page ") else "the start", []))
        sections[-1][1].append(line)
    return sections


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(sys.argv[1], "rb") as f:
        sys.stdout.write(listing(f.read()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
