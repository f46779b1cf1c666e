#include "text/note_list.h"

#include <chrono>
#include <string>

#include "calendar/gregorian.h"
#include "calendar/day_computation.h"
#include "calendar/solar_terms.h"
#include "text/day_entry.h"
#include "text/sky_entry.h"

namespace moonleaf {

void write_month_notes(OutputWriter& out, OutputMode mode, std::int16_t year, std::int16_t month,
                       const DayNotes& notes, NoteEncoder& encoder, const sky::SkyDays* sky) {
    bool first = true;
    const int length = month_length(year, month);
    for (int day = 1; day <= length; ++day) {
        const std::chrono::sys_days date{date_of(year, month, day)};
        const auto start_line = [&] {
            if (first) out.character('\n');
            first = false;
            out.number(day, FieldWidth{2}).character(' ');
            write_weekday_and_lunar_date(out, mode, date);
        };
        if (sky != nullptr) {
            const int term = term_of_day(day_info_of(Date{date}));
            write_sky_lines(out, mode, encoder, sky->of(Date{date}, term), Date{date}, term, start_line);
        }
        for (const DayNote& note : notes.lines_of(month, day)) {
            start_line();
            write_note(out, mode, encoder, note);
            out.character('\n');
        }
    }
}

}  // namespace moonleaf
