// A directory of the user's own, for the files the program keeps for itself
// (its caches). It is used only when it is a directory, not a symbolic link,
// owned by the user the process runs as and writable by no one else: then no
// other user can put a file in it, take one away or swap it for a link, and
// what is read from it is what an earlier run of the same user wrote. Its
// files are reached through the directory's descriptor, never through a
// path that could be changed in between, and a link or anything else that
// is not a regular file of the user's is never opened.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace moonleaf {

// Why a directory is not used; none when it is open.
enum class DirectoryRefusal {
    none,
    missing,        // not there (and not made)
    unusable,       // cannot be made or opened (a file in the way, no permission)
    link,           // a symbolic link
    not_directory,  // a file of another kind
    foreign_owner,  // owned by another user
    shared,         // writable by its group or by others
};

// The open directory, or why there is none.
class OwnDirectory {
public:
    OwnDirectory() = default;
    explicit OwnDirectory(DirectoryRefusal refusal, int error = 0) : refusal_(refusal), error_(error) {}
    explicit OwnDirectory(int descriptor) : descriptor_(descriptor), refusal_(DirectoryRefusal::none) {}
    OwnDirectory(OwnDirectory&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)), refusal_(other.refusal_), error_(other.error_) {}
    OwnDirectory& operator=(OwnDirectory&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        std::swap(refusal_, other.refusal_);
        std::swap(error_, other.error_);
        return *this;
    }
    ~OwnDirectory();

    int descriptor() const { return descriptor_; }  // -1 unless open
    DirectoryRefusal refusal() const { return refusal_; }
    // For an unusable directory, the errno of the step that failed (0 when unknown).
    int error() const { return error_; }

private:
    int descriptor_ = -1;
    DirectoryRefusal refusal_ = DirectoryRefusal::missing;
    int error_ = 0;
};

// Opens the directory at path. With create, its missing directories are
// made (mode 0700) as `mkdir -p` would, but only below existing, which is
// never made: a run must not make a home that is not there, and a path
// below a missing existing stays missing.
OwnDirectory open_own_directory(const std::string& existing, const std::string& path, bool create);

// What a text says of a refusal, after "it is": "a symbolic link".
const char* refusal_text(DirectoryRefusal refusal);

// The bytes of a file of the directory, when it is a regular file owned by
// the user and holds at most largest bytes; none otherwise. The open never
// follows a link nor waits (a FIFO, a device).
std::optional<std::string> read_own_file(int directory, const std::string& name, std::size_t largest);

// A new file of the directory, made for the user alone (0600) under a name
// of its own beside name, for the bytes that are to replace it; -1 and
// errno when none could be made.
struct NewOwnFile {
    int descriptor = -1;
    std::string name;
};
NewOwnFile create_own_file(int directory, const std::string& name);

}  // namespace moonleaf
