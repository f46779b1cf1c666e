#!/usr/bin/env python3
"""The #include lines of src/ against the program's layers.

Fails, naming FILE:LINE:, on an include of another folder that is not below
the includer's own layer (one that goes up, or across to a folder of the same
layer), on includes that close a circle, on a folder's private header reached
from outside the folder through any chain of headers, and on a header of
units-only data included by a header. With --reach HEADER... it prints how
many units (.cpp files) include each header, directly or through others.

usage: include_layers_check.py [SRC] [--reach HEADER...]
"""
import os
import re
import sys

# Bottom first. A file may include the headers of its own folder and those
# of folders on lower layers; the folders of one layer know nothing of each
# other. The calendar knows nothing of text, pages or printers; the day model
# gathers what the calendar, the notes and the sky say of a day, and the style
# how the run writes it; the almanac reckons from the calendar's pillars and
# terms; a device draws what it is told; the driver alone sees everything.
LAYERS = [
    ["base"],
    ["calendar", "glyphs", "sky"],
    ["almanac", "fonts", "notes", "pillars"],
    ["model", "style"],
    ["devices", "icalendar", "text"],
    ["layouts"],
    ["driver"],
]

# How a folder does its work inside: no file of another folder reaches these,
# directly or through another header.
FOLDER_PRIVATE = {
    "fonts/cached_glyphs.h": "the font cache's file format",
    "fonts/face_choice.h": "how a collection's face is chosen",
    "fonts/sfnt_names.h": "the font file's tables",
    "devices/pdf_file.h": "the PDF objects",
    "devices/pdf_outline_fonts.h": "the PDF fonts' objects",
    "devices/flate_encoder.h": "the PDF streams' compression",
    "devices/adler32.h": "the PDF streams' checksum",
}

# Data too large to parse in every unit: included by the .cpp units that need
# it at compile time, never by a header.
UNITS_ONLY = {
    "glyphs/glyph_bitmap_list.h": "the built-in glyphs' bitmaps",
    "glyphs/traditional_table.h": "the traditional conversion's phrases and characters",
    "almanac/almanac_word_tables.h": "the almanac's 宜/忌 and spirits by month and day",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
PROGRAM = "include_layers_check"


def read_includes(src):
    """{file: [(line number, included file)]} for every file below src."""
    includes = {}
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            found = []
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if match:
                        found.append((number, match.group(1)))
            includes[os.path.relpath(path, src).replace(os.sep, "/")] = found
    return includes


def folder_of(path):
    return path.split("/")[0]


def layer_errors(includes, layer_of):
    for path, found in sorted(includes.items()):
        mine = folder_of(path)
        for number, header in found:
            if header not in includes:
                yield f"{path}:{number}: includes {header}, which is no file of src/"
                continue
            theirs = folder_of(header)
            if theirs == mine or theirs not in layer_of or mine not in layer_of:
                continue  # a folder on no layer is an error of its own
            if layer_of[theirs] >= layer_of[mine]:
                where = "above" if layer_of[theirs] > layer_of[mine] else "on the same layer as"
                yield f"{path}:{number}: includes {header}: {theirs} is {where} {mine}"


def circle_errors(includes):
    """One error for each circle found by a depth-first walk."""
    state = {}  # 1: on the walk's path; 2: done
    path = []

    def walk(node):
        state[node] = 1
        path.append(node)
        for number, header in includes.get(node, []):
            if header not in includes:
                continue
            if state.get(header) == 1:
                circle = path[path.index(header):] + [header]
                yield f"{node}:{number}: includes {header}, which closes a circle: " + " -> ".join(circle)
            elif header not in state:
                yield from walk(header)
        path.pop()
        state[node] = 2

    for node in sorted(includes):
        if node not in state:
            yield from walk(node)


def reached(includes, start):
    """The headers a file includes, directly or through others, with the
    first chain that reaches each."""
    chains = {}
    queue = [(start, [start])]
    while queue:
        node, chain = queue.pop(0)
        for _, header in includes.get(node, []):
            if header in includes and header not in chains:
                chains[header] = chain + [header]
                queue.append((header, chains[header]))
    return chains


def privacy_errors(includes):
    """An include that takes a folder's private header out of the folder:
    the private header itself, or a header of its folder that reaches it."""
    private_reached = {header: set(reached(includes, header)) | {header} for header in includes}
    for path, found in sorted(includes.items()):
        for number, header in found:
            if header not in includes or folder_of(header) == folder_of(path):
                continue
            taken = [private for private in sorted(FOLDER_PRIVATE)
                     if folder_of(private) == folder_of(header) and private in private_reached[header]]
            if taken:
                chain = reached(includes, header).get(taken[0], [header])
                what = ", ".join(f"{private} ({FOLDER_PRIVATE[private]})" for private in taken)
                yield (f"{path}:{number}: includes {header}, which takes {what} out of {folder_of(header)}/: "
                       + " -> ".join([path] + chain))
            if path.endswith(".h") and header in UNITS_ONLY:
                yield f"{path}:{number}: includes {header} ({UNITS_ONLY[header]}), which only .cpp units may"


def main(arguments):
    here = os.path.dirname(os.path.abspath(__file__))
    src = os.path.join(here, "..", "..", "src")
    reach = None
    if "--reach" in arguments:
        at = arguments.index("--reach")
        reach = arguments[at + 1:]
        arguments = arguments[:at]
    if len(arguments) > 1:
        sys.exit(f"usage: {PROGRAM}.py [SRC] [--reach HEADER...]")
    if arguments:
        src = arguments[0]
    includes = read_includes(src)
    if not includes:
        sys.exit(f"{PROGRAM}: {src}: no sources there")

    if reach is not None:
        units = [path for path in includes if path.endswith(".cpp")]
        counts = {header: 0 for header in reach}
        for unit in units:
            chains = reached(includes, unit)
            for header in reach:
                counts[header] += header in chains
        for header in reach:
            print(f"{counts[header]:4} of {len(units)} units: {header}")
        return 0

    layer_of = {}
    errors = []
    for number, layer in enumerate(LAYERS):
        for folder in layer:
            layer_of[folder] = number
    for folder in sorted({folder_of(path) for path in includes if "/" in path}):
        if folder not in layer_of:
            errors.append(f"{folder}/: a folder on no layer; give it one in LAYERS")
    errors += layer_errors(includes, layer_of)
    errors += circle_errors(includes)
    errors += privacy_errors(includes)
    for error in errors:
        print(f"{PROGRAM}: src/{error}")
    if errors:
        print(f"{PROGRAM}: {len(errors)} error(s); the layers and the private headers are the tables "
              f"at the top of tests/include_layers/{os.path.basename(__file__)}")
        return 1
    print(f"{PROGRAM}: {len(includes)} files, their includes keep to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
