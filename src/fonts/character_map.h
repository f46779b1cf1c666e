// The characters of an OpenType face as its 'cmap' table maps them to
// glyphs, read in the mapped file where they lie: only the subtable that
// answers is looked at, and only the parts of it a lookup needs.
//
// The subtable is the one a reader of such fonts takes for Unicode text:
// the last full-Unicode one (platform 3 encoding 10, or platform 0
// encoding 4), else the last one of the Basic Multilingual Plane. Formats
// 12 and 4 are read; a face whose chosen subtable is of another format, or
// is damaged, has no map here (the caller reads the font another way).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace moonleaf {

class CharacterMap {
public:
    // The map of the face's cmap table, for a face of `glyphs` glyphs.
    static std::optional<CharacterMap> of(std::string_view cmap, std::uint32_t glyphs);
    // The subtable at `offset` of the table as the map, whatever its
    // platform; none when it is not a sound subtable of format 4 or 12.
    static std::optional<CharacterMap> of_subtable(std::string_view cmap, std::uint32_t offset, std::uint32_t glyphs);

    // The glyph of a character, 0 where the face lacks it; none where this
    // map cannot say as the font's usual reader would (the caller asks it).
    std::optional<std::uint32_t> glyph(char32_t character) const;

private:
    std::string_view subtable_;  // from its format to the end of the cmap table
    std::uint16_t format_ = 0;
    std::uint32_t glyphs_ = 0;
};

}  // namespace moonleaf
