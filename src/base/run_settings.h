// The one record of a run's settings, filled during start-up and read-only
// afterwards (only the PostScript page counter keeps changing).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace moonleaf {

enum class OutputMode : std::int16_t { ascii = 0, gb = 1, hz = 2, big5 = 3, postscript = 4, pcl = 5 };

// The kinds of desk calendar; -d 0 is stored as desk_week.
namespace desk_mode {
inline constexpr std::int16_t none = 0;
inline constexpr std::int16_t odd_pages = 1;   // Thursday to Sunday pages only
inline constexpr std::int16_t even_pages = 2;  // Monday to Wednesday pages only
inline constexpr std::int16_t all_pages = 3;
inline constexpr std::int16_t week = 4;        // one landscape page per week
}  // namespace desk_mode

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
    std::int16_t weekend_marks = 1;
    std::int16_t desk = desk_mode::none;
    std::optional<std::string> output_path;
    std::int16_t glyph_shift_x = 0;
    std::int16_t glyph_shift_y = 0;
    std::int16_t page_count = 0;
    std::int16_t bazi = 0;
    std::FILE* output_stream = nullptr;  // standard output unless -o names a file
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
    return s.month == year_page_month || s.desk == desk_mode::none || s.desk == desk_mode::week;
}

}  // namespace moonleaf
