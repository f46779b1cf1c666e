// The 6 x 7 grid of day cells from which the text calendars print.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calendar/day_info.h"
#include "calendar/gregorian.h"
#include "calendar/lunar_marks.h"
#include "model/day.h"
#include "model/day_span.h"
#include "model/month_pillars.h"

namespace moonleaf {

struct DayCell {
    int day = 0;      // 0 for an empty cell
    LunarMark mark;  // what the cell shows beside its day number
    char note_mark = '\0';  // "*" a holiday, "+" a day with notes, in the blank after the day number
};

using MonthGrid = std::array<std::array<DayCell, 7>, 6>;

// A text month: its grid, the first and last days of the month (the lunar
// years of the two head a Chinese title), the year and month pillars that
// head a Ba Zi calendar, and the day whose cell is marked as today.
struct TextMonth {
    MonthGrid grid{};
    DayInfo first_day;
    DayInfo last_day;
    // With Ba Zi: the first day's pillars, then each change with its day.
    std::vector<PillarsFrom> pillars;
    int today = 0;  // 0 when the month has no marked day
    // The ISO 8601 week of each row (by its Monday), 0 for a row that shows
    // no day of the month (and for every row when they were not asked for).
    std::array<int, 6> weeks{};
    int rows = 0;  // the rows that show a day of the month: 4 to 6
};

inline constexpr std::array<const char*, 25> term_codes = {
    "",   "LC", "YS", "JZ", "CF", "QM", "GY", "LX", "XM", "MZ", "XZ", "XS", "DS",
    "LQ", "CS", "BL", "QF", "HL", "SJ", "LD", "XX", "DX", "DZ", "XH", "DH"};

// The cell of a day: one mark, Ba Zi marks when ba_zi is set, and the mark
// of its notes.
DayCell day_cell(const Day& day, bool ba_zi);

// Whether a grid's rows get their ISO week numbers: only a calendar that
// shows them asks for them.
enum class WeekNumbers { none, iso };

// The grid of a month from its days, its weeks starting on week_start; its
// weeks are found when week_numbers asks for them, else left 0.
TextMonth text_month_of(const DaySpan& month, bool ba_zi, WeekStart week_start = WeekStart::sunday,
                        WeekNumbers week_numbers = WeekNumbers::iso);

}  // namespace moonleaf
