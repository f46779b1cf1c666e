// The face of a font collection that pages in a script draw from when the
// font is named without a face: a CJK collection holds one face for each
// region's forms of the characters, and its family names say which.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "glyphs/utf8_text.h"

namespace moonleaf {

// The index of the first face whose family name ends in the script's
// region: " SC" for simplified characters; " TC", else " HK", for
// traditional ones (as in Noto Sans CJK SC and TC). Else the first face.
std::size_t face_of_script(std::span<const std::string> families, ChineseScript script);

}  // namespace moonleaf
