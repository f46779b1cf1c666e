// The names of the Moon's four phases, by MoonPhase: in English, and as the
// almanacs write them, 朔 the new moon, 上弦 the first quarter, 望 the full
// moon, 下弦 the last quarter.
#pragma once

#include <array>

namespace moonleaf::sky {

inline constexpr std::array<const char*, 4> phase_english_names = {"New moon", "First quarter", "Full moon",
                                                                   "Last quarter"};
inline constexpr std::array<const char*, 4> phase_chinese_names = {"朔", "上弦", "望", "下弦"};

}  // namespace moonleaf::sky
