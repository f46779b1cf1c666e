// Font cache files changed as a faulty or another program might write them,
// their checksum made right again, so that only their contents can betray
// them.
#pragma once

#include <cstdint>
#include <string>

namespace moonleaf::testing {

// The bytes with their last 8, the checksum, made right again.
std::string with_checksum(std::string bytes);

// The cache file with the top of every raster set to a value, its checksum
// made right again.
std::string with_raster_tops(std::string bytes, std::int32_t top);

}  // namespace moonleaf::testing
