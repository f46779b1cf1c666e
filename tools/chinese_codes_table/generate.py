#!/usr/bin/env python3
"""Writes src/glyphs/chinese_codes_table.h, the codes with which the text
calendars write their notes' Chinese characters in GB and HZ (GB 2312 in its
EUC form) and in BIG-5.

    generate.py [--output FILE]   write the table (default: the committed one)
    generate.py --check           write it to a scratch file and compare it
                                  byte for byte with the committed one

The codes are those the C library's converters write (iconv's "GB2312" and
"BIG5"), which the program used before it had a table of its own, so that a
note keeps its bytes:

- GB 2312 from Python's gb2312 codec, which writes the same two-byte code as
  the C library's converter for every character (the program's test
  ChineseCodes.AgreeWithTheCLibrarysConverters checks them all);
- BIG-5 from the C library's converter itself, through ctypes: its BIG5 is a
  table of its own (the euro sign, the ETEN extension's characters and box
  drawing, C6A1 to C8FE as private-use code points, no kana or Cyrillic),
  which none of Python's codecs (big5, cp950) writes.

Only codes of two bytes count: the notes write a character the encoding has
no such code for as "?". Both encodings have all their characters in U+0080
to U+FFFF. The table holds, for each encoding, the runs of code points that
it has, with gaps of up to MAX_GAP characters it lacks inside a run (a 0
code), and the codes in code point order.

--check exits with status 77 (skipped) where the C library's converter is
missing or the Debian package of the C library is not the one the committed
table names, 1 where the file differs, else 0.
"""
import argparse
import ctypes
import ctypes.util
import os
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(SOURCE, "src", "glyphs", "chinese_codes_table.h")
SKIPPED = 77
# A gap of up to this many characters that the encoding lacks stays inside a
# run, as 0 codes: it keeps the runs few (some 290 for GB 2312, 100 for
# BIG-5) for some 29 kB more of codes (72 kB in all).
MAX_GAP = 8
CODES_PER_LINE = 12
RUNS_PER_LINE = 6


class Unavailable(Exception):
    """The C library or its converter is not there."""


def scalar_values():
    """Every Unicode scalar value beyond ASCII."""
    return (c for c in range(0x80, 0x110000) if not 0xD800 <= c < 0xE000)


def python_codes(codec):
    """{code point: two-byte code} of one of Python's codecs."""
    codes = {}
    for c in scalar_values():
        try:
            encoded = chr(c).encode(codec)
        except UnicodeEncodeError:
            continue
        if len(encoded) == 2:
            codes[c] = encoded[0] << 8 | encoded[1]
    return codes


def iconv_codes(encoding):
    """{code point: two-byte code} of one of the C library's converters, each
    character converted alone from the initial state, as the notes were."""
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    libc.iconv_open.restype = ctypes.c_void_p
    libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    libc.iconv.restype = ctypes.c_size_t
    libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t),
                           ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t)]
    libc.iconv_close.argtypes = [ctypes.c_void_p]
    handle = libc.iconv_open(encoding.encode(), b"UTF-8")
    if handle is None or handle == ctypes.c_void_p(-1).value:
        raise Unavailable(f"the C library has no {encoding} converter")
    failed = ctypes.c_size_t(-1).value
    out = ctypes.create_string_buffer(8)
    codes = {}
    try:
        for c in scalar_values():
            character = chr(c).encode("utf-8")
            source = ctypes.create_string_buffer(character, len(character))
            in_at, in_left = ctypes.c_void_p(ctypes.addressof(source)), ctypes.c_size_t(len(character))
            out_at, out_left = ctypes.c_void_p(ctypes.addressof(out)), ctypes.c_size_t(len(out))
            libc.iconv(handle, None, None, None, None)
            done = libc.iconv(handle, ctypes.byref(in_at), ctypes.byref(in_left), ctypes.byref(out_at),
                              ctypes.byref(out_left))
            if done == failed or in_left.value != 0 or len(out) - out_left.value != 2:
                continue
            codes[c] = out.raw[0] << 8 | out.raw[1]
    finally:
        libc.iconv_close(handle)
    return codes


def libc_package():
    """"libc6 2.36-9+deb12u14": the Debian package of the C library and its converters."""
    try:
        version = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "libc6"], capture_output=True, text=True,
                                 check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError) as error:
        raise Unavailable(f"no Debian package libc6: {error}")
    return f"libc6 {version}"


def runs_of(codes):
    """[(first code point, number of codes, where they start)] and the codes,
    in code point order, 0 in a gap."""
    runs, table = [], []
    previous = None
    for c in sorted(codes):
        if c > 0xFFFF:
            sys.exit(f"generate.py: U+{c:04X} is beyond U+FFFF, which the table's runs cannot hold")
        if previous is not None and c - previous - 1 <= MAX_GAP:
            table.extend([0] * (c - previous - 1))
            first, count, at = runs[-1]
            runs[-1] = (first, count + c - previous, at)
        else:
            runs.append((c, 1, len(table)))
        table.append(codes[c])
        previous = c
    return runs, table


def lines(items, per_line):
    return ["    " + " ".join(items[i:i + per_line]) for i in range(0, len(items), per_line)]


def encoding_table(name, codes):
    runs, table = runs_of(codes)
    out = [f"// {name}: {len(codes)} characters in {len(runs)} runs.",
           f"inline constexpr CodeRun {name}_runs[] = {{"]
    out += lines([f"{{0x{first:04x}, {count}, {at}}}," for first, count, at in runs], RUNS_PER_LINE)
    out += ["};", f"inline constexpr std::uint16_t {name}_codes[] = {{"]
    out += lines([f"0x{code:04x}," for code in table], CODES_PER_LINE)
    out += ["};"]
    return out


def table_text(package):
    gb2312 = python_codes("gb2312")
    big5 = iconv_codes("BIG5")
    head = [
        "// GENERATED FILE, do not edit: written by tools/chinese_codes_table/generate.py from",
        "// Python's gb2312 codec (GB 2312 in its EUC form) and the C library's BIG5 converter",
        f"// (iconv, Debian package {package}); see tools/chinese_codes_table/README.md.",
        "//",
        "// The two-byte codes of the characters from U+0080 to U+FFFF that GB 2312 and",
        "// BIG-5 have, as the C library's converters write them: for each encoding the",
        "// runs of code points it has, sorted, and their codes in code point order from",
        "// the run's `at`, a 0 for a character a run holds and the encoding lacks.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace moonleaf::chinese_codes_table {",
        "",
        "struct CodeRun {",
        "    char16_t first;",
        "    std::uint16_t count;",
        "    std::uint16_t at;",
        "};",
        "",
    ]
    body = encoding_table("gb2312", gb2312) + [""] + encoding_table("big5", big5)
    return "\n".join(head + body + ["", "}  // namespace moonleaf::chinese_codes_table", ""])


def named_package(path):
    """The C library's package the committed table names, or None."""
    try:
        with open(path, encoding="utf-8") as table:
            for line in table:
                if "Debian package " in line:
                    return line.split("Debian package ", 1)[1].split(")", 1)[0]
    except OSError:
        pass
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--output", default=TABLE)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    try:
        package = libc_package()
        if args.check and named_package(TABLE) != package:
            print(f"generate.py: the table names {named_package(TABLE)}, this system has {package}: skipped")
            return SKIPPED
        text = table_text(package)
    except Unavailable as error:
        print(f"generate.py: {error}: skipped" if args.check else f"generate.py: {error}", file=sys.stderr)
        return SKIPPED if args.check else 1
    if not args.check:
        with open(args.output, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        return 0
    with tempfile.TemporaryDirectory() as scratch:
        made = os.path.join(scratch, "chinese_codes_table.h")
        with open(made, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        with open(made, "rb") as new, open(TABLE, "rb") as old:
            if new.read() != old.read():
                print(f"generate.py: {TABLE} differs from what the generator writes now (see {made}); "
                      "rerun tools/chinese_codes_table/generate.py", file=sys.stderr)
                return 1
    print(f"generate.py: {TABLE} is as the generator writes it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
