// Note texts, kept in UTF-8, in the characters of a text calendar: ASCII,
// UTF-8, or GB, HZ and BIG-5 codes where the encoding has the character; in
// traditional characters on the traditional calendars (UTF-8 and BIG-5).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/output_form.h"

namespace moonleaf {

class EncodingConverter;

// Writes note texts in one encoding's characters. A run keeps one: opening the
// GB or BIG-5 converter loads the encoding's tables, which costs more than
// converting a year of notes, so it is opened once, at the first character
// beyond ASCII, and ASCII notes never load it.
class NoteEncoder {
public:
    // utf8_reader: the reader's locale writes UTF-8, so the ASCII calendar
    // writes its notes in UTF-8 as they are (its grid stays ASCII).
    NoteEncoder(TextEncoding encoding, ChineseScript script, bool utf8_reader = false);
    ~NoteEncoder();
    NoteEncoder(const NoteEncoder&) = delete;
    NoteEncoder& operator=(const NoteEncoder&) = delete;

    // The text in the encoding. A character the encoding cannot write is "?"; in HZ
    // the Chinese characters stand between "~{" and "~}" and a "~" is doubled.
    // The traditional script writes simplified characters in traditional ones
    // (glyphs/traditional_text.h), a note in traditional ones as it is.
    std::string text(std::string_view utf8);

private:
    EncodingConverter* converter();

    TextEncoding encoding_;
    ChineseScript script_;
    bool utf8_reader_;
    std::unique_ptr<EncodingConverter> converter_;
};

}  // namespace moonleaf
