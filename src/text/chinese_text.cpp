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

ChineseText chinese_text(GlyphString glyphs, const OutputForm& form) {
    if (form.encoding == TextEncoding::utf8) return utf8_text(glyphs, form.script);
    const GlyphText codes = glyphs_to_text(glyphs, glyph_codes_of(form.encoding));
    return {std::string(codes.view()), codes.view().size()};
}

void write_padded(OutputWriter& out, const ChineseText& text, std::size_t columns, Align align) {
    // The writer pads by bytes: the bytes of the text beyond its columns are
    // added to the width.
    const std::size_t extra = text.bytes.size() - text.columns;
    out.field(text.bytes, FieldWidth{columns + extra}, align);
}

}  // namespace moonleaf
