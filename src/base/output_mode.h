// What a run prints: the kind of output, and which desk pages.
#pragma once

#include <cstdint>
#include <optional>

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
    pdf = 9,
};

constexpr bool is_page_mode(OutputMode mode) {
    return mode == OutputMode::postscript || mode == OutputMode::pcl || mode == OutputMode::pdf;
}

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

}  // namespace moonleaf
