// Note texts as written by today's editors in UTF-8, or by older ones in
// Latin-1: as Latin-1 bytes for the printers, whose fonts know ISO Latin-1,
// and as UTF-8 for the documents that carry any character.
#pragma once

#include <string>
#include <string_view>

namespace moonleaf {

struct Latin1Text {
    std::string text;       // one byte per character
    bool replaced = false;  // a character beyond Latin-1 became "?"
};

// The characters of the bytes: each valid UTF-8 sequence is one character,
// any other byte is a Latin-1 character of its own. Characters beyond
// Latin-1 become "?", the C1 control characters blanks.
Latin1Text latin1_from_utf8(std::string_view bytes);

// The same characters as UTF-8, all of them: valid UTF-8 sequences as
// written, any other byte as the Latin-1 character it is. Control characters
// (C0, DEL and C1) become blanks.
std::string utf8_from_mixed(std::string_view bytes);

// The same characters as code points, for devices that draw any character
// of a font; control characters become blanks.
std::u32string characters_from_mixed(std::string_view bytes);

}  // namespace moonleaf
