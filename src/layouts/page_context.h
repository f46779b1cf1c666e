// What every page of a run is drawn with besides its device and its layout.
// The layouts choose what to draw from this, never from the device, which
// only draws what it is told.
#pragma once

#include "glyphs/chinese_script.h"
#include "style/run_style.h"

namespace moonleaf {

class FontSource;

struct PageContext {
    // The font the pages draw Chinese from, the one their device was made
    // with; none: the built-in glyphs.
    const FontSource* font = nullptr;
    // The script of every Chinese character drawn from the font; the
    // built-in glyphs are simplified whatever it says.
    ChineseScript script = ChineseScript::simplified;
    // Chinese headings are drawn from the font, and only with one.
    HeadingLanguage headings = HeadingLanguage::english;

    bool chinese_headings() const { return font != nullptr && headings == HeadingLanguage::chinese; }
    // Dots: the side of a glyph's square, as the device draws it.
    int glyph_size = 24;
};

}  // namespace moonleaf
