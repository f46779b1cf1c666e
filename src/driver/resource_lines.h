// The lines of a resource file, read in large blocks. A line costs bounded
// memory whatever its length: only its first bytes, more than any key needs
// and more of a note than any page has room for, are kept, and the rest is
// passed over.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace moonleaf {

class ResourceLines {
public:
    // The bytes of a line that are kept: a note is its date and its text, a
    // key a word and a number.
    static constexpr std::size_t kept_bytes = 4096;

    explicit ResourceLines(std::FILE* file);

    // The next line, cut to kept_bytes, with a line feed when it had an end:
    // LF, CR LF and CR all end a line. A byte-order mark at the start of the
    // file is not part of the first line. False at the end of the file and
    // at a failed read, which drops the line it cut short.
    bool next(std::string& line);

    int error() const { return error_; }  // errno of the read that failed, or 0

private:
    bool skip_hole();
    bool fill();  // false at the end of the file or on a failure

    std::FILE* file_;
    std::unique_ptr<char[]> block_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool at_start_ = true;
    int error_ = 0;
};

// The rest of a line from its first character that is neither a blank nor a
// tab: where a key's value or a note's text begins.
inline const char* skip_blanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

}  // namespace moonleaf
