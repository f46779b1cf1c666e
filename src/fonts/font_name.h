// How a font is named: a file, or a file and one face of the collection it
// holds. The driver reads the same name to know which file the pages read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace moonleaf {

// A font named with its face, FILE:INDEX or FILE:FAMILY, taken apart at the
// last colon. Where the whole name is a file (a colon in a file's name), that
// file is the font; else the part before the colon is. None for a name
// without a colon, or with one only at its start.
struct NamedFace {
    std::string file;
    std::string face;
};
std::optional<NamedFace> named_face(std::string_view name);

}  // namespace moonleaf
