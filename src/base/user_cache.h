// The user's cache directory: $XDG_CACHE_HOME/moonleaf, else
// $HOME/.cache/moonleaf. What is kept there is what a run can make again
// (a font's outlines), so a file that is missing, cannot be read or is
// refused by its reader is simply made anew, and one that cannot be written
// is done without.
//
// The directory is the user's alone (base/own_directory.h): made 0700 when
// missing (never a missing home), and used only when it is a directory
// owned by the user that no one else may write to. One that is not is left
// alone, with one warning in the run; so is a cache that cannot be written
// (the directory cannot be made, the disc is full). The documents are the
// same bytes, and the run's status is its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace moonleaf {

class Diagnostics;
class Platform;

class UserCache {
public:
    // None when neither variable names an absolute directory (a run without
    // a home keeps nothing). Nothing is looked at or made until a file is
    // read or written; a directory that is refused is told of on the
    // diagnostics, once for all the copies of this cache.
    static std::optional<UserCache> of_environment(Platform& platform, Diagnostics& diagnostics);

    // The bytes of the named file; none when there is none, it is not a
    // regular file of the user's, it cannot be read, or it is larger than
    // any cache file of ours. Whether they are what was asked for is for the
    // reader to check.
    std::optional<std::string> read(std::string_view name) const;
    // Replaces the named file whole, or leaves it; false when it could not
    // be written, which the diagnostics hear of once for all the copies of
    // this cache (with the directory's refusal, if that was told of first).
    // A missing home is no failure to tell: a run without one keeps nothing.
    bool write(std::string_view name, std::string_view bytes);

    const std::string& directory() const;
    std::string path_of(std::string_view name) const { return directory() + "/" + std::string(name); }

private:
    struct Shared;
    explicit UserCache(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    std::shared_ptr<Shared> shared_;  // the copies share one open directory
};

}  // namespace moonleaf
