// Note texts, kept in UTF-8, in the characters of a text calendar: ASCII,
// UTF-8, or GB, HZ and BIG-5 codes where the encoding has the character.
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
    explicit NoteEncoder(TextEncoding encoding);
    ~NoteEncoder();
    NoteEncoder(const NoteEncoder&) = delete;
    NoteEncoder& operator=(const NoteEncoder&) = delete;

    // The text in the encoding. A character the encoding cannot write is "?"; in HZ
    // the Chinese characters stand between "~{" and "~}" and a "~" is doubled.
    std::string text(std::string_view utf8);

private:
    EncodingConverter* converter();

    TextEncoding encoding_;
    std::unique_ptr<EncodingConverter> converter_;
};

}  // namespace moonleaf
