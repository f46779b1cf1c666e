#include "text/month_heading.h"

#include <array>
#include <cstddef>

#include "calendar/month_names.h"

namespace moonleaf {

namespace {

// Two blank lines, then the month name right-aligned in the width and the year.
void write_name_and_year(OutputWriter& out, std::int16_t year, std::int16_t month, std::size_t width) {
    out.literal("\n\n").field(month_names[static_cast<std::size_t>(month)], FieldWidth{width}, Align::right);
    out.character(' ').number(year);
}

}  // namespace

void write_month_title(OutputWriter& out, std::int16_t year, std::int16_t month, std::size_t indent) {
    write_name_and_year(out, year, month, 35 + indent);
    out.literal("\n\n");
}

void write_ba_zi_title_start(OutputWriter& out, std::int16_t year, std::int16_t month, std::size_t indent) {
    write_name_and_year(out, year, month, 25 + indent);
    out.literal("  ");
}

void write_week_label(OutputWriter& out, int week) {
    if (week == 0) {
        out.literal("    ");
    } else {
        out.number(week, FieldWidth{2}).literal("  ");
    }
}

void write_weekday_line(OutputWriter& out, WeekStart week_start) {
    static constexpr std::array<const char*, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                         "Thursday", "Friday", "Saturday"};
    for (int column = 0; column < 7; ++column) {
        const char* name = names[static_cast<std::size_t>(weekday_of_column(week_start, column))];
        // Each name fills its cell's ten columns; the line ends after the last.
        if (column < 6) {
            out.field(name, FieldWidth{10}, Align::left);
        } else {
            out.literal(name);
        }
    }
    out.literal("\n\n");
}

}  // namespace moonleaf
