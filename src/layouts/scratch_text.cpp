/*
 * Formats into one shared buffer: each call overwrites the text returned before, and at most 127
 * characters are kept.
 */
#include "layouts/scratch_text.h"

#include <cstdarg>
#include <cstdio>

namespace moonleaf {

std::array<char, scratch_text_size> scratch_text{};

const char* format_scratch(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(scratch_text.data(), scratch_text.size(), format, args);
    va_end(args);
    return scratch_text.data();
}

}  // namespace moonleaf
