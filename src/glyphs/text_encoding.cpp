// GB, HZ and BIG-5 text from GlyphStrings. The encoding is fixed once at
// start-up; every conversion then copies two code bytes per glyph.
#include "glyphs/text_encoding.h"

#include <cstddef>

#include "base/run_settings.h"

namespace moonleaf {
namespace {

// Room for nine glyphs and the terminating zero; the longest phrase has three.
constexpr std::size_t glyph_text_capacity = 20;
constexpr std::size_t glyph_text_max_glyphs = (glyph_text_capacity - 1) / 2;

char glyph_text_buffer[glyph_text_capacity];

}  // namespace

int encoding_column = 0;

void select_text_encoding() {
    switch (settings.output_mode) {
    case OutputMode::big5:
        encoding_column = 1;
        break;
    case OutputMode::hz:
        // HZ carries GB codes as 7-bit pairs inside "~{" "~}". The end record's
        // first byte is 0 and stays 0, so the walk still stops there.
        for_each_glyph([](int, GlyphRecord& glyph) {
            glyph.gb_code[0] &= 0x7F;
            glyph.gb_code[1] &= 0x7F;
        });
        break;
    default:
        break;
    }
}

const char* glyphs_to_text(GlyphString glyphs) {
    std::size_t out = 0;
    // The bound keeps an overlong string from running past the buffer; it
    // then comes out cut at nine glyphs.
    for (std::size_t i = 0; glyphs[i] != 0 && i < glyph_text_max_glyphs; ++i) {
        const GlyphRecord& record = glyph_table[glyphs[i]];
        const auto& code = encoding_column == 1 ? record.big5_code : record.gb_code;
        glyph_text_buffer[out++] = static_cast<char>(code[0]);
        glyph_text_buffer[out++] = static_cast<char>(code[1]);
    }
    glyph_text_buffer[out] = '\0';
    return glyph_text_buffer;
}

void write_glyph_text(std::FILE* out, const char* format, GlyphString glyphs) {
    std::fprintf(out, format, glyphs_to_text(glyphs));
}

}  // namespace moonleaf
