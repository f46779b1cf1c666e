// Chinese phrases as a text calendar writes them, and the cells they fill:
// padding goes by the columns a terminal gives the text, which for GB, HZ and
// BIG-5 are its bytes (two per character) and for UTF-8 two per character of
// three bytes.
#pragma once

#include <cstddef>
#include <string>

#include "base/output_writer.h"
#include "base/output_form.h"
#include "glyphs/glyph_table.h"

namespace moonleaf {

struct ChineseText {
    std::string bytes;
    std::size_t columns;
};

// The phrase in the characters and encoding of a text mode: GB codes in the
// modes that have no Chinese text of their own.
ChineseText chinese_text(GlyphString glyphs, const OutputForm& form);

// The phrase padded with spaces to a number of columns, as %-*s or %*s pad a
// GB text; a wider one goes out whole.
void write_padded(OutputWriter& out, const ChineseText& text, std::size_t columns, Align align);

}  // namespace moonleaf
