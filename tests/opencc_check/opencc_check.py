#!/usr/bin/env python3
"""The program's traditional conversion against OpenCC's own converter.

    opencc_check.py TRADITIONAL_LINES

TRADITIONAL_LINES converts each line of its input as the program converts
text for its traditional outputs; Debian's opencc converts the same lines with
its s2tw configuration.
The lines: every phrase and character of OpenCC's dictionaries alone, the
phrases run together six at a time (so that matches meet and overlap), the
festival and holiday files the program ships, and all of these once more in
the traditional form OpenCC gives them (where it has a character that only
traditional Chinese writes and none that only simplified Chinese writes),
which must come out as it went in when the program writes it as a note. Skipped (status 77) where opencc or its
dictionaries are missing.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DICTIONARIES = "/usr/share/opencc"
SKIPPED = 77


def dictionary(name, scratch):
    """{key: [candidates]} of one of OpenCC's dictionaries."""
    text = os.path.join(scratch, name + ".txt")
    subprocess.run(["opencc_dict", "-i", os.path.join(DICTIONARIES, name + ".ocd2"), "-o", text,
                    "-f", "ocd2", "-t", "text"], check=True, stdout=subprocess.DEVNULL)
    with open(text, encoding="utf-8") as lines:
        return dict(line.rstrip("\n").split("\t") for line in lines)


def script_characters(characters, variants):
    """The characters that only simplified Chinese writes (converted to
    another, and no traditional form of any), and those that only
    traditional Chinese writes (a traditional form, and no character of the
    dictionaries' own)."""
    def converted(c):
        first = characters.get(c, c).split(" ")[0]
        return variants.get(first, first).split(" ")[0]

    traditional = {t for table in (characters, variants) for candidates in table.values()
                   for t in candidates.split(" ")}
    return ({c for c in characters if converted(c) != c and c not in traditional},
            {t for t in traditional if t not in characters and t not in variants})


def shipped_lines():
    lines = []
    data = os.path.join(SOURCE, "data")
    for name in sorted(os.listdir(data)):
        if name.endswith(".ini"):
            with open(os.path.join(data, name), encoding="utf-8") as f:
                lines += f.read().splitlines()
    return lines


def convert(command, lines):
    result = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return result.stdout.split("\n")[:-1]


def main():
    if shutil.which("opencc") is None or shutil.which("opencc_dict") is None or \
            not os.path.exists(os.path.join(DICTIONARIES, "s2tw.json")):
        print("SKIPPED: opencc or its dictionaries are missing (Debian package opencc)")
        return SKIPPED
    with tempfile.TemporaryDirectory() as scratch:
        phrases = sorted(dictionary("STPhrases", scratch))
        character_table = dictionary("STCharacters", scratch)
        simplified, traditional_only = script_characters(character_table, dictionary("TWVariants", scratch))
        characters = sorted(character_table)
    shuffled = phrases[:]
    random.Random(37).shuffle(shuffled)
    chains = ["".join(shuffled[at:at + 6]) for at in range(0, len(shuffled), 6)]
    lines = phrases + characters + chains + shipped_lines()
    reference = ["opencc", "-c", os.path.join(DICTIONARIES, "s2tw.json")]
    expected = convert(reference, lines)
    failures = 0
    for source, wanted, got in zip(lines, expected, convert([sys.argv[1]], lines)):
        if wanted != got:
            failures += 1
            if failures <= 20:
                print(f"{source}: OpenCC gives {wanted}, the program {got}")
    # As a note, traditional text stays as it is: what OpenCC gives, where it
    # has a character only traditional Chinese writes and none that only
    # simplified Chinese writes (its phrases keep some, as 软肥皂 and 淩如焕).
    traditional = [line for line in expected
                   if any(c in traditional_only for c in line) and not any(c in simplified for c in line)]
    for source, got in zip(traditional, convert([sys.argv[1], "--notes"], traditional)):
        if source != got:
            failures += 1
            if failures <= 40:
                print(f"traditional {source} became {got}")
    print(f"{len(lines)} lines converted, {len(traditional)} traditional ones kept, {failures} differing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
