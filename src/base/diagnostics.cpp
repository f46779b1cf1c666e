/*
 * Frames messages with the program's name and sends each to the stream as one string. warn and
 * warn_at differ only in the prefix they hand to write, which appends the formatted text. framed
 * builds the same frame without printing it.
 */
#include "base/diagnostics.h"

#include <cstring>

namespace moonleaf {

std::string program_name(const char* first_word) {
    if (first_word == nullptr) return "moonleaf";
    const char* slash = std::strrchr(first_word, '/');
    const char* name = slash != nullptr ? slash + 1 : first_word;
    // A path that ends in a slash leaves no name, so the default is used.
    return *name != '\0' ? name : "moonleaf";
}

// The whole line goes out in one write, so that messages of runs sharing an
// error stream do not interleave.
void Diagnostics::write(std::string prefix, const char* format, std::va_list arguments) {
    // The first vsnprintf only measures, but it uses up arguments; the second needs a copy of its
    // own.
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    if (length > 0) {
        const std::size_t start = prefix.size();
        // Room for the NUL that vsnprintf also writes: a 5-byte text adds 6 bytes, and pop_back
        // drops the last.
        prefix.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(prefix.data() + start, static_cast<std::size_t>(length) + 1, format, again);
        prefix.pop_back();  // the terminating NUL
    }
    va_end(again);
    prefix.push_back('\n');
    std::fputs(prefix.c_str(), stream_);
}

void Diagnostics::warn(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    write(program_ + ": ", format, arguments);
    va_end(arguments);
}

void Diagnostics::warn_at(std::string_view file, long line, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    write(program_ + ": " + std::string(file) + ":" + std::to_string(line) + ": ", format, arguments);
    va_end(arguments);
}

std::string Diagnostics::framed(std::string_view message) const {
    std::string text = program_;
    text.append(": ").append(message).append("\n");
    return text;
}

}  // namespace moonleaf
