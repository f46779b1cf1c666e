/*
 * Turns a font file's identity and face number into one file name, shared by reading, writing and
 * path lookup, and leaves the file work to the UserCache.
 */
#include "fonts/font_cache.h"

#include <cstdio>
#include <utility>

namespace moonleaf {
namespace {

std::string file_name(const FontFileIdentity& file, std::uint32_t face) {
    // The longest name takes 5 + 16 + 1 + 16 + 1 + 10 characters and the terminator, 50 bytes.
    char name[80];
    // Size and times stay out of the name, so a font changed under the same inode reuses its cache
    // file.
    std::snprintf(name, sizeof name, "font-%llx-%llx-%u", static_cast<unsigned long long>(file.device),
                  static_cast<unsigned long long>(file.inode), static_cast<unsigned>(face));
    return name;
}

}  // namespace

std::optional<FontCache> FontCache::in(const std::optional<UserCache>& directory) {
    if (!directory) return std::nullopt;
    return FontCache(*directory);
}

std::string FontCache::path_of(const FontFileIdentity& file, std::uint32_t face) const {
    return directory_.path_of(file_name(file, face));
}

std::optional<std::string> FontCache::read(const FontFileIdentity& file, std::uint32_t face) const {
    return directory_.read(file_name(file, face));
}

bool FontCache::write(const FontFileIdentity& file, std::uint32_t face, std::string_view bytes) {
    return directory_.write(file_name(file, face), bytes);
}

}  // namespace moonleaf
