// Where the characters read from a font in earlier runs are kept: opening a
// large face through FreeType costs many times what printing a page does,
// and a run needs only the few hundred characters its pages draw. One file
// for each face of each font file, in the user's cache directory
// (base/user_cache.h), named by the font file's device and inode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/user_cache.h"

namespace moonleaf {

// What tells a font file from another one, and from itself before it
// changed: a cache made of another is never used.
struct FontFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified_seconds = 0;
    std::int64_t modified_nanoseconds = 0;
    friend bool operator==(const FontFileIdentity&, const FontFileIdentity&) = default;
};

class FontCache {
public:
    explicit FontCache(UserCache directory) : directory_(std::move(directory)) {}
    // The font cache of a run's cache directory, when it has one.
    static std::optional<FontCache> in(const std::optional<UserCache>& directory);

    // The bytes of the face's cache file; none when there is none or it
    // cannot be read. Whether they are a cache of this face is for the
    // reader to check.
    std::optional<std::string> read(const FontFileIdentity& file, std::uint32_t face) const;
    // Replaces the face's cache file whole, or leaves it; false (told once,
    // as UserCache::write tells it) when it could not be written.
    bool write(const FontFileIdentity& file, std::uint32_t face, std::string_view bytes);

    std::string path_of(const FontFileIdentity& file, std::uint32_t face) const;

private:
    UserCache directory_;
};

}  // namespace moonleaf
