// Opening files on the machine. Resource files: only regular files are read,
// and opening one never waits, whatever the path names (a FIFO, a terminal, a
// tape drive). Output files: a regular file is never written in place, but
// replaced whole by a new file once that holds the complete document.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace moonleaf {

// A file as the system knows it, whichever path names it: two paths of one
// identity are one file (the same name, a symbolic link, a hard link).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

enum class OpenProblem { none, missing, not_regular, unreadable };

struct OpenedTextFile {
    std::FILE* file = nullptr;  // open for reading when problem is none, else null
    OpenProblem problem = OpenProblem::none;
    std::string reason;  // what the system said, for an unreadable file
    FileIdentity identity;  // of the file opened
};

// Looks at the path first and opens only a regular file, without blocking.
OpenedTextFile open_regular_file(const std::string& path);

// The file the path names, its symbolic links followed; none when there is none.
std::optional<FileIdentity> identity_of(const std::string& path);

// An output file as open_output_path opened it: the descriptor that takes
// the document, and for a regular file the new file that replaces it.
struct OpenedOutput {
    int descriptor = -1;  // -1 when the output could not be opened
    int error = 0;        // errno then
    // The new file, in the directory of the file it replaces, and that file:
    // the path named, its symbolic links followed. Both empty when the
    // descriptor writes to the path itself.
    std::string replacement;
    std::string target;
};

// Opens an output path. A regular file, or a name of no file yet, is left as
// it is: a new file beside it, with the old file's permissions (0666 less the
// umask for a new one), takes the writes, to be renamed over it. A file the
// user may not write is refused, as writing it in place would be. Anything
// else (a FIFO, a terminal, /dev/null) is opened and written as it is.
OpenedOutput open_output_path(const std::string& path);

// Closes an output, first making a regular file's bytes durable; false when
// either failed.
bool close_output_descriptor(int descriptor);

}  // namespace moonleaf
