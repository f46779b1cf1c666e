// Note texts, kept in UTF-8, in the characters of a text calendar: ASCII,
// UTF-8, or GB, HZ and BIG-5 codes where the encoding has the character.
#pragma once

#include <string>
#include <string_view>

#include "base/output_mode.h"

namespace moonleaf {

// The text for the mode. A character the mode cannot write is "?"; in HZ the
// Chinese characters stand between "~{" and "~}" and a "~" is doubled.
std::string note_text_for_mode(std::string_view utf8, OutputMode mode);

}  // namespace moonleaf
