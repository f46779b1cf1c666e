// What a run says when the file -o names cannot be opened, or its complete
// document cannot take the old file's place.
#pragma once

#include <string>

#include "base/regular_file.h"

namespace moonleaf {

// "cannot create FILE: reason", or for a regular file that no new file can
// replace "cannot replace FILE: reason".
std::string unopened_output_message(const std::string& path, const OpenedOutput& opened);

// "cannot replace FILE: reason", for the error the rename of the new file
// over the old one failed with.
std::string unreplaced_output_message(const std::string& path, int error);

}  // namespace moonleaf
