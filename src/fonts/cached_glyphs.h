// The characters of one face of a font as a cache file keeps them: the
// face's family and descent, and each character's advance, outline and
// rasters as FreeType gave them in an earlier run, so that a run served from
// the cache writes the very bytes of one that read the font. Entries are
// looked up in the file's bytes where they lie, and only those asked for
// are decoded; what this run adds is written with them for the next.
//
// A file that is not a cache of this face (another font file, the same one
// changed since, a damaged or foreign file) is refused as a whole; an entry
// that does not decode is taken as missing and read from the font again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/character_outline.h"
#include "fonts/font_cache.h"

namespace moonleaf {

// The face a cache belongs to, and what opening it told.
struct CachedFace {
    FontFileIdentity file;
    std::uint32_t index = 0;  // in its collection
    std::string family;
    int descent = 0;
};

class CachedGlyphs {
public:
    explicit CachedGlyphs(CachedFace face) : face_(std::move(face)) {}
    // The cache in a file's bytes, when they are a whole cache of the face
    // of that file and index.
    static std::optional<CachedGlyphs> from_bytes(std::string bytes, const FontFileIdentity& file,
                                                  std::uint32_t index);

    const CachedFace& face() const { return face_; }

    std::optional<int> advance(char32_t character) const;
    std::optional<CharacterOutline> outline(char32_t character) const;
    std::optional<CharacterRaster> raster(char32_t character, int pixels_per_em) const;

    void keep_advance(char32_t character, int advance);
    void keep_outline(char32_t character, const CharacterOutline& outline);
    void keep_raster(char32_t character, int pixels_per_em, const CharacterRaster& raster);

    // Whether this run kept anything the file did not have, since the file
    // was last written (mark_kept).
    bool changed() const { return unkept_ != 0; }
    void mark_kept() { unkept_ = 0; }
    // The cache file: the file's entries and this run's.
    std::string bytes() const;

private:
    std::optional<std::string_view> entry(std::uint64_t key) const;
    void keep(std::uint64_t key, std::string data);

    CachedFace face_;
    std::string file_;               // the bytes read, which the entries below point into
    std::size_t index_at_ = 0;       // where the file's sorted entry table starts
    std::vector<std::uint64_t> keys_;  // its keys, in its order
    std::size_t data_at_ = 0;        // where their data starts
    std::map<std::uint64_t, std::string> added_;  // this run's, by key
    std::size_t unkept_ = 0;  // entries kept since the file was last written
};

}  // namespace moonleaf
