#include "text/note_list.h"

#include <chrono>
#include <string>

#include "calendar/gregorian.h"
#include "text/day_entry.h"

namespace moonleaf {

void write_month_notes(OutputWriter& out, OutputMode mode, std::int16_t year, std::int16_t month,
                       const DayNotes& notes, NoteEncoder& encoder) {
    bool first = true;
    const int length = month_length(year, month);
    for (int day = 1; day <= length; ++day) {
        for (const DayNote& note : notes.lines_of(month, day)) {
            if (first) out.character('\n');
            first = false;
            const std::chrono::sys_days date{date_of(year, month, day)};
            out.number(day, FieldWidth{2}).character(' ');
            write_weekday_and_lunar_date(out, mode, date);
            write_note(out, mode, encoder, note);
            out.character('\n');
        }
    }
}

}  // namespace moonleaf
