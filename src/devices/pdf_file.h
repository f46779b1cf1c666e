// The object layer of a PDF file: numbered objects written one after the
// other through the run's writer, streams compressed for the FlateDecode filter, and the
// cross-reference table of their offsets that a reader finds them by.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/output_writer.h"
#include "devices/stream_compressor.h"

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
    // ends with end_object. The objects queued before it are written first.
    OutputWriter& begin_object(int number);
    void end_object();
    // A whole stream object: the dictionary entries besides /Length and
    // /Filter, and the data, compressed. The data may be compressed on
    // another thread while the caller goes on: the object is written after
    // those queued before it, when its data is compressed.
    void compressed_stream(int number, std::string_view entries, std::string_view data);
    // A whole object, its text between "obj" and "endobj", written after the
    // objects queued before it.
    void queue_object(int number, std::string_view body);
    // The cross-reference table and the trailer naming the catalog and the
    // document information.
    void finish(int catalog, int info);

private:
    // An object to write in its turn: a stream's entries, or an object's
    // whole text.
    struct Queued {
        int number;
        bool stream;
        std::string text;
    };

    OutputWriter& start_object(int number);
    void write_stream(int number, std::string_view entries, std::string_view compressed);
    // Writes the queued objects in order, up to the first stream still
    // being compressed unless told to wait for it.
    void write_queued(bool wait);

    OutputWriter& out_;
    std::vector<std::size_t> offsets_;  // by object number - 1
    std::deque<Queued> queued_;
    StreamCompressor compressor_;
};

// A ToUnicode map of a font's one-byte codes to the characters they show,
// by which readers extract and search the text.
std::string to_unicode_cmap(const std::vector<std::pair<int, char32_t>>& codes);

}  // namespace moonleaf
