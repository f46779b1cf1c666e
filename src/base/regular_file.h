// Opening resource files: only regular files are read, and opening one never
// waits, whatever the path names (a FIFO, a terminal, a tape drive).
#pragma once

#include <cstdio>
#include <string>

namespace moonleaf {

enum class OpenProblem { none, missing, not_regular, unreadable };

struct OpenedTextFile {
    std::FILE* file = nullptr;  // open for reading when problem is none, else null
    OpenProblem problem = OpenProblem::none;
    std::string reason;  // what the system said, for an unreadable file
};

// Looks at the path first and opens only a regular file, without blocking.
OpenedTextFile open_regular_file(const std::string& path);

}  // namespace moonleaf
