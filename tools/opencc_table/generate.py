#!/usr/bin/env python3
"""Writes src/glyphs/traditional_table.h, the table of the program's
conversion of simplified Chinese to traditional, from the dictionaries of
Debian's OpenCC.

    generate.py [--output FILE]   write the table (default: the committed one)
    generate.py --check           write it to a scratch file and compare it
                                  byte for byte with the committed one

The conversion is OpenCC's "s2tw": its phrases (STPhrases) by longest match,
else its characters (STCharacters), then the forms Taiwan's standard writes
for a few characters (TWVariants: 為 for 爲, 着 as 著, 裡 for 裏 ...). The
dictionaries are read with OpenCC's own opencc_dict, which turns the binary
.ocd2 files into text; the table is made of their first candidates:

- characters: every character whose conversion differs from itself, with it,
  in code point order;
- phrases: every phrase of STPhrases in byte order of its UTF-8 form, one a
  line: "phrase" when its traditional form is that of its characters one by
  one (the phrase still matters: it keeps a longer or overlapping phrase from
  matching), "phrase<TAB>traditional form" otherwise.

The output depends only on the dictionaries, so a rerun with the same package
version reproduces the file. --check exits with status 77 (skipped) where
opencc_dict or the dictionaries are missing, or where the package's version is
not the one the committed table names, 1 where the file differs, else 0.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(SOURCE, "src", "glyphs", "traditional_table.h")
DICTIONARIES = "/usr/share/opencc"
PHRASES, CHARACTERS, VARIANTS = "STPhrases", "STCharacters", "TWVariants"
SKIPPED = 77
PHRASES_PER_LINE = 8


def read_dictionary(name, scratch):
    """{key: [candidates]} of one .ocd2 dictionary, the first the one converted to."""
    text = os.path.join(scratch, name + ".txt")
    subprocess.run(["opencc_dict", "-i", os.path.join(DICTIONARIES, name + ".ocd2"), "-o", text,
                    "-f", "ocd2", "-t", "text"], check=True, stdout=subprocess.DEVNULL)
    entries = {}
    with open(text, encoding="utf-8") as lines:
        for line in lines:
            key, values = line.rstrip("\n").split("\t")
            entries[key] = values.split(" ")
    return entries


def package_of_dictionaries():
    """"libopencc1.1 1.1.6+ds1-1": the Debian package that ships the dictionaries."""
    owner = subprocess.run(["dpkg-query", "-S", os.path.join(DICTIONARIES, PHRASES + ".ocd2")],
                           capture_output=True, text=True, check=True).stdout
    package = owner.split(":")[0].strip()
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                             capture_output=True, text=True, check=True).stdout.strip()
    return f"{package} {version}"


def literal(text):
    """A C++ string literal of UTF-8 text; the dictionaries hold Chinese only,
    but a quote, a backslash or a control character would be escaped."""
    out = []
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        elif ord(c) < 0x20:
            out.append(f"\\x{ord(c):02x}")
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def table_text(package, phrases, characters, variants):
    # Every character that is the traditional form of some character.
    traditional = {t for candidates in characters.values() for t in candidates}
    traditional |= {t for candidates in variants.values() for t in candidates}
    phrases = {k: v[0] for k, v in phrases.items()}
    characters = {k: v[0] for k, v in characters.items()}
    variants = {k: v[0] for k, v in variants.items()}

    def variant(text):
        return "".join(variants.get(c, c) for c in text)

    # A character is converted, then given its Taiwan form; a character that
    # STCharacters leaves alone still takes its Taiwan form.
    converted = {c: variant(t) for c, t in characters.items()}
    for c, t in variants.items():
        converted.setdefault(c, t)
    converted = {c: t for c, t in converted.items() if t != c}
    for c, t in converted.items():
        if len(c) != 1 or len(t) != 1:
            sys.exit(f"generate.py: {CHARACTERS}: '{c}' -> '{t}' is not one character to one")

    lines = []
    for key in sorted(phrases, key=lambda k: k.encode("utf-8")):
        value = variant(phrases[key])
        if len(key) < 2 or "\t" in key or "\n" in key:
            sys.exit(f"generate.py: {PHRASES}: '{key}' is no phrase")
        one_by_one = "".join(converted.get(c, c) for c in key)
        lines.append(key + "\n" if value == one_by_one else key + "\t" + value + "\n")

    out = []
    out.append("// GENERATED FILE, do not edit: written by tools/opencc_table/generate.py from")
    out.append(f"// OpenCC's dictionaries {PHRASES}, {CHARACTERS} and {VARIANTS} in {DICTIONARIES}")
    out.append(f"// (Debian package {package}; OpenCC and its dictionaries are licensed under the")
    out.append("// Apache License 2.0); see tools/opencc_table/README.md.")
    out.append("//")
    out.append("// The conversion of simplified Chinese to traditional as OpenCC's s2tw makes it:")
    out.append("// at each place the longest phrase that starts there, else one character.")
    out.append("// characters: each character whose traditional form (Taiwan's, where it has")
    out.append("// its own) differs, in code point order. phrases: one a line, in byte order,")
    out.append("// the phrase alone when its form is that of its characters one by one, else")
    out.append("// the phrase, a tab and its form.")
    out.append("#pragma once")
    out.append("")
    out.append("#include <cstddef>")
    out.append("#include <string_view>")
    out.append("")
    out.append("namespace moonleaf::traditional_table {")
    out.append("")
    out.append("struct CharacterForm {")
    out.append("    char32_t simplified;")
    out.append("    char32_t traditional;")
    out.append("    bool also_traditional;  // the simplified character is also a traditional one: 里, 干, 后")
    out.append("};")
    out.append("")
    out.append(f"inline constexpr std::size_t longest_phrase = {max(len(k) for k in phrases)};  // characters")
    out.append("")
    out.append("inline constexpr CharacterForm characters[] = {")
    pairs = [f"{{U'{c}', U'{converted[c]}', {'true' if c in traditional else 'false'}}}"
             for c in sorted(converted, key=ord)]
    for at in range(0, len(pairs), 6):
        out.append("    " + ", ".join(pairs[at:at + 6]) + ",")
    out.append("};")
    out.append("")
    out.append("// The characters that are traditional forms and no simplified character:")
    out.append("// a text with one of them and none that only simplified Chinese writes is")
    out.append("// traditional already. In code point order.")
    out.append("inline constexpr char32_t traditional_only[] = {")
    # A character of the dictionary's own (杯 is one of the forms of 杯) is
    # one simplified Chinese writes too.
    only = [f"U'{c}'" for c in sorted((t for t in traditional if t not in characters and t not in variants), key=ord)]
    for at in range(0, len(only), 16):
        out.append("    " + ", ".join(only[at:at + 16]) + ",")
    out.append("};")
    out.append("")
    # A char array, not a string_view of the literal: the compiler would count
    # its length a byte at a time, past its limit for a constant.
    out.append("inline constexpr char phrase_lines[] =")
    for at in range(0, len(lines), PHRASES_PER_LINE):
        out.append("    " + literal("".join(lines[at:at + PHRASES_PER_LINE])))
    out.append("    ;")
    out.append("inline constexpr std::string_view phrases{phrase_lines, sizeof phrase_lines - 1};")
    out.append("")
    out.append("}  // namespace moonleaf::traditional_table")
    return "\n".join(out) + "\n"


def committed_package():
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            if "(Debian package " in line:
                return line.split("(Debian package ")[1].split(";")[0]
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--output", default=TABLE)
    parser.add_argument("--check", action="store_true")
    arguments = parser.parse_args()

    if shutil.which("opencc_dict") is None or not os.path.exists(os.path.join(DICTIONARIES, PHRASES + ".ocd2")):
        print("SKIPPED: opencc_dict or OpenCC's dictionaries are missing (Debian package opencc)")
        return SKIPPED if arguments.check else 1
    package = package_of_dictionaries()
    if arguments.check and committed_package() != package:
        print(f"SKIPPED: the table was made from {committed_package()}, this machine has {package}")
        return SKIPPED
    with tempfile.TemporaryDirectory() as scratch:
        text = table_text(package, read_dictionary(PHRASES, scratch), read_dictionary(CHARACTERS, scratch),
                          read_dictionary(VARIANTS, scratch))
    if arguments.check:
        with open(TABLE, encoding="utf-8") as table:
            if table.read() == text:
                return 0
        print(f"{TABLE}: not what tools/opencc_table/generate.py writes now; rerun it (see its README)")
        return 1
    with open(arguments.output, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
