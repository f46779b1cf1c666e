// What every page of a run is drawn with besides its device: the run's one
// style record, read where it lies, and the font the pages draw Chinese
// from. The layouts choose what to draw from this, never from the device,
// which only draws what it is told.
#pragma once

#include "glyphs/chinese_script.h"
#include "style/run_style.h"

namespace moonleaf {

class FontSource;

struct PageContext {
    const RunStyle& style;
    // The font the pages draw Chinese from, the one their device was made
    // with; none: the built-in glyphs.
    const FontSource* font = nullptr;

    // The script of every Chinese character drawn from the font; the
    // built-in glyphs are simplified whatever it says.
    ChineseScript script() const { return style.output.script; }
    // Chinese headings are drawn from the font, and only with one.
    bool chinese_headings() const { return font != nullptr && style.headings == HeadingLanguage::chinese; }
    // Dots: the side of a glyph's square, as the device draws it.
    int glyph_size() const { return style.glyph_size; }
};

}  // namespace moonleaf
