#include "text/note_list.h"

#include <chrono>
#include <string>

#include "calendar/gregorian.h"
#include "calendar/lunar_date.h"
#include "text/day_entry.h"

namespace moonleaf {

void write_month_notes(OutputWriter& out, OutputMode mode, std::int16_t year, std::int16_t month,
                       const DayNotes& notes) {
    bool first = true;
    const int length = month_length(year, month);
    for (int day = 1; day <= length; ++day) {
        for_each_note_line(notes, month, day, [&](const std::string& text, bool holiday) {
            if (first) out.character('\n');
            first = false;
            const std::chrono::sys_days date{date_of(year, month, day)};
            out.number(day, FieldWidth{2}).character(' ');
            out.literal(weekday_abbreviation(std::chrono::weekday{date}.c_encoding())).literal("  ");
            write_lunar_date(out, mode, lunar_date_of(date));
            out.literal("  ");
            write_note(out, mode, text, holiday);
            out.character('\n');
        });
    }
}

}  // namespace moonleaf
