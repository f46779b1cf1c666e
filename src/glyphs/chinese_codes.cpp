#include "glyphs/chinese_codes.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "glyphs/chinese_codes_table.h"

namespace moonleaf {
namespace {

using chinese_codes_table::CodeRun;

// The run that would hold the character, by a binary search of their first
// code points, then its code there; 0 is a gap in the run.
std::optional<GlyphCode> code_in(std::span<const CodeRun> runs, std::span<const std::uint16_t> codes,
                                 char32_t character) {
    if (character < 0x80 || character > 0xFFFF) return std::nullopt;
    const auto after = std::upper_bound(runs.begin(), runs.end(), character,
                                        [](char32_t c, const CodeRun& run) { return c < run.first; });
    if (after == runs.begin()) return std::nullopt;
    const CodeRun& run = *(after - 1);
    const char32_t offset = character - run.first;
    if (offset >= run.count) return std::nullopt;
    const std::uint16_t code = codes[run.at + offset];
    if (code == 0) return std::nullopt;
    return GlyphCode{static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)};
}

}  // namespace

std::optional<GlyphCode> gb2312_code(char32_t character) {
    return code_in(chinese_codes_table::gb2312_runs, chinese_codes_table::gb2312_codes, character);
}

std::optional<GlyphCode> big5_code(char32_t character) {
    return code_in(chinese_codes_table::big5_runs, chinese_codes_table::big5_codes, character);
}

}  // namespace moonleaf
