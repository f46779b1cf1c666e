// How the text calendars name a heavenly stem (0..9) and an earthly branch
// (0..11): ASCII runs write letters, Chinese runs the characters.
#pragma once

#include <cstddef>

#include "glyphs/phrases.h"

namespace moonleaf {

// The stems as A..J, the branches as a..l.
constexpr char stem_letter(int stem) { return static_cast<char>('A' + stem); }
constexpr char branch_letter(int branch) { return static_cast<char>('a' + branch); }

inline GlyphString stem_name(int stem) { return stem_names[static_cast<std::size_t>(stem)]; }
inline GlyphString branch_name(int branch) { return branch_names[static_cast<std::size_t>(branch)]; }

}  // namespace moonleaf
