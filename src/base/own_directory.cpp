#include "base/own_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace moonleaf {
namespace {

bool is_directory(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Each missing directory of path below existing, from the top down.
bool make_directories(const std::string& existing, const std::string& path) {
    for (std::size_t slash = path.find('/', existing.size() + 1);; slash = path.find('/', slash + 1)) {
        const std::string directory = path.substr(0, slash);
        if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

// What keeps a directory that would not open (or be made, with errno
// saying why) from being used.
OwnDirectory refusal_of_path(const std::string& path) {
    const int why = errno;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? OwnDirectory(DirectoryRefusal::missing) : OwnDirectory(DirectoryRefusal::unusable, errno);
    if (S_ISLNK(status.st_mode)) return OwnDirectory(DirectoryRefusal::link);
    if (!S_ISDIR(status.st_mode)) return OwnDirectory(DirectoryRefusal::not_directory);
    return OwnDirectory(DirectoryRefusal::unusable, why);
}

bool owned_regular_file(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// Six letters or digits for a new file's name. Which ones matters little:
// the directory is the user's alone, and the file is made only where no
// file has the name.
std::string name_suffix() {
    static std::uint64_t count = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t x = static_cast<std::uint64_t>(now.tv_nsec) ^ static_cast<std::uint64_t>(now.tv_sec) << 30 ^
                      static_cast<std::uint64_t>(::getpid()) << 40 ^ ++count * 0x9E3779B97F4A7C15ull;
    x = (x ^ x >> 31) * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 6; ++i, x /= 62) suffix += letters[x % 62];
    return suffix;
}

}  // namespace

OwnDirectory::~OwnDirectory() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

OwnDirectory open_own_directory(const std::string& existing, const std::string& path, bool create) {
    if (create && !is_directory(existing)) return OwnDirectory(DirectoryRefusal::missing);
    if (create && !make_directories(existing, path)) {
        const int why = errno;
        OwnDirectory refused = refusal_of_path(path);
        // Missing, though it was to be made: what failed is the making.
        return refused.refusal() == DirectoryRefusal::missing ? OwnDirectory(DirectoryRefusal::unusable, why)
                                                               : std::move(refused);
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return refusal_of_path(path);
    OwnDirectory opened(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return OwnDirectory(DirectoryRefusal::unusable, errno);
    if (status.st_uid != ::geteuid()) return OwnDirectory(DirectoryRefusal::foreign_owner);
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return OwnDirectory(DirectoryRefusal::shared);
    return opened;
}

const char* refusal_text(DirectoryRefusal refusal) {
    switch (refusal) {
        case DirectoryRefusal::none: return "usable";
        case DirectoryRefusal::missing: return "missing";
        case DirectoryRefusal::unusable: return "unusable";
        case DirectoryRefusal::link: return "a symbolic link";
        case DirectoryRefusal::not_directory: return "not a directory";
        case DirectoryRefusal::foreign_owner: return "owned by another user";
        case DirectoryRefusal::shared: return "writable by its group or by others";
    }
    return "unusable";
}

std::optional<std::string> read_own_file(int directory, const std::string& name, std::size_t largest) {
    // Looked at before it is opened, so that a device is never opened, and
    // again once open, in case the name changed in between.
    struct stat before {};
    if (::fstatat(directory, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0 || !owned_regular_file(before) ||
        static_cast<std::uintmax_t>(before.st_size) > largest)
        return std::nullopt;
    const int descriptor = ::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::string> bytes;
    if (::fstat(descriptor, &status) == 0 && owned_regular_file(status) && status.st_ino == before.st_ino &&
        status.st_dev == before.st_dev) {
        bytes.emplace();
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 || bytes->size() + static_cast<std::size_t>(got) > largest) {
                bytes.reset();
                break;
            }
            if (got == 0) break;
            bytes->append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(descriptor);
    return bytes;
}

NewOwnFile create_own_file(int directory, const std::string& name) {
    // Hidden, after the file it replaces, as an output's new file is.
    const std::string stem = "." + name + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = stem + name_suffix();
        const int descriptor =
            ::openat(directory, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            // 0600 whatever the umask: the file is the user's alone, and readable by them.
            [[maybe_unused]] const int exact = ::fchmod(descriptor, 0600);
            return {descriptor, std::move(candidate)};
        }
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
}

}  // namespace moonleaf
