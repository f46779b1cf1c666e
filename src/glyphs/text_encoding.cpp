// GB, HZ and BIG-5 text from GlyphStrings: each encoding has its own code
// table, made from the glyph table at compile time; a conversion copies two
// code bytes per glyph.
#include "glyphs/text_encoding.h"

namespace moonleaf {
namespace {

using CodeTable = std::array<GlyphCode, glyph_count + 1>;

template <typename Code>
constexpr CodeTable code_table(Code code_of) {
    CodeTable table{};
    for (std::size_t g = 1; g < table.size(); ++g) table[g] = code_of(glyph_table[g]);
    return table;
}

constexpr CodeTable gb_codes = code_table([](const GlyphRecord& glyph) { return glyph.gb_code; });
constexpr CodeTable big5_codes = code_table([](const GlyphRecord& glyph) { return glyph.big5_code; });
// HZ carries GB codes with bit 7 of both bytes cleared.
constexpr CodeTable hz_codes = code_table([](const GlyphRecord& glyph) {
    return GlyphCode{static_cast<std::uint8_t>(glyph.gb_code[0] & 0x7F),
                     static_cast<std::uint8_t>(glyph.gb_code[1] & 0x7F)};
});

constexpr const CodeTable& codes_for(GlyphCodes encoding) {
    switch (encoding) {
    case GlyphCodes::big5: return big5_codes;
    case GlyphCodes::hz: return hz_codes;
    default: return gb_codes;
    }
}

}  // namespace

GlyphText glyphs_to_text(GlyphString glyphs, GlyphCodes encoding) {
    const CodeTable& codes = codes_for(encoding);
    GlyphText text;
    for (GlyphString g = glyphs; *g != 0; ++g)
        if (!text.append(codes[*g])) break;
    return text;
}

}  // namespace moonleaf
