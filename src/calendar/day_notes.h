// Notes for calendar days, read from the resource files: a short text and a
// holiday flag per day of the year, for fixed dates or weekday rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace moonleaf {

inline constexpr std::size_t note_text_limit = 32;

struct DayNotes {
    std::array<std::optional<std::string>, 366> note_text;  // by note slot
    std::array<std::uint8_t, 366> holiday{};
};

extern DayNotes day_notes;

void clear_day_notes();

// The stored note of a date (nullptr when it has none) and its holiday flag.
// A date without a note slot, such as the day 0 of an empty cell, has neither.
const char* note_of_date(int month, int day);
bool is_holiday_date(int month, int day);

// Takes a note line from its first digit; line_number is the line's number in
// its resource file, for the messages.
void add_day_note(const char* line, long line_number);

// Day of the month of the n-th w-day (0 = Sunday) of the month in the year of
// the run settings, counted from its start ('+') or its end ('-'); a value
// outside the month when there is none.
int nth_weekday(int month, int n, int w, char direction);

}  // namespace moonleaf
