/*
 * Builds the year-and-month title as UTF-32 text and passes headings to the device's font drawing.
 */
#include "layouts/chinese_headings.h"

namespace moonleaf {

std::u32string chinese_month_title(int year, int month) {
    std::u32string title;
    // Decimal digits are ASCII, so each char widens to the same code point.
    for (const char c : std::to_string(year)) title.push_back(static_cast<char32_t>(c));
    title.push_back(U'年');
    for (const char c : std::to_string(month)) title.push_back(static_cast<char32_t>(c));
    title.push_back(U'月');
    return title;
}

void draw_chinese_heading(DrawingDevice& device, int x, int y, TextLook look, std::u32string_view text) {
    device.draw_font_text(x, y, points_to_dots(look.size), look.ink, text);
}

}  // namespace moonleaf
