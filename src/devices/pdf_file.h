// The object layer of a PDF file: numbered objects written one after the
// other through the run's writer, streams compressed for the FlateDecode filter, and the
// cross-reference table of their offsets that a reader finds them by.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/output_writer.h"
#include "devices/flate_encoder.h"

namespace moonleaf {

class PdfFile {
public:
    // Writes the header: the version, and a comment of bytes above 127 that
    // tells file transfer programs the file is binary.
    explicit PdfFile(OutputWriter& out);
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // A number for an object written later; every number taken must be written.
    int reserve();
    // "n 0 obj" at the current offset, which the table records; the object
    // ends with end_object.
    OutputWriter& begin_object(int number);
    void end_object();
    // A whole stream object: the dictionary entries besides /Length and
    // /Filter, and the data, compressed.
    void compressed_stream(int number, std::string_view entries, std::string_view data);
    // The cross-reference table and the trailer naming the catalog and the
    // document information.
    void finish(int catalog, int info);

private:
    OutputWriter& out_;
    std::vector<std::size_t> offsets_;  // by object number - 1
    FlateEncoder encoder_;
};

// A ToUnicode map of a font's one-byte codes to the characters they show,
// by which readers extract and search the text.
std::string to_unicode_cmap(const std::vector<std::pair<int, char32_t>>& codes);

}  // namespace moonleaf
