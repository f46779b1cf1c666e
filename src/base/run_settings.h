// The one record of a run's settings, filled during start-up and read-only
// afterwards.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "base/date.h"

namespace moonleaf {

enum class OutputMode : std::int16_t {
    ascii = 0,
    gb = 1,
    hz = 2,
    big5 = 3,
    postscript = 4,
    pcl = 5,
    icalendar = 6,  // events for calendar clients, not a printed calendar
    utf8_simplified = 7,   // Chinese text in UTF-8, the characters of GB
    utf8_traditional = 8,  // Chinese text in UTF-8, the characters of BIG-5
};

// The kinds of desk calendar; -d 0 is stored as week.
enum class DeskMode : std::int16_t {
    none = 0,
    odd_pages = 1,   // Thursday to Sunday pages only
    even_pages = 2,  // Monday to Wednesday pages only
    all_pages = 3,
    week = 4,        // one landscape page per week
};

// The desk mode that the number of -d names, none for a number no mode has.
constexpr std::optional<DeskMode> desk_mode_of_option(int number) {
    if (number < 0 || number > 4) return std::nullopt;
    return number == 0 ? DeskMode::week : static_cast<DeskMode>(number);
}

inline constexpr std::int16_t year_page_month = 13;

struct RunSettings {
    std::int16_t paper_length = 3507;
    std::int16_t paper_width = 2475;
    std::int16_t year_page_x = 250;
    std::int16_t year_page_y = 175;
    std::int16_t year_page_step = 792;
    std::int16_t month_page_x = 300;
    std::int16_t month_page_y = 100;
    std::int16_t week1_x = 300;
    std::int16_t week1_y = 150;
    std::int16_t week1_d = 1500;
    std::int16_t week2_x = 75;
    std::int16_t week2_y = 150;
    std::int16_t week2_d = 225;
    std::int16_t year = 0;
    std::int16_t month = 0;
    OutputMode output_mode = OutputMode::ascii;
    std::int16_t date_size = 25;
    std::int16_t date_dx = 12;
    std::int16_t date_dy = 249;
    std::int16_t glyph_size = 24;
    std::int16_t chinese_dx = 149;
    std::int16_t chinese_dy = 276;
    DeskMode desk = DeskMode::none;
    std::optional<std::string> output_path;
    std::int16_t bazi = 0;
    int output_file = -1;  // the descriptor of the file -o names, opened at start-up
    // Today, when the text calendars go to a terminal that shows its cell in
    // reverse video; none for files, pipes and plain terminals.
    std::optional<Date> today_mark;
};

extern RunSettings settings;

// Back to the built-in defaults, with standard output as the output stream.
void reset_run_settings();

constexpr bool is_page_mode(OutputMode mode) {
    return mode == OutputMode::postscript || mode == OutputMode::pcl;
}

// Month pages, the year page and week pages are landscape; the two-pages-per-week
// desk form is portrait.
inline bool pages_are_landscape(const RunSettings& s) {
    return s.month == year_page_month || s.desk == DeskMode::none || s.desk == DeskMode::week;
}

// Glyphs are squares of this many dots: the year page keeps to 24 whatever
// the resource files set.
inline int page_glyph_size(const RunSettings& s) { return s.month == year_page_month ? 24 : s.glyph_size; }

}  // namespace moonleaf
