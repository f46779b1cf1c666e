// The two-byte codes of Chinese characters (and of the others the two
// encodings have: punctuation, full-width forms, Greek, box drawing) in GB
// 2312, in its EUC form, and in BIG-5, from the program's own table
// (glyphs/chinese_codes_table.h): the codes the C library's converters
// "GB2312" and "BIG5" write, without loading a converter at run time.
#pragma once

#include <optional>

#include "glyphs/glyph_table.h"

namespace moonleaf {

// The character's GB 2312 code, lead byte first, each byte 0xA1 to 0xFE;
// none for ASCII, which GB writes as itself, and for what GB 2312 lacks.
std::optional<GlyphCode> gb2312_code(char32_t character);

// The character's BIG-5 code, lead byte first; none for ASCII and for what
// BIG-5 lacks.
std::optional<GlyphCode> big5_code(char32_t character);

}  // namespace moonleaf
