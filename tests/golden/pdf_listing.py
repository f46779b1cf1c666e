#!/usr/bin/env python3
"""A PDF document as a listing of its objects with their streams inflated, for a reader and for diff.

The listing holds the document's text as written but for three things. A
stream compressed with FlateDecode is listed inflated, after a line "stream:
N bytes, inflated to M" (what a page draws is then its text of operators); a
stream that is not text after that is listed as its length and the first 16
digits of the SHA-256 of its bytes. The cross-reference table, whose offsets
move with every byte before them, is listed as its count of entries. Bytes
beyond ASCII are listed as \\xNN. The line of each page object and of its
contents ends in "# page N", in the order of the page tree.

The listing does not give back the compressed bytes: a record that pins a
document keeps the document's digest beside its listing. A document that is
not a sequence of numbered objects (a fault of the writer) is listed as
"# not readable as PDF objects: WHY" and its digest alone pins it.

    pdf_listing.py FILE    prints the listing of FILE
"""

import hashlib
import re
import sys
import zlib

OBJECT = re.compile(rb"(\d+) (\d+) obj\s*")
STREAM = re.compile(rb"stream\r?\n")
LENGTH = re.compile(rb"/Length (\d+)(?! \d+ R)")
END_STREAM = re.compile(rb"\s*endstream\s*")
END_OBJECT = re.compile(rb"endobj\s*")
XREF = re.compile(rb"xref\s+(\d+) (\d+)\s+((?:\d{10} \d{5} [fn]\s*)*)")
REFERENCE = rb"(\d+) \d+ R"
KIDS = re.compile(rb"/Kids\s*\[((?:\s*\d+ \d+ R)*)\s*\]")
CONTENTS = re.compile(rb"/Contents (\d+) \d+ R")
PAGE = re.compile(rb"/Type\s*/Page(?![a-z])")
DIGEST_DIGITS = 16


class NotObjects(ValueError):
    """The bytes are not the numbered objects of a PDF document."""


def readable(data):
    """Bytes as text: ASCII and line ends as they are, other bytes as \\xNN."""
    return "".join(chr(b) if 0x20 <= b < 0x7F or b in (0x09, 0x0A) else f"\\x{b:02x}" for b in data)


def is_text(data):
    """Whether a stream's bytes read as text: no control bytes but tabs and line ends."""
    return not re.search(rb"[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]", data)


def read_objects(data):
    """(head, [(number, dictionary bytes, stream bytes or None)], tail) of a document."""
    first = OBJECT.search(data)
    if not first:
        raise NotObjects("no object")
    head, at, objects = data[:first.start()], first.start(), []
    while True:
        match = OBJECT.match(data, at)
        if not match:
            break
        number, at = int(match.group(1)), match.end()
        end = END_OBJECT.search(data, at)
        stream = STREAM.search(data, at, end.start() if end else len(data))
        if stream:
            length = LENGTH.search(data, at, stream.start())
            if not length:
                raise NotObjects(f"object {number}: a stream without a direct /Length")
            start = stream.end()
            finish = start + int(length.group(1))
            closing = END_STREAM.match(data, finish)
            if finish > len(data) or not closing:
                raise NotObjects(f"object {number}: its stream does not end at its /Length")
            dictionary, body = data[at:stream.start()], data[start:finish]
            end = END_OBJECT.match(data, closing.end())
        else:
            dictionary, body = (data[at:end.start()] if end else b""), None
        if not end:
            raise NotObjects(f"object {number} has no endobj")
        objects.append((number, dictionary.rstrip(), body))
        at = end.end()
    return head, objects, data[at:]


def page_marks(objects):
    """number -> "# page N" for each page object and the contents it names, in the page tree's order."""
    by_number = {number: dictionary for number, dictionary, _ in objects}
    roots = [n for n, d in by_number.items() if b"/Type/Pages" in d.replace(b" ", b"") and b"/Parent" not in d]
    order = []

    def walk(number, depth=0):
        dictionary = by_number.get(number, b"")
        kids = KIDS.search(dictionary)
        if kids and depth < 32:
            for kid in re.findall(REFERENCE, kids.group(1)):
                walk(int(kid), depth + 1)
        elif PAGE.search(dictionary):
            order.append(number)

    for root in roots:
        walk(root)
    marks = {}
    for page, number in enumerate(order, 1):
        marks[number] = f"# page {page}"
        contents = CONTENTS.search(by_number[number])
        if contents:
            marks.setdefault(int(contents.group(1)), f"# page {page}, its contents")
    return marks


def stream_lines(dictionary, body):
    """The lines of a stream: inflated where it is compressed, as text or as its digest."""
    compressed = b"/FlateDecode" in dictionary
    if compressed:
        try:
            inflated = zlib.decompress(body)
        except zlib.error as error:
            return [f"stream: {len(body)} bytes that do not inflate ({error}), "
                    f"sha256 {hashlib.sha256(body).hexdigest()[:DIGEST_DIGITS]}"]
        head = f"stream: {len(body)} bytes, inflated to {len(inflated)}"
        body = inflated
    else:
        head = f"stream: {len(body)} bytes"
    if not is_text(body):
        return [f"{head}, not text, sha256 {hashlib.sha256(body).hexdigest()[:DIGEST_DIGITS]}"]
    text = readable(body)
    return [head] + text.split("\n") + ["endstream"]


def listing(data):
    """The listing of a PDF document as one text."""
    try:
        head, objects, tail = read_objects(data)
    except NotObjects as why:
        return f"# not readable as PDF objects: {why}\n"
    marks = page_marks(objects)
    lines = readable(head).rstrip("\n").split("\n")
    for number, dictionary, body in objects:
        mark = marks.get(number)
        lines.append(f"{number} 0 obj" + (f"  {mark}" if mark else ""))
        if dictionary:
            lines += readable(dictionary).split("\n")
        if body is not None:
            lines += stream_lines(dictionary, body)
        lines.append("endobj")
    xref = XREF.search(tail)
    if xref:
        entries = len(re.findall(rb"\d{10} \d{5} [fn]", xref.group(3)))
        tail = tail[:xref.start()] + b"xref: %d entries from %s\n" % (entries, xref.group(1)) + tail[xref.end():]
    lines += readable(tail).rstrip("\n").split("\n")
    return "".join(line + "\n" for line in lines)


def sections(text):
    """[(label, lines)] of a listing: the head, then each object from its line "N 0 obj"."""
    found = []
    for line in text.splitlines(keepends=True):
        match = re.match(r"(\d+) 0 obj(?:  # (.*))?", line)
        if match or not found:
            label = "the head" if not match else f"object {match.group(1)}" + (
                f" ({match.group(2)})" if match.group(2) else "")
            found.append((label, []))
        found[-1][1].append(line)
    return found


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(sys.argv[1], "rb") as f:
        sys.stdout.write(listing(f.read()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
