// Chinese characters from an OpenType or TrueType font, read through FreeType
// or from the cache of earlier runs: the outline of a character for devices
// that draw curves, and a one-bit raster of it at a size for devices that
// print dots.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fonts/character_outline.h"
#include "fonts/font_cache.h"
#include "glyphs/utf8_text.h"

namespace moonleaf {

class CachedGlyphs;  // the cache file's form, which no one outside src/fonts/ reads
class FontSource;
using FontOrError = std::variant<std::unique_ptr<FontSource>, std::string>;
// Opens a font file for reading, or gives null; the font keeps the file and
// closes it.
using FontFileOpener = std::function<std::FILE*(const std::string& path)>;

// One face of a font file, open for the whole run: characters are read from
// it only when asked for, from the cache where it has them. FreeType opens
// the face only for a character the cache lacks, and what it reads is kept
// in the cache when the run asks (keep_cache), once its document is written.
class FontSource {
public:
    // FILE, FILE:INDEX (the face at that index of a collection) or
    // FILE:FAMILY (the face of that family name). A collection named without
    // a face gives the face of the pages' script (face_of_script): Noto Sans
    // CJK SC for simplified characters, TC for traditional ones. A face must
    // hold the Chinese characters of the built-in glyph set. The error says
    // what failed. Without a cache every character is read from the font.
    static FontOrError open(std::string_view name, const FontFileOpener& open_file,
                            std::optional<FontCache> cache = std::nullopt,
                            ChineseScript script = ChineseScript::simplified);

    ~FontSource();
    FontSource(const FontSource&) = delete;
    FontSource& operator=(const FontSource&) = delete;

    const std::string& family() const;  // the family name of the face chosen
    // How far below the baseline the em square reaches, in 1/1000 em: where
    // a character's origin stands above the bottom of its square.
    int descent() const;
    // The width a character takes on its line, in 1/1000 em.
    int advance(char32_t character) const;
    // A character the face lacks comes out as the face's missing-character box.
    CharacterOutline outline(char32_t character) const;
    CharacterRaster raster(char32_t character, int pixels_per_em) const;

    // Writes the face's cache file when this run read characters it did not
    // hold; true when that was done or not needed. A cache that cannot be
    // written is told of (UserCache::write) and left as it was.
    bool keep_cache();

    struct Face;  // FreeType's face and the file it reads

private:
    FontSource(std::unique_ptr<Face> face, CachedGlyphs glyphs, std::optional<FontCache> cache);
    std::unique_ptr<Face> face_;
    // Never null; the const readers below fill it as the font is read.
    std::unique_ptr<CachedGlyphs> glyphs_;
    // The advances last asked for, by the low bits of their characters: the
    // pages ask for every character's width each time they draw it.
    struct Advance {
        char32_t character = 0;
        int advance = -1;  // none yet
    };
    mutable std::array<Advance, 512> advances_{};
    std::optional<FontCache> cache_;
};

}  // namespace moonleaf
