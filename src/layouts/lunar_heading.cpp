/*
 * Composes the lunar headings as UTF-32 text and draws nothing itself. One heading steps through
 * lunar year numbers, the other through the days of a month; both take their characters from the
 * phrase tables in the script asked for.
 */
#include "layouts/lunar_heading.h"

#include "calendar/lunar_date.h"
#include "calendar/year_cycle.h"
#include "glyphs/phrases.h"
#include "glyphs/year_name.h"

namespace moonleaf {
namespace {

constexpr std::u32string_view separator = U" · ";

// The month indexes the name table unchecked, so the date must hold a valid lunar month.
std::u32string lunar_month_text(const LunarDate& date, ChineseScript script) {
    return (date.leap ? glyph_characters(leap_mark, script) : U"") +
           glyph_characters(lunar_month_names[static_cast<std::size_t>(date.month)], script);
}

std::u32string number(int n) {
    std::u32string digits;
    for (const char c : std::to_string(n)) digits.push_back(static_cast<char32_t>(c));
    return digits;
}

std::u32string year_name(int lunar_year, ChineseScript script) {
    const CyclePlace place = lunar_year_cycle(lunar_year);
    return lunar_year_name(place.stem, place.branch, script);
}

}  // namespace

std::u32string lunar_years_heading(const Day& first, const Day& last, ChineseScript script) {
    const int first_year = first.lunar().year;
    const int last_year = last.lunar().year;
    std::u32string heading = year_name(first_year, script);
    // A span within one lunar year gives a single name, with no separator.
    for (int y = first_year + 1; y <= last_year; ++y) heading.append(separator).append(year_name(y, script));
    return heading;
}

std::u32string lunar_months_heading(const DaySpan& month, ChineseScript script) {
    std::u32string heading = lunar_month_text(month.front().lunar(), script);
    // Starts at day 2 because day 1's lunar month already opens the heading, even when that month
    // begins on day 1 itself.
    for (int d = 2; d <= static_cast<int>(month.size()); ++d) {
        const LunarDate& lunar = month.day(d).lunar();
        if (lunar.day != 1) continue;
        heading.append(separator).append(lunar_month_text(lunar, script)).append(glyph_characters(lunar_day_names[1], script));
        heading.append(U" ").append(number(d)).push_back(U'日');
    }
    return heading;
}

}  // namespace moonleaf
