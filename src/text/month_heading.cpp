#include "text/month_heading.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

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

void write_week_label(OutputWriter& out, int week) { out.placed(put_week_label(out.room_for(week_label_columns), week)); }

char* put_week_label(char* to, int week) {
    std::memcpy(to, "    ", week_label_columns);
    if (week != 0) {
        const auto& digits = output_writer_detail::digit_pairs[static_cast<std::size_t>(week)];
        if (week >= 10) to[0] = digits[0];
        to[1] = digits[1];
    }
    return to + week_label_columns;
}

namespace {

// The weekday line of each week start, made once: the names from the week's
// first day, each filling its cell's ten columns, the line ending after the
// last; then a blank line.
struct WeekdayLine {
    std::array<char, 7 * 10 + 2> bytes{};
    std::size_t size = 0;
};

constexpr WeekdayLine weekday_line_of(WeekStart week_start) {
    constexpr std::array<std::string_view, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
    WeekdayLine line;
    for (int column = 0; column < 7; ++column) {
        const std::string_view name = names[static_cast<std::size_t>(weekday_of_column(week_start, column))];
        for (char c : name) line.bytes[line.size++] = c;
        if (column < 6)
            for (std::size_t pad = name.size(); pad < 10; ++pad) line.bytes[line.size++] = ' ';
    }
    line.bytes[line.size++] = '\n';
    line.bytes[line.size++] = '\n';
    return line;
}

constexpr std::array<WeekdayLine, 2> weekday_lines = {weekday_line_of(WeekStart::sunday),
                                                      weekday_line_of(WeekStart::monday)};

}  // namespace

void write_weekday_line(OutputWriter& out, WeekStart week_start) {
    const WeekdayLine& line = weekday_lines[week_start == WeekStart::monday ? 1 : 0];
    out.literal(std::string_view(line.bytes.data(), line.size));
}

}  // namespace moonleaf
