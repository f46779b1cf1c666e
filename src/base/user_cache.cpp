#include "base/user_cache.h"

#include <cerrno>
#include <cstring>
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
    bool warned = false;  // a run hears of its cache once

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
                // or read from: worth a word, though nothing is to be
                // written. One that cannot be made or opened (a read-only
                // home) is told of when a file is to be written there.
                if (first_word())
                    diagnostics->warn("not using the cache directory %s: it is %s", directory.c_str(),
                                      refusal_text(opened.refusal()));
                break;
            default:
                break;
        }
        return opened.descriptor();
    }

    // What a write that failed is told as: a directory that could not be
    // made or opened, or a file of it that could not be written (error). A
    // refused directory was told of when it was refused; a missing home
    // keeps nothing, as a run without one does.
    void tell_unwritten(std::string_view name, int error) {
        const DirectoryRefusal refusal = opened.refusal();
        if (refusal == DirectoryRefusal::none && first_word()) {
            diagnostics->warn("cannot write the cache file %s/%.*s: %s", directory.c_str(),
                              static_cast<int>(name.size()), name.data(), std::strerror(error));
        } else if (refusal == DirectoryRefusal::unusable && first_word()) {
            diagnostics->warn("cannot use the cache directory %s: %s", directory.c_str(),
                              std::strerror(opened.error() != 0 ? opened.error() : EIO));
        }
    }

    bool first_word() { return !std::exchange(warned, true); }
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

bool UserCache::write(std::string_view name, std::string_view bytes) {
    const int directory = shared_->descriptor(true);
    int error = EFBIG;
    if (directory >= 0 && bytes.size() <= largest_cache) {
        if (shared_->platform->replace_file(directory, std::string(name), bytes)) return true;
        error = errno != 0 ? errno : EIO;
    }
    shared_->tell_unwritten(name, error);
    return false;
}

}  // namespace moonleaf
