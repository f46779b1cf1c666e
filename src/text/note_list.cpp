/*
 * Lists what a month's days bring, one line each, in a single pass over the days. The sky, note
 * and almanac writers share one line start, so their lines line up.
 */
#include "text/note_list.h"

#include "text/almanac_lines.h"
#include "text/day_entry.h"
#include "text/sky_entry.h"

namespace moonleaf {

void write_month_notes(OutputWriter& out, const OutputForm& form, WeekdayWords words, const DaySpan& month,
                       NoteEncoder& encoder, bool almanac) {
    bool first = true;
    AlmanacEncoder almanac_words(encoder);
    for (const Day& day : month) {
        // The blank line waits for the first line that is really written, whichever writer asks
        // for it, so a month with nothing to list prints nothing. It captures by reference because
        // that flag must last across days.
        const auto start_line = [&] {
            if (first) out.character('\n');
            first = false;
            out.number(day_of(day.date()), FieldWidth{2}).character(' ');
            write_weekday_and_lunar_date(out, form, words, day);
        };
        write_sky_lines(out, form, encoder, day, start_line);
        if (day.has_listed_notes()) {
            for (const DayNote& note : day.listed_notes()) {
                start_line();
                write_note(out, form, encoder, note);
                out.character('\n');
            }
        }
        if (almanac) write_almanac_lines(out, form, almanac_words, day, listed_items, start_line);
    }
}

}  // namespace moonleaf
