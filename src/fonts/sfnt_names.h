// The family names of the faces of an OpenType or TrueType file or
// collection, read from their name tables alone: opening each face through
// FreeType would cost a large collection many times what printing does.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace moonleaf {

// The Windows English family name of each face, in the file's order, as
// ASCII; empty when the file is of no such kind or a face has no such name.
std::vector<std::string> sfnt_families(std::FILE* file);

}  // namespace moonleaf
