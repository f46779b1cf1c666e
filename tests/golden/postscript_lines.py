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
    archive, faults, documents = golden.read_archive(), [], 0
    for name, (_, words) in golden.read_results().items():
        for stream, word in words.items():
            if not word.startswith("ps:"):
                continue
            data = golden.recorded_bytes(name, stream, word, archive)
            if data is None:
                faults.append(f"{name}.{stream}: no copy of the document is kept")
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
