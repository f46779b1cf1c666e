// The faces of an OpenType or TrueType file or collection and their family
// names, read from the file's header and name tables alone: opening each
// face through FreeType would cost a large collection many times what
// printing does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moonleaf {

// The Windows English family name of each face, in the file's order, as
// ASCII; empty when the file is of no such kind or a face has no such name.
// The file is all its bytes, as mapped into memory.
std::vector<std::string> sfnt_families(std::string_view file);

// The number of faces of a collection, 1 for a single OpenType or TrueType
// face, 0 for a file of another kind.
std::uint32_t sfnt_face_count(std::string_view file);

}  // namespace moonleaf
