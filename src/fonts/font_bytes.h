// Bounds-checked reading of the big-endian numbers of an OpenType file: a
// read that would pass the end of the bytes gives nothing, so that a damaged
// or hostile font is refused rather than read beyond.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace moonleaf {

// The unsigned number of `size` bytes (1 to 4) at `at`, or none past the end.
inline std::optional<std::uint32_t> read_unsigned(std::string_view bytes, std::size_t at, int size) {
    if (at > bytes.size() || bytes.size() - at < static_cast<std::size_t>(size)) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

inline std::optional<std::uint16_t> read_u16(std::string_view bytes, std::size_t at) {
    const std::optional<std::uint32_t> v = read_unsigned(bytes, at, 2);
    if (!v) return std::nullopt;
    return static_cast<std::uint16_t>(*v);
}

inline std::optional<std::int16_t> read_s16(std::string_view bytes, std::size_t at) {
    const std::optional<std::uint32_t> v = read_unsigned(bytes, at, 2);
    if (!v) return std::nullopt;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(*v));
}

inline std::optional<std::uint32_t> read_u32(std::string_view bytes, std::size_t at) { return read_unsigned(bytes, at, 4); }

// The `count` bytes at `at`, or none where they pass the end.
inline std::optional<std::string_view> read_span(std::string_view bytes, std::size_t at, std::size_t count) {
    if (at > bytes.size() || bytes.size() - at < count) return std::nullopt;
    return bytes.substr(at, count);
}

}  // namespace moonleaf
