#!/usr/bin/env python3
"""The listings of page documents that the golden record keeps: every command
at its place, raster bytes that look like commands kept inside their raster,
pages found, PDF streams inflated, and a document that cannot be read said so.

    listings_test.py
"""

import hashlib
import os
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pcl_listing  # noqa: E402
import pdf_listing  # noqa: E402


def raster(rows):
    return b"\x1b*r1A" + b"".join(b"\x1b*b%dW" % len(row) + row for row in rows) + b"\x1b*rB"


def short_digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


class PclListingTest(unittest.TestCase):
    def test_commands_one_a_line(self):
        cases = [
            (b"\x1bE", ["reset"]),
            (b"\x1b(s1p10h12v0b4T", ["font: spacing 1 (proportional), pitch 10, 12 points, weight 0 (medium), "
                                     "typeface 4 (Helvetica)"]),
            (b"\x1b*p2415X\x1b*p+5Y", ["x 2415", "y +5"]),
            (b"\x1b*c58A\x1b*c46B\x1b*c2P", ["box width 58", "box height 46", "fill 2 (shaded)"]),
            (b"\x1b(0N\x1b*r3U", ["primary symbol set 0N (ISO 8859-1)", "palette 3 (red, green and blue)"]),
            (b"\x1b&k2G", ["ESC &k2G"]),  # not a command of the device: as written
            (b'Caf\xe9 "a\\b"\r', ['"Caf\\xe9 \\"a\\\\b\\""', "CR"]),
        ]
        for data, lines in cases:
            with self.subTest(data=data):
                self.assertEqual(pcl_listing.listing(data), "".join(f"{line}\n" for line in ["# page 1"] + lines))

    def test_raster_bytes_stay_in_their_raster(self):
        # Rows that hold ESC, the end of a raster and a form feed are data, not commands.
        rows = [b"\x1b*rB", b"\x0c\x1bE\x00", b"\xff\xff\xff\xff"]
        listed = pcl_listing.listing(raster(rows) + b"\x1b*p7X").splitlines()
        self.assertEqual(listed, ["# page 1", f"raster 3 rows of 4 bytes, sha256 {short_digest(b''.join(rows))}",
                                  "x 7"])

    def test_raster_of_rows_of_two_widths_is_listed_row_by_row(self):
        first, second = b"\x1b\x1b\x1b", b"\x1bE"
        data = raster([first, second]) + b"\x1b*p7X"
        self.assertEqual(pcl_listing.listing(data).splitlines(), [
            "# page 1", "raster start 1 (at the cursor)", f"raster row of 3 bytes, sha256 {short_digest(first)}",
            f"raster row of 2 bytes, sha256 {short_digest(second)}", "raster end", "x 7"])

    def test_pages_end_at_their_eject(self):
        data = b"\x1bE\"1\"\x1b&l1H\x1bE2\x0c\x1bE"
        text = pcl_listing.listing(data)
        self.assertEqual(text.splitlines(), ["# page 1", "reset", '"\\"1\\""', "eject, paper source 1 (the main tray)",
                                             "# page 2", "reset", '"2"', "FF (ejects the page)", "# page 3", "reset"])
        self.assertEqual([label for label, _ in pcl_listing.pages(text)], ["page 1", "page 2", "page 3"])


def pdf(objects):
    """A document of numbered objects (bytes each) with its cross-reference table."""
    out, offsets = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    return out + b"trailer\n<</Size %d/Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)


def stream(data, flate):
    body = zlib.compress(data) if flate else data
    return (b"<</Length %d%s>>\nstream\n" % (len(body), b"/Filter/FlateDecode" if flate else b"")
            + body + b"\nendstream")


class PdfListingTest(unittest.TestCase):
    def test_objects_with_streams_inflated(self):
        drawing, binary = b"BT 10 20 Td(Caf\xe9)Tj ET\n2385 381 406 1 re f", b"\x00\x01binary"
        data = pdf([b"<</Type/Catalog/Pages 2 0 R>>", b"<</Type/Pages/Kids[4 0 R 3 0 R]/Count 2>>",
                    b"<</Type/Page/Parent 2 0 R/Contents 5 0 R>>", b"<</Type/Page/Parent 2 0 R/Contents 6 0 R>>",
                    stream(drawing, flate=True), stream(binary, flate=False)])
        listed = pdf_listing.listing(data).splitlines()
        self.assertEqual(listed[:2], ["%PDF-1.4", "%\\xe2\\xe3\\xcf\\xd3"])
        self.assertIn("3 0 obj  # page 2", listed)
        self.assertIn("4 0 obj  # page 1", listed)
        at = listed.index("5 0 obj  # page 2, its contents")
        self.assertEqual(listed[at + 2:at + 6], [f"stream: {len(zlib.compress(drawing))} bytes, inflated to "
                                                 f"{len(drawing)}", "BT 10 20 Td(Caf\\xe9)Tj ET",
                                                 "2385 381 406 1 re f", "endstream"])
        self.assertIn(f"stream: 8 bytes, not text, sha256 {short_digest(binary)}", listed)
        self.assertIn("xref: 7 entries from 0", listed)
        self.assertEqual(listed[-4:], ["<</Size 7/Root 1 0 R>>", "startxref", listed[-2], "%%EOF"])
        labels = [label for label, _ in pdf_listing.sections("\n".join(listed) + "\n")]
        self.assertEqual(labels[:4], ["the head", "object 1", "object 2", "object 3 (page 2)"])

    def test_a_document_that_is_not_objects_says_why(self):
        cut = pdf([b"<</Type/Catalog>>", stream(b"0 g", flate=False).replace(b"/Length 3", b"/Length 30")])
        self.assertEqual(pdf_listing.listing(cut),
                         "# not readable as PDF objects: object 2: its stream does not end at its /Length\n")
        self.assertEqual(pdf_listing.listing(b"%PDF-1.4\n"), "# not readable as PDF objects: no object\n")


if __name__ == "__main__":
    unittest.main()
