/*
 * Edits cache bytes in memory and then replaces the trailing checksum, so a reader that verifies
 * it still goes on to the altered contents.
 */
#include "support/forged_font_cache.h"

#include <cstddef>
#include <utility>

#include "base/checksum.h"

namespace moonleaf::testing {

std::string with_checksum(std::string bytes) {
    bytes.resize(bytes.size() - 8);
    std::uint64_t sum = checksum_of(bytes);
    for (int i = 0; i < 8; ++i, sum >>= 8) bytes.push_back(static_cast<char>(sum & 0xFF));
    return bytes;
}

std::string with_raster_tops(std::string bytes, std::int32_t top) {
    const auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
        return value;
    };
    // Table offsets count from byte 64 and entries take 16 bytes: with 100 at byte 56 and 2 at
    // byte 60, the table starts at 164 and the data at 196.
    const std::size_t table = 64 + number(56);
    const std::size_t entries = number(60);
    const std::size_t data = table + entries * 16;
    for (std::size_t e = 0; e < entries; ++e) {
        if (static_cast<std::uint8_t>(bytes[table + e * 16 + 7]) != 3) continue;  // not a raster
        const std::size_t at = data + number(table + e * 16 + 8) + 12;  // past width, height and left
        auto value = static_cast<std::uint32_t>(top);
        for (std::size_t i = 0; i < 4; ++i, value >>= 8) bytes[at + i] = static_cast<char>(value & 0xFF);
    }
    return with_checksum(std::move(bytes));
}

}  // namespace moonleaf::testing
