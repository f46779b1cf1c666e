// The user's cache directory: $XDG_CACHE_HOME/moonleaf, else
// $HOME/.cache/moonleaf. What is kept there is what a run can make again
// (a font's outlines, the instants of a year's sky), so a file that is
// missing, cannot be read or is refused by its reader is simply made anew,
// and one that cannot be written is done without.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace moonleaf {

class Platform;

class UserCache {
public:
    // None when neither variable names an absolute directory (a run without
    // a home keeps nothing).
    static std::optional<UserCache> of_environment(Platform& platform);
    UserCache(Platform& platform, std::string directory) : platform_(&platform), directory_(std::move(directory)) {}

    // The bytes of the named file; none when there is none, it cannot be
    // read, or it is larger than any cache file of ours. Whether they are
    // what was asked for is for the reader to check.
    std::optional<std::string> read(std::string_view name) const;
    // Replaces the named file whole, or leaves it; false when it could not
    // be written.
    bool write(std::string_view name, std::string_view bytes) const;

    std::string path_of(std::string_view name) const { return directory_ + "/" + std::string(name); }

private:
    Platform* platform_;
    std::string directory_;
};

}  // namespace moonleaf
