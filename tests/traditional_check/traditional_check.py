#!/usr/bin/env python3
"""Traditional outputs in traditional characters: the -t month lists, the
-t agenda and the BIG-5 calendar of a year, and PDF month and desk pages
under "Script: traditional" with a font (read back by poppler's pdftotext),
of the shipped festival and holiday files and a family's simplified notes.
No character that only simplified Chinese writes may show: none that GB 2312
has and BIG-5 lacks (Python's codecs), none of a list of simplified forms
that the files hold (BIG-5 has a few of them as rare characters of their
own); the traditional forms of those notes must show, and a note written in
traditional characters as it was written.

    traditional_check.py BINARY    exit 0 when every output is right; the
                                   pages are skipped (said) without pdftotext
                                   or the font, the whole check (77) without
                                   Python's codecs
"""
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FAMILY = ("01/28 奶奶生日 (1950)\n"
          "03/08 给妈妈买花\n"
          "L01/15 全家吃汤圆\n"
          "10/02 国庆节回老家\n"
          "12/24 萬里長城旅遊\n")  # written in traditional: 里 stays
# Simplified forms in the files above, each checked to be there.
SIMPLIFIED = "节劳动国庆调给买汤"
TRADITIONAL = ["春節", "勞動節", "國慶節", "奶奶生日", "給媽媽買花", "全家吃湯圓", "國慶節回老家", "萬里長城旅遊"]

failures = []


def simplified_only(character):
    try:
        character.encode("gb2312")
    except UnicodeEncodeError:
        return False
    try:
        character.encode("big5")
        return False
    except UnicodeEncodeError:
        return True


def check(name, text, wanted=TRADITIONAL):
    found = sorted({c for c in text if c in SIMPLIFIED or (ord(c) > 0x2E80 and simplified_only(c))})
    if found:
        failures.append(f"{name}: simplified characters {''.join(found)}")
    for word in wanted:
        if word not in text:
            failures.append(f"{name}: no {word}")


def run(binary, directory, arguments, encoding="utf-8"):
    result = subprocess.run([binary] + arguments, cwd=directory, capture_output=True,
                            env={"LANG": "C", "TZ": "UTC", "PATH": "/nonexistent"})
    if result.returncode != 0:
        failures.append(f"moonleaf {' '.join(arguments)}: status {result.returncode}: {result.stderr!r}")
    return result.stdout.decode(encoding)


def main():
    binary = os.path.abspath(sys.argv[1])
    files = [os.path.join(SOURCE, "data", name) for name in ("festivals.ini", "holidays-cn.ini")]
    inputs = FAMILY + "".join(open(f, encoding="utf-8").read() for f in files)
    missing = [c for c in SIMPLIFIED if c not in inputs]
    if missing:
        failures.append(f"the list's {''.join(missing)} is in no file: it checks nothing")
    with tempfile.TemporaryDirectory() as directory:
        for f in files:
            shutil.copy(f, directory)
        with open(os.path.join(directory, "family.ini"), "w", encoding="utf-8") as f:
            f.write(FAMILY)
        with open(os.path.join(directory, "script.ini"), "w", encoding="utf-8") as f:
            f.write("Script: traditional\n")
        notes = ["-r", "festivals.ini", "-r", "holidays-cn.ini", "-r", "family.ini"]
        check("-t list", run(binary, directory, ["-t", "-y", "2026", "-m", "0"] + notes))
        check("-t agenda", run(binary, directory, ["-t", "-y", "2026", "-m", "1", "-n", "365"] + notes))
        check("-b list", run(binary, directory, ["-b", "-y", "2026", "-m", "0"] + notes, encoding="big5"))
        if shutil.which("pdftotext") and os.path.exists(FONT):
            pages = ["-P", "-y", "2026", "-f", FONT, "-r", "script.ini"] + notes
            for form, arguments in (("month pages", ["-m", "0"]), ("desk pages", ["-d", "3", "-m", "0"])):
                out = os.path.join(directory, "out.pdf")
                run(binary, directory, pages + arguments + ["-o", out])
                text = subprocess.run(["pdftotext", "-enc", "UTF-8", out, "-"], capture_output=True,
                                      check=True).stdout.decode("utf-8")
                check(form, text.replace("\n", "").replace(" ", ""))
        else:
            print("pages not checked: pdftotext or the font is missing")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
