#pragma once

#include <array>
#include <cstddef>

namespace moonleaf {

// The one buffer into which the page layouts format their numbers and titles
// and in which day_note_text returns the escaped note; each text is drawn
// before the next is formatted.
inline constexpr std::size_t scratch_text_size = 128;
extern std::array<char, scratch_text_size> scratch_text;

// Formats into scratch_text (cut to fit) and returns it.
const char* format_scratch(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace moonleaf
