#!/usr/bin/env python3
"""Every line of every recorded PostScript document of the golden runs is at
most 255 characters long, as the document-structuring conventions that the
documents' first line claims require. golden_runs checks that the program
still prints these very documents.

    postscript_lines.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import golden  # noqa: E402

LONGEST_LINE = 255


def main():
    faults, documents = [], 0
    for name, (_, words) in golden.read_results().items():
        for stream, word in words.items():
            if not word.startswith("ps"):
                continue
            data = golden.recorded_form(name, stream, word)
            if data is None:
                faults.append(f"{name}.{stream}: recorded as {word}, without the document's text")
                continue
            documents += 1
            for number, line in enumerate(data.split(b"\n"), 1):
                if len(line) > LONGEST_LINE:
                    faults.append(f"{name}.{stream}: line {number} has {len(line)} characters")
    for fault in faults:
        print(fault)
    print(f"{documents} PostScript documents, {len(faults)} faults")
    return 1 if faults or documents == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
