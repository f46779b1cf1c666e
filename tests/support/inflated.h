// What zlib's inflate makes of a stream, as readers of PDF streams decode it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace moonleaf::testing {

// The bytes of one whole zlib stream, or nothing when the data is not one:
// damaged, cut short, or followed by more bytes.
std::optional<std::string> inflated(std::string_view stream);

}  // namespace moonleaf::testing
