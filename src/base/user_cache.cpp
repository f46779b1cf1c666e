#include "base/user_cache.h"

#include <utility>

#include "base/diagnostics.h"
#include "base/own_directory.h"
#include "base/platform.h"

namespace moonleaf {
namespace {

// A cache file larger than this is not one of ours.
constexpr std::size_t largest_cache = 64u << 20;

std::optional<std::string> absolute(std::optional<std::string> path) {
    if (!path || path->empty() || path->front() != '/') return std::nullopt;
    return path;
}

}  // namespace

struct UserCache::Shared {
    Platform* platform;
    Diagnostics* diagnostics;
    std::string existing;  // the directory above it that is never made
    std::string directory;
    OwnDirectory opened;
    bool tried = false;  // opened says why it is not open

    // The directory's descriptor, or -1. A missing one is made for a write.
    int descriptor(bool create) {
        if (tried && (opened.descriptor() >= 0 || !create || opened.refusal() != DirectoryRefusal::missing))
            return opened.descriptor();
        tried = true;
        opened = platform->open_own_directory(existing, directory, create);
        switch (opened.refusal()) {
            case DirectoryRefusal::link:
            case DirectoryRefusal::not_directory:
            case DirectoryRefusal::foreign_owner:
            case DirectoryRefusal::shared:
                // What another user could have set up to be written through
                // or read from: worth a word. A directory that is missing or
                // cannot be made (a read-only home) is only a cache the run
                // does without.
                diagnostics->warn("not using the cache directory %s: it is %s", directory.c_str(),
                                  refusal_text(opened.refusal()));
                break;
            default:
                break;
        }
        return opened.descriptor();
    }
};

std::optional<UserCache> UserCache::of_environment(Platform& platform, Diagnostics& diagnostics) {
    const std::optional<std::string> home = absolute(platform.environment("HOME"));
    // A relative XDG_CACHE_HOME is to be ignored, as an unset one is. The
    // home, when the directory lies in it, is never made; else the
    // directories are made from the root, as `mkdir -p` makes them.
    if (auto cache_home = absolute(platform.environment("XDG_CACHE_HOME"))) {
        std::string existing = home && cache_home->starts_with(*home + "/") ? *home : std::string("/");
        return UserCache(std::make_shared<Shared>(
            Shared{&platform, &diagnostics, std::move(existing), *cache_home + "/moonleaf", {}, false}));
    }
    if (home)
        return UserCache(
            std::make_shared<Shared>(Shared{&platform, &diagnostics, *home, *home + "/.cache/moonleaf", {}, false}));
    return std::nullopt;
}

const std::string& UserCache::directory() const { return shared_->directory; }

std::optional<std::string> UserCache::read(std::string_view name) const {
    const int directory = shared_->descriptor(false);
    if (directory < 0) return std::nullopt;
    return shared_->platform->read_own_file(directory, std::string(name), largest_cache);
}

bool UserCache::write(std::string_view name, std::string_view bytes) const {
    if (bytes.size() > largest_cache) return false;
    const int directory = shared_->descriptor(true);
    return directory >= 0 && shared_->platform->replace_file(directory, std::string(name), bytes);
}

}  // namespace moonleaf
