// The PDF streams' compressor as it was first written, a place at a time with
// every read checked: the device's encoder, which takes the same greedy
// matches with faster code, must make the same bytes of any data, as the
// documents' bytes depend on them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moonleaf::testing {

class ReferenceFlate {
public:
    explicit ReferenceFlate(std::uint32_t first_place = 1);

    // The zlib stream of the data.
    std::string compress(std::string_view data);

private:
    std::vector<std::uint32_t> last_seen_;
    std::uint32_t stream_start_;
};

}  // namespace moonleaf::testing
