// Chinese characters from an OpenType or TrueType font, read through FreeType:
// the outline of a character for devices that draw curves, and a one-bit
// raster of it at a size for devices that print dots. Coordinates of an
// outline are in units of 1/1000 of the em, from the character's origin on
// the baseline, y upwards.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace moonleaf {

struct OutlinePoint {
    int x;
    int y;
};

// One piece of a path: a move starts a closed contour, a line or a cubic
// curve (two control points, then the end) continues it.
struct OutlineStep {
    enum class Kind : std::uint8_t { move, line, curve } kind;
    OutlinePoint points[3];  // a move or a line uses the first
};

struct CharacterOutline {
    int advance = 1000;  // the width the character takes on its line
    // The box of the ink, for a device's glyph cache: left, bottom, right, top.
    int box[4] = {0, 0, 0, 0};
    std::vector<OutlineStep> steps;
};

// The dots of a character at a size: width x height pixels, rows of
// (width + 7) / 8 bytes, top row first, bit 7 the leftmost pixel, 1 = ink.
// left and top place the top-left pixel from the origin on the baseline
// (top counts upwards); advance is the pen's move, all in dots. A character
// without ink has no dots.
struct CharacterRaster {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> bits;
    int row_bytes() const { return (width + 7) / 8; }
    bool ink(int row, int column) const {
        return (bits[static_cast<std::size_t>(row * row_bytes() + column / 8)] >> (7 - column % 8)) & 1;
    }
};

class FontSource;
using FontOrError = std::variant<std::unique_ptr<FontSource>, std::string>;
// Opens a font file for reading, or gives null; the font keeps the file and
// closes it.
using FontFileOpener = std::function<std::FILE*(const std::string& path)>;

// One face of a font file, open for the whole run: characters are read from
// it only when asked for.
class FontSource {
public:
    // FILE, FILE:INDEX (the face at that index of a collection) or
    // FILE:FAMILY (the face of that family name). A collection named without
    // a face gives its simplified Chinese face: the first whose family name
    // ends in " SC", else its first face. A face must hold the Chinese
    // characters of the built-in glyph set. The error says what failed.
    static FontOrError open(std::string_view name, const FontFileOpener& open_file);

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

    struct Face;  // FreeType's face and the file it reads

private:
    explicit FontSource(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};

}  // namespace moonleaf
