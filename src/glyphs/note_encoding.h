// Note texts, kept in UTF-8, in the characters of a text calendar: ASCII,
// UTF-8, or GB, HZ and BIG-5 codes where the encoding has the character; in
// traditional characters on the traditional calendars (UTF-8 and BIG-5).
#pragma once

#include <string>
#include <string_view>

#include "base/output_form.h"

namespace moonleaf {

// Writes note texts in one encoding's characters, GB, HZ and BIG-5 from the
// program's own code tables (glyphs/chinese_codes.h).
class NoteEncoder {
public:
    // utf8_reader: the reader's locale writes UTF-8, so the ASCII calendar
    // writes its notes in UTF-8 as they are (its grid stays ASCII).
    NoteEncoder(TextEncoding encoding, ChineseScript script, bool utf8_reader = false);

    // The text in the encoding. A character the encoding cannot write is "?"; in HZ
    // the Chinese characters stand between "~{" and "~}" and a "~" is doubled.
    // The traditional script writes simplified characters in traditional ones
    // (glyphs/traditional_text.h), a note in traditional ones as it is.
    std::string text(std::string_view utf8);

private:
    TextEncoding encoding_;
    ChineseScript script_;
    bool utf8_reader_;
};

}  // namespace moonleaf
