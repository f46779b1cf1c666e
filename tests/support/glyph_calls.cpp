/*
 * Formats a zero-terminated glyph string as text: codes 0x41 and 0x05 give "z41 z05 ", a null
 * string nothing.
 */
#include "support/glyph_calls.h"

#include <cstdio>

namespace moonleaf::testing {

std::string glyph_calls(GlyphString glyphs) {
    std::string text;
    char call[8];
    for (GlyphString g = glyphs; g != nullptr && *g != 0; ++g) {
        std::snprintf(call, sizeof call, "z%02x ", *g);
        text += call;
    }
    return text;
}

}  // namespace moonleaf::testing
