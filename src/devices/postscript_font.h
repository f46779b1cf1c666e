// The characters a PostScript document draws from a font, as Type 3 fonts of
// curves defined once in its prolog: each character a glyph named uniXXXX,
// 256 to a font (MoonleafCJK0, MoonleafCJK1, ...), so that text extraction
// and the printer's glyph cache both see ordinary fonts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/output_writer.h"
#include "fonts/outline_glyphs.h"
#include "fonts/font_source.h"

namespace moonleaf {

// Where a character stands among the document's fonts.
struct FontCode {
    int font;           // the n of MoonleafCJKn; -1 for a character not defined
    std::uint8_t code;  // in that font's encoding
};

class PostScriptFontSet {
public:
    // Characters in code point order, each once.
    PostScriptFontSet(const FontSource& font, std::u32string characters);

    // The fonts as prolog resources, and the procedure Y that shows a
    // string of one of them: string /fontname size-in-points rise Y shows
    // the string from the current point raised by rise, then comes back to
    // the baseline, the current font kept.
    void write_prolog(OutputWriter& out) const;

    FontCode code_of(char32_t character) const;
    static constexpr int font_size = 256;

private:
    const FontSource& font_;
    std::u32string characters_;
};


}  // namespace moonleaf
