#include "text/chinese_text.h"

#include "glyphs/text_encoding.h"
#include "glyphs/utf8_text.h"

namespace moonleaf {
namespace {

// Every glyph is a full-width character: two columns, whatever its bytes.
std::size_t glyph_columns(GlyphString glyphs) {
    std::size_t count = 0;
    for (GlyphString g = glyphs; *g != 0; ++g) ++count;
    return 2 * count;
}

ChineseText utf8_text(GlyphString glyphs, ChineseScript script) {
    return {glyphs_to_utf8(glyphs, script), glyph_columns(glyphs)};
}

}  // namespace

ChineseText chinese_text(GlyphString glyphs, OutputMode mode) {
    switch (mode) {
        case OutputMode::utf8_simplified: return utf8_text(glyphs, ChineseScript::simplified);
        case OutputMode::utf8_traditional: return utf8_text(glyphs, ChineseScript::traditional);
        default: {
            const GlyphText codes = glyphs_to_text(glyphs, text_encoding_of(mode));
            return {std::string(codes.view()), codes.view().size()};
        }
    }
}

void write_padded(OutputWriter& out, const ChineseText& text, std::size_t columns, Align align) {
    // The writer pads by bytes: the bytes of the text beyond its columns are
    // added to the width.
    const std::size_t extra = text.bytes.size() - text.columns;
    out.field(text.bytes, FieldWidth{columns + extra}, align);
}

}  // namespace moonleaf
