#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "base/decimal.h"
#include "base/ending_signals.h"

namespace moonleaf {
namespace {

OpenedTextFile failure(int error) {
    if (error == ENOENT || error == ENOTDIR) return {nullptr, OpenProblem::missing, {}, {}};
    return {nullptr, OpenProblem::unreadable, std::strerror(error), {}};
}

FileIdentity identity_in(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// The folder part of a path with its last slash, or nothing for a name in
// the current directory.
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// As many links as the system follows in one path before it gives ELOOP.
constexpr int most_links = 40;

// What a symbolic link names, as a path from where the link is; empty, with
// the error, when the link cannot be read.
std::string named_by_link(const std::string& link, int& error) {
    char text[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), text, sizeof text);
    if (length < 0 || static_cast<std::size_t>(length) == sizeof text) {
        error = length < 0 ? errno : ENAMETOOLONG;
        return {};
    }
    const std::string named(text, static_cast<std::size_t>(length));
    return named.starts_with('/') ? named : folder_of(link) + named;
}

// The path with the symbolic links of its last part followed, to the file
// that a rename must replace (a rename replaces a link itself); the links
// of the folders before it are the system's to follow. A link to no file
// gives the file it would create. Empty, with the error, for a loop. The
// system has followed the same links when this is asked (the output is
// open), and the file found is checked to be the one it opened.
std::string followed_links(std::string path, int& error) {
    for (int links = 0; links <= most_links; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        if (links == most_links) break;
        path = named_by_link(path, error);
        if (path.empty()) return {};
    }
    error = ELOOP;
    return {};
}

mode_t current_umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The replacement's name: hidden, after the file it replaces, cut short
// where that name is so long that the new one would not fit.
std::string replacement_pattern(const std::string& target) {
    constexpr std::size_t longest_kept = 200;
    const std::string folder = folder_of(target);
    return folder + "." + target.substr(folder.size(), longest_kept) + ".XXXXXX";
}

}  // namespace

OpenedTextFile open_regular_file(const std::string& path) {
    // A device or FIFO is never opened: opening one can wait for a writer or
    // act on the device. The check is repeated on the open descriptor, since
    // the path may have changed in between; O_NONBLOCK keeps that open from
    // waiting should it now name a FIFO.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return failure(errno);
    if (!S_ISREG(status.st_mode)) return {nullptr, OpenProblem::not_regular, {}, {}};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failure(errno);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {nullptr, OpenProblem::not_regular, {}, {}};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "r");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        return failure(error);
    }
    return {file, OpenProblem::none, {}, identity_in(status)};
}

std::optional<FileIdentity> identity_of(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return identity_in(status);
}

OpenedOutput failed_output(const std::string& path, int error) {
    OpenedOutput failed{-1, error, {}, {}};
    if (error != EACCES) return failed;
    // Refused by the link rule, the path itself cannot be reached; a file
    // the user may not write can (O_PATH asks for no permission on it).
    const int reached = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (reached >= 0) {
        ::close(reached);
        return failed;
    }
    failed.refused_link = protected_link_of(path);
    if (!failed.refused_link.empty()) failed.problem = OutputProblem::link_not_followed;
    return failed;
}

std::string protected_link_of(const std::string& path) {
    std::string at = path;
    for (int links = 0; links <= most_links; ++links) {
        struct stat link {};
        if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
        const std::string folder = folder_of(at);
        struct stat directory {};
        if (::stat(folder.empty() ? "." : folder.c_str(), &directory) != 0) return {};
        const bool sticky_for_all = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
        if (sticky_for_all && link.st_uid != ::geteuid() && link.st_uid != directory.st_uid) return at;
        int unread = 0;
        at = named_by_link(at, unread);
        if (at.empty()) return {};
    }
    return {};
}

namespace {

// The descriptor a name of one of the process's own descriptors names:
// /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N and the /proc forms of
// /dev/fd. The system would open such a name anew (at offset 0, not
// appending) or not at all (a socket); the shell gives the descriptor itself.
std::optional<int> descriptor_named(const std::string& path) {
    constexpr std::pair<std::string_view, int> streams[] = {
        {"/dev/stdin", STDIN_FILENO}, {"/dev/stdout", STDOUT_FILENO}, {"/dev/stderr", STDERR_FILENO}};
    for (const auto& [name, descriptor] : streams)
        if (path == name) return descriptor;
    const std::string folders[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/",
                                   "/proc/" + std::to_string(::getpid()) + "/fd/"};
    for (const std::string& folder : folders) {
        if (!path.starts_with(folder)) continue;
        const std::string_view number = std::string_view(path).substr(folder.size());
        constexpr std::size_t longest = 9;  // fits an int
        if (number.size() > longest || !all_digits(number)) return std::nullopt;
        return std::stoi(std::string(number));
    }
    return std::nullopt;
}

// The process's descriptor itself, for writing, as a redirection to it
// (>&N) writes: one not open, or open only for reading, takes no writes.
OpenedOutput shared_output(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return {-1, EBADF, {}, {}};
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return {-1, errno, {}, {}};
    OpenedOutput shared{copy, 0, {}, {}};
    shared.duplicate_of = descriptor;
    return shared;
}

// Standard output or error when it writes the regular file of that status
// (moonleaf -o log >>log): the document goes where the shell sends it.
std::optional<int> standard_stream_writing(const struct stat& file) {
    for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat status {};
        const int flags = ::fcntl(descriptor, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || ::fstat(descriptor, &status) != 0) continue;
        if (identity_in(status) == identity_in(file)) return descriptor;
    }
    return std::nullopt;
}

// Whether a file is mounted on the name of the open file (a bind mount):
// rename(2) cannot replace a mount point.
bool is_mount_point(int descriptor) {
    struct statx status {};
    if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &status) != 0) return false;
    return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

OpenedOutput cannot_replace(int error) {
    OpenedOutput refused{-1, error, {}, {}};
    refused.problem = OutputProblem::cannot_replace;
    return refused;
}

// Whether a rename in the directory would be refused by its sticky bit: only
// the owner of the file or of the directory (or a privileged user) may
// replace a file there.
bool sticky_bit_forbids_replacing(const std::string& target, const struct stat& file) {
    const std::string folder = folder_of(target);
    struct stat directory {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &directory) != 0 || (directory.st_mode & S_ISVTX) == 0)
        return false;
    const uid_t user = ::geteuid();
    return user != 0 && file.st_uid != user && directory.st_uid != user;
}

// A new file in the target's directory, to be renamed over it: with the old
// file's owner (where the system lets the user give it) and permissions,
// else those of a new file.
OpenedOutput replacement_for(std::string target, const struct stat* old, const NewFileMade& made) {
    std::string replacement = replacement_pattern(target);
    int descriptor = -1;
    {
        const EndingSignalsHeld held;
        descriptor = ::mkostemp(replacement.data(), O_CLOEXEC);
        if (descriptor >= 0) made(replacement);
    }
    if (descriptor < 0) {
        // Where there is no old file, making the new one is creating it. A
        // directory that lets no file be made (EPERM: immutable) is read-only.
        if (old == nullptr) return {-1, errno, {}, {}};
        return cannot_replace(errno == EPERM ? EACCES : errno);
    }
    if (old != nullptr) {
        [[maybe_unused]] const int owned = ::fchown(descriptor, old->st_uid, old->st_gid);
    }
    const mode_t mode = old != nullptr ? old->st_mode & 07777 : 0666 & ~current_umask();
    if (::fchmod(descriptor, mode) != 0) {
        const int failed = errno;
        ::close(descriptor);
        ::unlink(replacement.c_str());
        return {-1, failed, {}, {}};
    }
    return {descriptor, 0, std::move(replacement), std::move(target)};
}

// The output of a regular file the system opened for writing as the probe:
// the file the path's links lead to, checked to be the one opened.
OpenedOutput replaced_output(const std::string& path, int probe, const struct stat& opened, const NewFileMade& made) {
    const bool mounted = is_mount_point(probe);
    ::close(probe);
    if (mounted) return cannot_replace(EBUSY);
    int error = 0;
    std::string target = followed_links(path, error);
    if (target.empty()) return {-1, error, {}, {}};
    struct stat named {};
    if (::stat(target.c_str(), &named) != 0) return {-1, errno, {}, {}};
    // A link put in the file's place after the open would lead elsewhere.
    if (identity_in(named) != identity_in(opened)) return {-1, EAGAIN, {}, {}};
    if (sticky_bit_forbids_replacing(target, opened)) return cannot_replace(EPERM);
    return replacement_for(std::move(target), &opened, made);
}

OpenedOutput open_output_once(const std::string& path, const NewFileMade& made) {
    // The system opens the path as a redirection would, but neither creating
    // nor truncating: it follows the links it may follow, refuses a file the
    // user may not write, and waits for a FIFO's reader.
    const int probe = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) {
        int error = errno;
        if (error != ENOENT) return failed_output(path, error);
        // No file yet: the new file is made now, in the folder of the name
        // or of the one its links lead to (a missing folder fails it), and
        // takes that name once the document is whole.
        std::string target = followed_links(path, error);
        if (target.empty()) return {-1, error, {}, {}};
        return replacement_for(std::move(target), nullptr, made);
    }
    struct stat status {};
    if (::fstat(probe, &status) != 0) {
        const int error = errno;
        ::close(probe);
        return {-1, error, {}, {}};
    }
    if (!S_ISREG(status.st_mode)) return {probe, 0, {}, {}};
    if (const std::optional<int> standard = standard_stream_writing(status)) {
        ::close(probe);
        return shared_output(*standard);
    }
    return replaced_output(path, probe, status, made);
}

}  // namespace

OpenedOutput open_output_path(const std::string& path, const NewFileMade& made) {
    if (const std::optional<int> named = descriptor_named(path)) return shared_output(*named);
    // Another run may rename its new file over the name between the open and
    // the look at where the name leads (EAGAIN): the name then leads to that
    // run's whole document, which this run replaces in turn, as it would had
    // it come a moment later. A name that keeps changing is left alone.
    constexpr int attempts = 8;
    OpenedOutput opened;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        opened = open_output_once(path, made);
        if (opened.descriptor >= 0 || opened.error != EAGAIN) break;
    }
    return opened;
}

bool close_output_descriptor(int descriptor) {
    struct stat status {};
    const bool synced = ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

}  // namespace moonleaf
