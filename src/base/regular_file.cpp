#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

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

// The path with the symbolic links of its last part followed, to the file
// that a rename must replace (a rename replaces a link itself); the links
// of the folders before it are the system's to follow. A link to no file
// gives the file it would create. Empty, with the error, for a loop.
std::string followed_links(std::string path, int& error) {
    for (int links = 0; links < most_links; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length < 0) return path;  // the open that follows says why
        if (static_cast<std::size_t>(length) == sizeof link) {
            error = ENAMETOOLONG;
            return {};
        }
        const std::string text(link, static_cast<std::size_t>(length));
        path = text.starts_with('/') ? text : folder_of(path) + text;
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

OpenedOutput open_output_path(const std::string& path) {
    int error = 0;
    const std::string target = followed_links(path, error);
    if (target.empty()) return {-1, error != 0 ? error : ENOENT, {}, {}};
    struct stat status {};
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return {-1, errno, {}, {}};
    if (exists && !S_ISREG(status.st_mode)) {
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        return {descriptor, descriptor < 0 ? errno : 0, {}, {}};
    }
    if (exists && ::access(target.c_str(), W_OK) != 0) return {-1, errno, {}, {}};
    std::string replacement = replacement_pattern(target);
    const int descriptor = ::mkostemp(replacement.data(), O_CLOEXEC);
    if (descriptor < 0) return {-1, errno, {}, {}};
    // The new file takes the old one's place with its owner (where the
    // system lets the user give it) and its permissions.
    if (exists) {
        [[maybe_unused]] const int owned = ::fchown(descriptor, status.st_uid, status.st_gid);
    }
    const mode_t mode = exists ? status.st_mode & 07777 : 0666 & ~current_umask();
    if (::fchmod(descriptor, mode) != 0) {
        const int failed = errno;
        ::close(descriptor);
        ::unlink(replacement.c_str());
        errno = failed;
        return {-1, failed, {}, {}};
    }
    return {descriptor, 0, std::move(replacement), target};
}

bool close_output_descriptor(int descriptor) {
    struct stat status {};
    const bool synced = ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

}  // namespace moonleaf
