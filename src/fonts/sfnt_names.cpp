// The name tables of an OpenType or TrueType file, read from its bytes as
// mapped into memory: only the pages of the records of the name table and
// of the one string sought are touched.
#include "fonts/sfnt_names.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace moonleaf {
namespace {

// More faces than a collection of this kind holds: a file that claims them is damaged.
constexpr std::uint32_t most_faces = 256;

// The bytes at an offset of the file; fewer at its end.
std::string_view read_bytes(std::string_view file, std::uint32_t offset, std::size_t count) {
    if (offset >= file.size()) return {};
    return file.substr(offset, count);
}

std::uint32_t big_endian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The family name in a face's name table: the Windows English one, as ASCII.
std::string sfnt_family(std::string_view file, std::uint32_t face_offset) {
    const std::string_view head = read_bytes(file, face_offset, 12);
    if (head.size() < 12) return {};
    const std::uint32_t tables = big_endian(head, 4, 2);
    const std::string_view records = read_bytes(file, face_offset + 12, tables * 16);
    if (records.size() < tables * 16) return {};
    for (std::uint32_t t = 0; t < tables; ++t) {
        if (records.compare(t * 16, 4, "name") != 0) continue;
        const std::string_view table = read_bytes(file, big_endian(records, t * 16 + 8, 4), big_endian(records, t * 16 + 12, 4));
        if (table.size() < 6) return {};
        const std::uint32_t count = big_endian(table, 2, 2);
        const std::uint32_t strings = big_endian(table, 4, 2);
        for (std::uint32_t n = 0; n < count && 6 + n * 12 + 12 <= table.size(); ++n) {
            const std::size_t at = 6 + n * 12;
            if (big_endian(table, at, 2) != 3 || big_endian(table, at + 4, 2) != 0x409 || big_endian(table, at + 6, 2) != 1)
                continue;
            const std::uint32_t length = big_endian(table, at + 8, 2);
            const std::uint32_t start = strings + big_endian(table, at + 10, 2);
            if (start + length > table.size()) return {};
            std::string family;
            for (std::uint32_t k = 0; k + 1 < length; k += 2) family += static_cast<char>(big_endian(table, start + k, 2) & 0x7F);
            return family;
        }
    }
    return {};
}

}  // namespace

std::vector<std::string> sfnt_families(std::string_view file) {
    std::vector<std::string> families;
    const std::string_view head = read_bytes(file, 0, 12);
    if (head.size() == 12 && head.compare(0, 4, "ttcf") == 0) {
        const std::uint32_t faces = std::min(big_endian(head, 8, 4), most_faces);
        const std::string_view offsets = read_bytes(file, 12, faces * 4);
        for (std::uint32_t f = 0; f < faces && offsets.size() == faces * 4; ++f)
            families.push_back(sfnt_family(file, big_endian(offsets, f * 4, 4)));
    } else if (head.size() == 12) {
        families.push_back(sfnt_family(file, 0));
    }
    if (std::any_of(families.begin(), families.end(), [](const std::string& f) { return f.empty(); })) families.clear();
    return families;
}

std::uint32_t sfnt_face_count(std::string_view file) {
    const std::string_view head = read_bytes(file, 0, 12);
    if (head.size() < 12) return 0;
    if (head.compare(0, 4, "ttcf") == 0) {
        const std::uint32_t faces = big_endian(head, 8, 4);
        return faces <= most_faces ? faces : 0;
    }
    const std::uint32_t version = big_endian(head, 0, 4);
    const bool single = version == 0x00010000 || version == 0x4F54544F || version == 0x74727565;  // OTTO, true
    return single ? 1 : 0;
}

}  // namespace moonleaf
