#include "base/user_cache.h"

#include <cstdio>
#include <utility>

#include "base/platform.h"

namespace moonleaf {
namespace {

// A cache file larger than this is not one of ours.
constexpr long largest_cache = 64L << 20;

std::optional<std::string> absolute(std::optional<std::string> path) {
    if (!path || path->empty() || path->front() != '/') return std::nullopt;
    return path;
}

}  // namespace

std::optional<UserCache> UserCache::of_environment(Platform& platform) {
    // A relative XDG_CACHE_HOME is to be ignored, as an unset one is.
    if (auto cache_home = absolute(platform.environment("XDG_CACHE_HOME")))
        return UserCache(platform, *cache_home + "/moonleaf");
    if (auto home = absolute(platform.environment("HOME"))) return UserCache(platform, *home + "/.cache/moonleaf");
    return std::nullopt;
}

std::optional<std::string> UserCache::read(std::string_view name) const {
    std::FILE* stream = platform_->open_text_file(path_of(name)).file;
    if (stream == nullptr) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    bool whole = true;
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) {
        bytes.append(buffer, got);
        if (static_cast<long>(bytes.size()) > largest_cache) {
            whole = false;
            break;
        }
    }
    whole = whole && std::ferror(stream) == 0;
    std::fclose(stream);
    if (!whole) return std::nullopt;
    return bytes;
}

bool UserCache::write(std::string_view name, std::string_view bytes) const {
    return static_cast<long>(bytes.size()) <= largest_cache && platform_->replace_file(path_of(name), bytes);
}

}  // namespace moonleaf
