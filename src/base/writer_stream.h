// A stdio stream whose bytes go into an OutputWriter, for the text calendars,
// which still print with stdio, so that a run's output has one writer and
// one account of its write failures.
#pragma once

#include <cstdio>

#include "base/output_writer.h"

namespace moonleaf {

class WriterStream {
public:
    explicit WriterStream(OutputWriter& out);
    // Hands what the stream still holds to the writer.
    ~WriterStream();
    WriterStream(const WriterStream&) = delete;
    WriterStream& operator=(const WriterStream&) = delete;

    std::FILE* stream() const { return stream_; }

private:
    std::FILE* stream_;
};

}  // namespace moonleaf
