// Opening files on the machine. Resource files: only regular files are read,
// and opening one never waits, whatever the path names (a FIFO, a terminal, a
// tape drive). Output files: a regular file is never written in place, but
// replaced whole by a new file once that holds the complete document.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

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

// Why an output could not be opened, where the error number alone would not
// say: the message differs for each.
enum class OutputProblem {
    open_failed,        // the path could not be opened or created; error says why
    link_not_followed,  // the system does not follow a symbolic link of it (refused_link)
    // A regular file the user may write, that no new file can replace: its
    // directory is read-only (EACCES, EROFS), sticky and the file another
    // user's (EPERM), or a file is mounted on its name (EBUSY); else error
    // says why.
    cannot_replace,
};

// An output file as open_output_path opened it: the descriptor that takes
// the document, and for a regular file the new file that replaces it.
struct OpenedOutput {
    OpenedOutput(int opened = -1, int failure = 0, std::string new_file = {}, std::string replaced = {})
        : descriptor(opened), error(failure), replacement(std::move(new_file)), target(std::move(replaced)) {}

    int descriptor = -1;  // -1 when the output could not be opened
    int error = 0;        // errno then
    // The new file, in the directory of the file it replaces, and that file:
    // the path named, its symbolic links followed. Both empty when the
    // descriptor writes to the path itself.
    std::string replacement;
    std::string target;
    OutputProblem problem = OutputProblem::open_failed;  // when descriptor is -1
    std::string refused_link;  // for link_not_followed: the link of the path not followed
    // The process's own descriptor that this one shares the open file of
    // (-o /dev/stdout, /dev/fd/3, or a name of standard output's file), or -1.
    int duplicate_of = -1;
};

// Opens an output path as the system opens it for the user, its symbolic
// links followed where the system follows them (not, under
// fs.protected_symlinks, a link in a sticky world-writable directory that
// neither the user nor the directory's owner owns). A name of one of the
// process's own descriptors (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N), or another name of the regular file that standard output
// or error writes, gives that descriptor as the shell set it up: appending
// where it appends, at its offset otherwise. A regular file, or a name of no
// file yet, is left as it is: a new file beside it, with the old file's
// permissions (0666 less the umask for a new one), takes the writes, to be
// renamed over it; where its directory takes no new file, or a file is
// mounted on it, it is refused, as no rename could replace it. A file the
// user may not write is refused, as writing it in place would be. Anything
// else (a FIFO, a terminal, /dev/null) is opened and written as it is.
// `made` is told the new file's name the moment the file exists, with the
// ending signals held (base/ending_signals.h), so that it can guard it.
using NewFileMade = std::function<void(const std::string& name)>;
OpenedOutput open_output_path(const std::string& path, const NewFileMade& made);

// What open_output_path gives for a path whose open failed with the error:
// for a link the system would not follow, that link.
OpenedOutput failed_output(const std::string& path, int error);

// The first symbolic link of the path's chain (the path, then what each link
// names) that fs.protected_symlinks forbids this user to follow: one in a
// sticky world-writable directory, owned by neither the user nor the
// directory's owner. Empty when there is none.
std::string protected_link_of(const std::string& path);

// Closes an output, first making a regular file's bytes durable; false when
// either failed.
bool close_output_descriptor(int descriptor);

}  // namespace moonleaf
