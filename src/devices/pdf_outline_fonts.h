// The characters a PDF document draws from a font, as Type 3 fonts of
// curves: each character a glyph named uniXXXX, defined once, 256 to a font
// (/C0, /C1, ...), numbered in the order the pages first show them, and
// written at the end of the document with a map back to the characters.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "devices/pdf_file.h"
#include "fonts/font_source.h"

namespace moonleaf {

class PdfOutlineFonts {
public:
    static constexpr int font_size = 256;

    struct Code {
        int font;  // the n of /Cn
        std::uint8_t code;
    };

    explicit PdfOutlineFonts(const FontSource& font) : font_(font) {}

    // The character's code, given it the first time.
    Code code_of(char32_t character);
    // Its width on its line, in 1/1000 em.
    int advance(char32_t character) const { return font_.advance(character); }

    // Writes the fonts and their glyphs; the entries "/C0 n 0 R..." of a
    // fonts dictionary that name them.
    std::string write(PdfFile& file) const;

private:
    const FontSource& font_;
    std::vector<char32_t> characters_;  // by index: font index * 256 + code
    std::unordered_map<char32_t, int> index_;
};

}  // namespace moonleaf
