#include "driver/resource_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "driver/resource_lines.h"

namespace moonleaf {
namespace {

// The lines of an open file, as ResourceText keeps them; the reason of a
// read that failed partway.
void keep_lines(std::FILE* file, ResourceText& text) {
    ResourceLines lines(file);
    std::string line;
    while (lines.next(line)) {
        // A NUL byte ends the text of a line, as in any C string.
        text.lines.append(line.c_str()).push_back('\0');
    }
    if (lines.error() != 0) text.reason = std::strerror(lines.error());
}

}  // namespace

ResourceText read_resource_text(const std::string& path, Platform& platform) {
    OpenedTextFile opened = platform.open_text_file(path);
    ResourceText text{path, opened.problem, std::move(opened.reason), opened.identity, {}};
    if (opened.file == nullptr) return text;
    keep_lines(opened.file, text);
    std::fclose(opened.file);
    return text;
}

ResourceText resource_text_of(std::string path, std::string_view contents) {
    ResourceText text{std::move(path), OpenProblem::none, {}, {}, {}};
    if (contents.empty()) return text;
    // A stream over the bytes, cut into lines as a file's are.
    std::string bytes(contents);
    std::FILE* file = ::fmemopen(bytes.data(), bytes.size(), "r");
    if (file == nullptr) {
        text.reason = std::strerror(errno);
        return text;
    }
    keep_lines(file, text);
    std::fclose(file);
    return text;
}

}  // namespace moonleaf
