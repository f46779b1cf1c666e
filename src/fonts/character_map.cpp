#include "fonts/character_map.h"

#include <cstring>

#include "fonts/font_bytes.h"

namespace moonleaf {
namespace {

// Groups of format 12: each a first and last character and the first
// character's glyph, sorted, none overlapping the one before.
bool sound_format_12(std::string_view table) {
    const std::optional<std::uint32_t> length = read_u32(table, 4);
    const std::optional<std::uint32_t> groups = read_u32(table, 12);
    if (!length || !groups || *length > table.size() || *length < 16 || (*length - 16) / 12 < *groups) return false;
    // Every group is checked, a few instructions each: a large CJK face has
    // some 15,000 of them.
    const char* p = table.data() + 16;
    std::uint32_t last = 0;
    for (std::uint32_t n = 0; n < *groups; ++n, p += 12) {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        std::memcpy(&start, p, 4);
        std::memcpy(&end, p + 4, 4);
        start = __builtin_bswap32(start);
        end = __builtin_bswap32(end);
        if (start > end || (n > 0 && start <= last)) return false;
        last = end;
    }
    return true;
}

// Segments of format 4, taken as sound only when sorted and apart: each
// segment's glyph array, where it has one, within the table.
bool sound_format_4(std::string_view table) {
    if (table.size() < 16) return false;
    const std::uint32_t segments = *read_u16(table, 6) / 2;
    if (table.size() < 16 + std::size_t{segments} * 8) return false;
    const std::size_t ends = 14, starts = 16 + std::size_t{segments} * 2, offsets = starts + std::size_t{segments} * 4;
    const std::size_t glyph_ids = offsets + std::size_t{segments} * 2;
    std::uint32_t last_end = 0;
    for (std::uint32_t n = 0; n < segments; ++n) {
        const std::uint32_t start = *read_u16(table, starts + n * 2);
        const std::uint32_t end = *read_u16(table, ends + n * 2);
        const std::uint32_t offset = *read_u16(table, offsets + n * 2);
        if (start > end || (n > 0 && start <= last_end)) return false;
        const bool last_blank = n == segments - 1 && start == 0xFFFF && end == 0xFFFF;
        if (offset == 0xFFFF) {
            if (!last_blank) return false;
        } else if (offset != 0 && !last_blank) {
            const std::size_t first = offsets + n * 2 + offset;
            if (first < glyph_ids || first + (std::size_t{end} - start + 1) * 2 > table.size()) return false;
        }
        last_end = end;
    }
    return true;
}

}  // namespace

std::optional<CharacterMap> CharacterMap::of_subtable(std::string_view cmap, std::uint32_t offset, std::uint32_t glyphs) {
    if (offset == 0 || cmap.size() < 2 || offset > cmap.size() - 2) return std::nullopt;
    CharacterMap map;
    map.subtable_ = cmap.substr(offset);
    map.format_ = *read_u16(map.subtable_, 0);
    map.glyphs_ = glyphs;
    if (map.format_ == 12 && sound_format_12(map.subtable_)) return map;
    if (map.format_ == 4 && sound_format_4(map.subtable_)) return map;
    return std::nullopt;
}

std::optional<CharacterMap> CharacterMap::of(std::string_view cmap, std::uint32_t glyphs) {
    const std::optional<std::uint16_t> count = read_u16(cmap, 2);
    if (!count) return std::nullopt;
    // The records a reader takes for Unicode: first the full ones, then
    // those of the Basic Multilingual Plane; the last of a kind wins, and
    // the one chosen must be read here, or the map is left to that reader.
    for (const bool full : {true, false}) {
        for (std::uint32_t r = *count; r-- > 0;) {
            const std::optional<std::uint16_t> platform = read_u16(cmap, 4 + std::size_t{r} * 8);
            const std::optional<std::uint16_t> encoding = read_u16(cmap, 6 + std::size_t{r} * 8);
            const std::optional<std::uint32_t> offset = read_u32(cmap, 8 + std::size_t{r} * 8);
            if (!platform || !encoding || !offset) continue;  // records past the table's end are no records
            const bool is_full = (*platform == 3 && *encoding == 10) || (*platform == 0 && *encoding == 4);
            const bool is_unicode = is_full || *platform == 0 || *platform == 2 || (*platform == 3 && *encoding == 1);
            if (full ? !is_full : !is_unicode) continue;
            if (*offset == 0 || cmap.size() < 2 || *offset > cmap.size() - 2) continue;  // a record that points nowhere is skipped
            return of_subtable(cmap, *offset, glyphs);
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> CharacterMap::glyph(char32_t character) const {
    std::uint32_t glyph = 0;
    if (format_ == 12) {
        std::uint32_t low = 0;
        std::uint32_t high = *read_u32(subtable_, 12);
        while (low < high) {
            const std::uint32_t mid = (low + high) / 2;
            const std::size_t at = 16 + std::size_t{mid} * 12;
            const std::uint32_t start = *read_u32(subtable_, at);
            const std::uint32_t end = *read_u32(subtable_, at + 4);
            if (character < start) {
                high = mid;
            } else if (character > end) {
                low = mid + 1;
            } else {
                const std::uint32_t first = *read_u32(subtable_, at + 8);
                if (first <= 0xFFFFFFFFu - (character - start)) glyph = first + (character - start);
                break;
            }
        }
    } else {
        if (character >= 0x10000) return 0;
        if (character == 0xFFFF) return std::nullopt;  // the last segment, which fonts often get wrong
        const std::uint32_t segments = *read_u16(subtable_, 6) / 2;
        const std::size_t starts = 16 + std::size_t{segments} * 2, deltas = starts + std::size_t{segments} * 2;
        const std::size_t offsets = deltas + std::size_t{segments} * 2;
        std::uint32_t low = 0;
        std::uint32_t high = segments;
        while (low < high) {
            const std::uint32_t mid = (low + high) / 2;
            const std::uint32_t end = *read_u16(subtable_, 14 + std::size_t{mid} * 2);
            const std::uint32_t start = *read_u16(subtable_, starts + std::size_t{mid} * 2);
            if (character < start) {
                high = mid;
            } else if (character > end) {
                low = mid + 1;
            } else {
                const int delta = *read_s16(subtable_, deltas + std::size_t{mid} * 2);
                const std::uint32_t offset = *read_u16(subtable_, offsets + std::size_t{mid} * 2);
                if (offset != 0) {
                    glyph = *read_u16(subtable_, offsets + std::size_t{mid} * 2 + offset + (character - start) * 2);
                    if (glyph != 0) glyph = static_cast<std::uint32_t>(static_cast<int>(glyph) + delta) & 0xFFFF;
                } else {
                    glyph = static_cast<std::uint32_t>(static_cast<int>(character) + delta) & 0xFFFF;
                }
                break;
            }
        }
    }
    return glyph < glyphs_ ? glyph : 0;
}

}  // namespace moonleaf
