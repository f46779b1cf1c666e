// Note texts for the printers, whose fonts know ISO Latin-1: text written in
// UTF-8 by today's editors, or in Latin-1 by older ones, becomes Latin-1 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace moonleaf {

struct Latin1Text {
    std::string text;       // one byte per character
    bool replaced = false;  // a character beyond Latin-1 became "?"
};

// At most limit characters of the bytes: each valid UTF-8 sequence is one
// character, any other byte is a Latin-1 character of its own. Characters
// beyond Latin-1 become "?", the C1 control characters blanks.
Latin1Text latin1_from_utf8(std::string_view bytes, std::size_t limit);

}  // namespace moonleaf
