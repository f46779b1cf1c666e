// What every page of a run is drawn with besides its device and its layout.
// The layouts choose what to draw from this, never from the device, which
// only draws what it is told.
#pragma once

namespace moonleaf {

class FontSource;

struct PageContext {
    // The font the pages draw Chinese from, the one their device was made
    // with; none: the built-in glyphs.
    const FontSource* font = nullptr;
    // Dots: the side of a glyph's square, as the device draws it.
    int glyph_size = 24;
};

}  // namespace moonleaf
