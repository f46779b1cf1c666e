// A lunar year's name as a Chinese calendar heads its pages with it: stem,
// branch and 年, then the animal of the branch and 年 (乙巳年 蛇年).
#pragma once

#include <string>

#include "glyphs/utf8_text.h"

namespace moonleaf {

// The name of the year of that stem (0..9) and branch (0..11) in a script.
std::u32string lunar_year_name(int stem, int branch, ChineseScript script);

}  // namespace moonleaf
