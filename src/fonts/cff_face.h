// A face of an OpenType font with CFF outlines, read straight from the
// mapped file without FreeType: what a run needs of it (family, metrics,
// which glyph draws a character, a glyph's outline) and nothing else, so
// that a first run reads a few kilobytes of a large CJK collection rather
// than indexing all its 65,000 glyphs.
//
// Every answer is the one FreeType gives for the same face. Where the face
// has anything this reader does not follow as FreeType would (TrueType
// outlines, an unusual matrix, names it would look for elsewhere, damage),
// open() gives none and the caller asks FreeType; a glyph whose charstring
// it does not follow gives false, and FreeType is asked for that glyph.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fonts/cff_table.h"
#include "fonts/character_map.h"
#include "fonts/type2_charstring.h"

namespace moonleaf {

class CffFace {
public:
    static std::optional<CffFace> open(std::string_view file, std::uint32_t index);

    // The family name as FreeType gives it: the typographic or WWS family
    // where the face has one, else the family, from the Windows English
    // names, ASCII with '?' for other characters.
    const std::string& family() const { return family_; }
    int units_per_em() const { return units_per_em_; }
    int typo_descender() const { return typo_descender_; }  // font units, negative below the baseline
    // The glyph of a character (0 where the face lacks it); none where the
    // map cannot say.
    std::optional<std::uint32_t> glyph(char32_t character) const { return map_.glyph(character); }
    // The advance width of a glyph in font units, from the face's
    // horizontal metrics.
    int advance(std::uint32_t glyph) const;
    bool outline(std::uint32_t glyph, GlyphPoints& points) const;

private:
    CffFace(CffTable cff, CharacterMap map) : cff_(std::move(cff)), map_(map) {}
    CffTable cff_;
    CharacterMap map_;
    std::string family_;
    int units_per_em_ = 0;
    int typo_descender_ = 0;
    std::string_view hmtx_;
    std::uint32_t long_metrics_ = 0;
};

}  // namespace moonleaf
