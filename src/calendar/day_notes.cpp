#include "calendar/day_notes.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/platform.h"
#include "base/run_settings.h"
#include "calendar/gregorian.h"

namespace moonleaf {

DayNotes day_notes;

void clear_day_notes() { day_notes = DayNotes{}; }

namespace {

// The slot of a date as an index into the tables, or -1 when it has none.
std::ptrdiff_t slot_index(int month, int day) {
    const int slot = note_slot(month, day);
    return slot >= 0 && static_cast<std::size_t>(slot) < day_notes.holiday.size() ? slot : -1;
}

}  // namespace

const char* note_of_date(int month, int day) {
    const std::ptrdiff_t slot = slot_index(month, day);
    if (slot < 0) return nullptr;
    const auto& note = day_notes.note_text[static_cast<std::size_t>(slot)];
    return note.has_value() ? note->c_str() : nullptr;
}

bool is_holiday_date(int month, int day) {
    const std::ptrdiff_t slot = slot_index(month, day);
    return slot >= 0 && day_notes.holiday[static_cast<std::size_t>(slot)] != 0;
}

int nth_weekday(int month, int n, int w, char direction) {
    if (w < 0 || w > 6) return 0;
    const MonthShape shape = month_shape(settings.year, static_cast<std::int16_t>(month));
    const int fw = shape.first_weekday;
    if (w == 0 && fw != 0) w = 7;  // Sunday counts as the seventh day of the week
    if (direction == '+') {
        int d = 7 * n + w + 1 - fw;
        if (w >= fw) d -= 7;
        return d;
    }
    // September keeps 30 days even in 1752: the rules count whole months.
    const int e = month_length(month, shape.february_days);
    const int f = (e + fw - 1) % 7;  // weekday of the last day
    int d = e + w - 7 * n - f;
    if (f >= w) d += 7;
    return d;
}

namespace {

// The digits of a note line are taken by their character codes, without
// checking that they are digits.
int two_digits(char tens, char units) { return 10 * (tens - '0') + (units - '0'); }

void report(const char* what, long line_number) {
    std::fprintf(platform().error_stream(), "line %ld: %s out of range\n", line_number, what);
}

}  // namespace

void add_day_note(const char* line, long line_number) {
    // The date takes the first five characters; a line that ends before them is refused.
    std::size_t length = 0;
    while (length < 5 && line[length] != '\0' && line[length] != '\n') ++length;
    if (length < 2) {
        report("month", line_number);
        return;
    }
    const int month = two_digits(line[0], line[1]);
    if (month < 1 || month > 12) {
        report("month", line_number);
        return;
    }
    if (length < 5) {
        report("day", line_number);
        return;
    }
    const char separator = line[2];
    const int day = separator == '+' || separator == '-'
                        ? nth_weekday(month, line[3] - '0', line[4] - '0', separator)
                        : two_digits(line[3], line[4]);
    const bool valid = (month == 2 && day == 29) || (day >= 1 && day <= month_lengths[static_cast<std::size_t>(month)]);
    if (!valid) {
        report("day", line_number);
        return;
    }
    const char* text = line + 5;
    std::uint8_t holiday = 0;
    if (*text == '*') {
        holiday = 1;
        ++text;
    }
    while (*text == ' ' || *text == '\t') ++text;
    std::string note(text, std::min(std::strlen(text), note_text_limit));
    if (const std::size_t feed = note.find('\n'); feed != std::string::npos) note.erase(feed);

    const int slot = note_slot(month, day);
    day_notes.holiday[static_cast<std::size_t>(slot)] = holiday;
    if (!note.empty()) day_notes.note_text[static_cast<std::size_t>(slot)] = std::move(note);
}

}  // namespace moonleaf
