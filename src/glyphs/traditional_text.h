// Chinese text in traditional characters: simplified characters converted as
// OpenCC's s2tw converts them (its phrases by longest match, else its
// characters, in the forms Taiwan's standard writes), from the table
// tools/opencc_table generates. Text already in traditional characters, and
// any other text, comes out as it went in.
#pragma once

#include <string>
#include <string_view>

namespace moonleaf {

// The UTF-8 text in traditional characters, as OpenCC's s2tw gives it. A byte
// that is not UTF-8 is kept as it is.
std::string traditional_text(std::string_view utf8);

// A note as a traditional output writes it: converted as traditional_text
// converts it, unless it is written in traditional characters already: when
// it has no character that only simplified Chinese writes (万, 节, 头) and
// one that only traditional Chinese writes (萬, 節, 頭), it is left as
// written. The conversion would change a few characters there that both
// scripts write, each with a meaning of its own (the 里 of 萬里 would become
// 裡, the 干 of 干擾 幹).
std::string traditional_note(std::string_view utf8);

}  // namespace moonleaf
