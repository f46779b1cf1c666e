#!/usr/bin/env python3
"""PDF documents of every page form as the readers people use take them.

    pdf_readers_check.py BINARY

For each form of the table below the program writes the PostScript and the
PDF document of the same pages, and then:
  - qpdf --check finds no error and no warning;
  - it takes at most 1.2 x the bytes of the PostScript;
  - pdfinfo gives the pages of the PostScript document, the paper, the title
    and the time SOURCE_DATE_EPOCH pins;
  - every page stands upright on screen: a landscape page (one the PostScript
    turns by "90 rotate" on the portrait sheet) is turned by 90 in pdfinfo
    and rendered wider than high by pdftoppm, a portrait page not at all,
    and the PostScript's structuring comments name each page's orientation;
  - pdftotext extracts the headings, day numbers and note texts;
  - Ghostscript renders the PDF without a word on either stream;
  - each page, rendered at 100 dpi from the PostScript by Ghostscript and from
    the PDF by pdftoppm, differs in at most 0.5 % of its pixels. The two
    rasterisers decide differently which pixels an edge covers, so the
    outlines of every glyph and letter move by a pixel between them; a pixel
    counts as differing when the other rendering has no pixel of its shade
    (ink, the light grey of shaded boxes, or paper) within one pixel of it.
    Ghostscript's own rendering of the PDF is held to the same, and to a
    tenth of it for pages drawn from a font (-f), whose characters must
    also each be defined once, the same characters as in the PostScript.
Forms drawn from a font are left out where fonts-noto-cjk is missing. Exits 77 (skipped) where a reader is missing. Python's standard library only.
"""

import concurrent.futures
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOOLS = ("qpdf", "pdfinfo", "pdftotext", "pdftoppm", "gs")
EPOCH = "1798761600"  # 2027-01-01 00:00:00 UTC
EPOCH_SHOWN = "Fri Jan  1 00:00:00 2027 UTC"
MOST_DIFFERING = 0.005
# Drawn from a font, both documents give Ghostscript the same outlines at the
# same places: nearly every pixel agrees.
MOST_DIFFERING_FROM_FONT = 0.0005
LARGEST_SHARE = 1.2  # the most PDF a document may take, in bytes of its PostScript

# Notes that PDF strings must escape, and Latin-1 ones that the fonts'
# encoding must print.
NOTES = (
    "05/01 Labour (May) Day \\ party\n"
    "05/09 Caf\u00e9 cr\u00e8me, Stra\u00dfe\n"
    "05/17 ((unbalanced\n"
    "05/24* Holiday ) Tj ET\n"
)
NOTE_TEXTS = ["Labour (May) Day \\ party", "Caf\u00e9 cr\u00e8me, Stra\u00dfe", "((unbalanced", "Holiday ) Tj ET"]

# The font the forms of curves are drawn from: Debian's fonts-noto-cjk.
CJK_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"

# (name, arguments after the mode, texts pdftotext must find): headings, day
# numbers, notes, and Chinese words that the glyph font maps to characters.
FORMS = [
    ("month page with notes", "-y 2000 -m 5 -r notes.ini",
     ["May 2000", "Sunday", "Saturday", "31", "立夏", "四月"] + NOTE_TEXTS),
    ("twelve month pages", "-y 2033 -m 0", ["January 2033", "December 2033", "Wednesday", "29", "小寒"]),
    ("year page", "-y 2000 -m 13", ["January 2000", "December 2000", "31", "大寒"]),
    ("desk, a page a week", "-d 0 -y 2000 -m 5 -r notes.ini", ["May 2000", "Monday", "17", "四月初一"] + NOTE_TEXTS),
    ("desk, odd pages", "-d 1 -y 2000 -m 5 -r notes.ini", ["May 2000", "APPOINTMENT", "NOTES", "Thursday", "17"]),
    ("desk, even pages", "-d 2 -y 2000 -m 5 -r notes.ini", ["May 2000", "Monday", "NOTES", "Labour (May) Day"]),
    ("desk, all pages", "-d 3 -y 2000 -m 5 -r notes.ini", ["May 2000", "Wednesday", "24", "小满"] + NOTE_TEXTS),
    ("month page and Ba Zi", "-y 2024 -m 2 -8", ["February 2024", "Hour Pillars", "29", "立春", "庚子"]),
    ("desk, even pages, and Ba Zi", "-d 2 -y 2000 -m 5 -8", ["May 2000", "Hour Pillars", "庚子"]),
    ("red month page on Letter", "-y 2000 -m 5 -r notes.ini -r red.ini -r letter.ini", ["May 2000", "Holiday ) Tj ET"]),
    ("red year page on A3", "-y 2000 -m 13 -r notes.ini -r red.ini -r a3.ini", ["January 2000", "大寒"]),
    ("desk, a page a week, on Legal", "-d 0 -y 2000 -m 5 -r legal.ini", ["May 2000", "Monday"]),
    ("desk, all pages, on A4", "-d 3 -y 2000 -m 5 -r notes.ini -r a4.ini", ["May 2000"] + NOTE_TEXTS),
    # From a font: the characters as curves, a Chinese note among them.
    ("month page from a font", f"-f {CJK_FONT} -y 2000 -m 5 -r notes.ini -r chinese.ini -r red.ini",
     ["May 2000", "立夏", "劳动节", "龙年"] + NOTE_TEXTS),
    ("year page from a font", f"-f {CJK_FONT} -y 2000 -m 13", ["January 2000", "大寒"]),
    ("desk, a page a week, from a font, and Ba Zi", f"-f {CJK_FONT} -d 0 -y 2000 -m 5 -8 -r chinese.ini",
     ["May 2000", "四月初一", "劳动节", "庚子"]),
    ("notes of more characters than one font holds", f"-f {CJK_FONT} -y 2025 -m 6 -r many.ini",
     ["June 2025", "一丁丂", chr(0x4E00 + 359)]),
    # Traditional characters and Chinese headings, weeks from Monday.
    ("traditional month page with Chinese headings", f"-f {CJK_FONT} -y 2026 -m 3 -M -r taiwan.ini",
     ["2026年3月", "星期一", "驚蟄", "馬年", "2026年4月"]),
    ("traditional year page with Chinese headings", f"-f {CJK_FONT} -y 2026 -m 13 -r taiwan.ini",
     ["2026年4月", "穀雨", "馬年"]),
    ("traditional desk, all pages, with Chinese headings", f"-f {CJK_FONT} -d 3 -y 2026 -m 4 -r taiwan.ini",
     ["2026年4月", "星期三", "穀雨"]),
]

# Thirty notes of twelve characters each, none twice: two fonts of curves.
MANY_NOTES = "".join(f"06/{day:02d} " + "".join(chr(0x4E00 + 12 * (day - 1) + k) for k in range(12)) + "\n"
                     for day in range(1, 31))

# The resource files the forms name besides the notes, and the sheet each
# paper names in points; without one the pages are on the default sheet.
RESOURCE_FILES = {
    "red.ini": "Colour: red\n",
    "letter.ini": "Paper: Letter\n",
    "legal.ini": "Paper: Legal\n",
    "a3.ini": "Paper: A3\n",
    "a4.ini": "Paper: A4\n",
    "chinese.ini": "05/04 Youth Day 劳动节\n",
    "many.ini": MANY_NOTES,
    "taiwan.ini": "Script: traditional\nHeadings: chinese\n",
}
SHEETS = {"letter.ini": ("612", "792"), "legal.ini": ("612", "1008"), "a3.ini": ("842", "1191"),
          "a4.ini": ("595", "842")}
DEFAULT_SHEET = ("594", "841.68")


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, timeout=300, **kwargs)


def moonleaf(binary, directory, words):
    environment = {"LANG": "C", "TZ": "UTC", "PATH": "/nonexistent", "SOURCE_DATE_EPOCH": EPOCH}
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
        if name in os.environ:
            environment[name] = os.environ[name]
    result = run(["moonleaf"] + words, executable=binary, cwd=directory, env=environment, stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise AssertionError(f"moonleaf {' '.join(words)}: status {result.returncode}: {result.stderr!r}")
    return result.stdout


def read_pgm(path):
    """(width, height, one byte a pixel) of a binary PGM."""
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height]


def turned_back(image):
    """An image of a page that a reader showed turned a quarter clockwise, as
    it lies on the sheet: turned a quarter anticlockwise."""
    width, height, pixels = image
    return height, width, b"".join(pixels[column::width] for column in range(width - 1, -1, -1))


def landscape_pages(postscript):
    """For each page of the PostScript, whether it is drawn turned on the sheet."""
    return [b"90 rotate" in page.split(b"\n", 2)[1] for page in re.split(rb"^%%Page: ", postscript, flags=re.M)[1:]]


def orientation_problems(postscript, landscape, rotations):
    """The pages turned as they are drawn: pdfinfo's rotation of each PDF
    page, and the orientation the PostScript's comments give it."""
    problems = []
    header = postscript[:postscript.index(b"%%EndComments")]
    document = re.search(rb"^%%Orientation: (\w+)$", header, re.M)
    stated = [document.group(1) if document else None] * len(landscape)
    for page, text in enumerate(re.split(rb"^%%Page: ", postscript, flags=re.M)[1:]):
        own = re.match(rb"[^\n]*\n%%PageOrientation: (\w+)\n", text)
        if own:
            stated[page] = own.group(1)
    for page, (turned, rotation, said) in enumerate(zip(landscape, rotations, stated), 1):
        if rotation != ("90" if turned else "0"):
            problems.append(f"page {page}: pdfinfo rot {rotation!r} of a {'landscape' if turned else 'portrait'} page")
        if said != (b"Landscape" if turned else b"Portrait"):
            problems.append(f"page {page}: the PostScript says {said!r} of a {'landscape' if turned else 'portrait'} page")
    if len(rotations) != len(landscape):
        problems.append(f"pdfinfo gives the rotation of {len(rotations)} pages, of {len(landscape)}")
    return problems


# The shades a page holds: ink, the light grey of shaded boxes (0.98), and
# paper. The greys between are the edges of glyphs that pdftoppm scales down,
# which belong to neither.
SHADES = [bytes(ord("1") if low <= value < high else ord("0") for value in range(256))
          for low, high in ((0, 128), (240, 254), (254, 256))]


def shade_bits(width, pixels, shade):
    """The pixels of a shade as the bits of one integer, each row followed by a
    blank bit, so that a shift by one moves no pixel into the next row."""
    rows = [pixels[i:i + width].translate(shade) + b"0" for i in range(0, len(pixels), width)]
    return int(b"".join(rows), 2)


def spread(bits, stride):
    """Every pixel of the bits and its eight neighbours."""
    across = bits | bits << 1 | bits >> 1
    return across | across << stride | across >> stride


def common_area(a, b):
    """Both images cut to the width and height they share."""
    width, height = min(a[0], b[0]), min(a[1], b[1])
    cut = lambda image: (width, height, b"".join(image[2][row * image[0]:row * image[0] + width] for row in range(height)))
    return cut(a), cut(b)


def differing(a, b):
    """The share of pixels whose shade the other rendering has nowhere within a pixel."""
    (width, height, pa), (_, _, pb) = a, b
    stride, found = width + 1, 0
    for shade in SHADES:
        sa, sb = shade_bits(width, pa, shade), shade_bits(width, pb, shade)
        found |= (sa & ~spread(sb, stride)) | (sb & ~spread(sa, stride))
    return bin(found).count("1") / (width * height)


def red_pixels(path):
    """The pixels of a binary PPM that are clearly red."""
    with open(path, "rb") as f:
        data = f.read()
    width, height = (int(v) for v in re.match(rb"P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+\d+\s", data).groups())
    pixels = data[len(data) - 3 * width * height:]
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i] > 140 and pixels[i + 1] < 90 and pixels[i + 2] < 90)


def red_problems(directory, ps_path, pdf_path, paper):
    """The first page in colour: red in both renderings, and about as much."""
    run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r100", "-dFirstPage=1", "-dLastPage=1"]
        + paper + [f"-sOutputFile={directory}/red-ps.ppm", ps_path])
    run(["pdftoppm", "-r", "100", "-f", "1", "-l", "1", "-singlefile", pdf_path, f"{directory}/red-pdf"])
    from_ps, from_pdf = red_pixels(f"{directory}/red-ps.ppm"), red_pixels(f"{directory}/red-pdf.ppm")
    if from_ps == 0 or not 0.75 * from_ps <= from_pdf <= 1.25 * from_ps:
        return [f"red pixels on page 1: {from_ps} from the PostScript, {from_pdf} from the PDF"]
    return []


def glyph_problems(postscript, pdf):
    """Each character drawn from the font defined once in the PDF, and the
    same characters as the PostScript defines."""
    in_pdf = re.findall(rb"/(uni[0-9A-F]{4}|u[0-9A-F]{6}) \d+ 0 R", pdf)
    in_postscript = set(re.findall(rb"^/(uni[0-9A-F]{4}|u[0-9A-F]{6})\{", postscript, re.M))
    problems = []
    if len(in_pdf) != len(set(in_pdf)):
        problems.append(f"{len(in_pdf) - len(set(in_pdf))} characters defined more than once")
    if set(in_pdf) != in_postscript:
        problems.append(f"{len(set(in_pdf))} characters defined, the PostScript {len(in_postscript)}")
    return problems


def renderings(pattern):
    return sorted(glob.glob(pattern), key=lambda p: int(re.search(r"(\d+)\.pgm$", p).group(1)))


def check_form(binary, name, arguments, texts):
    problems, worst = [], {"pdftoppm": 0.0, "Ghostscript": 0.0}
    with tempfile.TemporaryDirectory(prefix="moonleaf-pdf-") as directory:
        for file_name, content in dict(RESOURCE_FILES, **{"notes.ini": NOTES}).items():
            with open(os.path.join(directory, file_name), "w", encoding="utf-8") as f:
                f.write(content)
        words = arguments.split()
        postscript = moonleaf(binary, directory, ["-p"] + words)
        pdf = moonleaf(binary, directory, ["-P"] + words)
        ps_path, pdf_path = os.path.join(directory, "pages.ps"), os.path.join(directory, "pages.pdf")
        with open(ps_path, "wb") as f:
            f.write(postscript)
        with open(pdf_path, "wb") as f:
            f.write(pdf)
        pages = len(re.findall(rb"^%%Page: ", postscript, re.M))
        if len(pdf) > LARGEST_SHARE * len(postscript):
            problems.append(f"{len(pdf)} bytes of PDF, {len(pdf) / len(postscript):.2f} x the {len(postscript)} of PostScript")

        if "-f" in words:
            problems += glyph_problems(postscript, pdf)

        qpdf = run(["qpdf", "--check", pdf_path])
        if qpdf.returncode != 0 or b"No syntax or stream encoding errors" not in qpdf.stdout or b"WARNING" in qpdf.stdout + qpdf.stderr:
            problems.append(f"qpdf --check: status {qpdf.returncode}: {(qpdf.stdout + qpdf.stderr).decode()[-300:]}")

        info = run(["pdfinfo", pdf_path]).stdout.decode("utf-8", "replace")
        fields = dict(re.findall(r"^([^:]+):\s+(.*)$", info, re.M))
        size = re.match(r"([\d.]+) x ([\d.]+) pts", fields.get("Page size", ""))
        for field, want in (("Pages", str(pages)), ("PDF version", "1.4"), ("CreationDate", EPOCH_SHOWN)):
            if fields.get(field) != want:
                problems.append(f"pdfinfo {field}: {fields.get(field)!r}, wanted {want!r}")
        if not fields.get("Title", "").startswith("Chinese Calendar of "):
            problems.append(f"pdfinfo Title: {fields.get('Title')!r}")
        if not size:
            problems.append(f"pdfinfo Page size: {fields.get('Page size')!r}")
            return name, problems, worst
        landscape = landscape_pages(postscript)
        each_page = run(["pdfinfo", "-f", "1", "-l", str(pages), pdf_path]).stdout.decode("utf-8", "replace")
        problems += orientation_problems(postscript, landscape, re.findall(r"^Page +\d+ rot: +(\d+)$", each_page, re.M))
        sheet = next((SHEETS[w] for w in words if w in SHEETS), DEFAULT_SHEET)
        if (size.group(1), size.group(2)) != sheet:
            problems.append(f"pdfinfo Page size: {fields['Page size']!r}, wanted {' x '.join(sheet)}")

        text = run(["pdftotext", "-enc", "UTF-8", pdf_path, "-"]).stdout.decode("utf-8", "replace")
        flat = " ".join(text.split())
        for want in texts:
            if " ".join(want.split()) not in flat:
                problems.append(f"pdftotext finds no {want!r}")

        paper = [f"-dDEVICEWIDTHPOINTS={size.group(1)}", f"-dDEVICEHEIGHTPOINTS={size.group(2)}", "-dFIXEDMEDIA"]
        gs = ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r100"]
        from_ps = run(gs + paper + [f"-sOutputFile={directory}/ps-%d.pgm", ps_path])
        from_pdf = run(gs + [f"-sOutputFile={directory}/gs-%d.pgm", pdf_path])
        if from_pdf.returncode != 0 or from_pdf.stdout or from_pdf.stderr:
            problems.append(f"Ghostscript on the PDF: status {from_pdf.returncode}: {(from_pdf.stdout + from_pdf.stderr).decode()[-300:]}")
        if from_ps.returncode != 0:
            problems.append(f"Ghostscript on the PostScript: status {from_ps.returncode}")
        poppler = run(["pdftoppm", "-r", "100", "-gray", "-aa", "no", "-aaVector", "no", pdf_path, f"{directory}/pdf"])
        if poppler.returncode != 0 or poppler.stderr:
            problems.append(f"pdftoppm: status {poppler.returncode}: {poppler.stderr.decode()[-300:]}")
        if "red.ini" in words:
            problems += red_problems(directory, ps_path, pdf_path, paper)
        ps_pages = renderings(f"{directory}/ps-*.pgm")
        gs_pages = renderings(f"{directory}/gs-*.pgm")
        poppler_pages = renderings(f"{directory}/pdf-*.pgm")
        if not len(ps_pages) == len(gs_pages) == len(poppler_pages) == pages:
            problems.append(f"pages rendered: {len(ps_pages)} PostScript, {len(gs_pages)} and {len(poppler_pages)} PDF, of {pages}")
        for page, (ps_page, gs_page, poppler_page) in enumerate(zip(ps_pages, gs_pages, poppler_pages), 1):
            ps_image = read_pgm(ps_page)
            turned = landscape[page - 1] if page <= len(landscape) else False
            for reader, path in (("pdftoppm", poppler_page), ("Ghostscript", gs_page)):
                image = read_pgm(path)
                if (image[0] > image[1]) != turned:
                    problems.append(f"page {page}: {reader} shows {image[:2]} pixels of a {'landscape' if turned else 'portrait'} page")
                    continue
                if turned:
                    image = turned_back(image)
                # A sheet of no whole number of pixels is rounded up by one
                # reader and down by the other.
                if any(abs(a - b) > 1 for a, b in zip(image[:2], ps_image[:2])):
                    problems.append(f"page {page}: {reader} renders {image[:2]} pixels, the PostScript {ps_image[:2]}")
                    continue
                share = differing(*common_area(ps_image, image))
                worst[reader] = max(worst[reader], share)
                most = MOST_DIFFERING_FROM_FONT if reader == "Ghostscript" and "-f" in words else MOST_DIFFERING
                if share > most:
                    problems.append(f"page {page}: {share:.2%} of the pixels differ from the PostScript in {reader}")
    return name, problems, worst


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + " ".join(missing))
        return 77
    binary = os.path.abspath(sys.argv[1])
    forms = [form for form in FORMS if CJK_FONT not in form[1] or os.path.exists(CJK_FONT)]
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = pool.map(lambda form: check_form(binary, *form), forms)
        for name, problems, worst in results:
            shares = ", ".join(f"{share:.3%} in {reader}" for reader, share in worst.items())
            print(f"{'ok' if not problems else 'FAILED'}: {name} (pixels differing on its worst page: {shares})")
            for problem in problems:
                print("    " + problem)
            failures += bool(problems)
    print(f"{len(forms) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
