#include "driver/note_rules.h"

#include <cstdio>

#include "base/platform.h"
#include "base/run_settings.h"

namespace moonleaf {

std::vector<NoteRule> note_rules;

namespace {
DayNotes settled_notes;
}  // namespace

const DayNotes& settled_day_notes() { return settled_notes; }

void forget_day_notes() {
    note_rules.clear();
    settled_notes = DayNotes{};
}

void settle_day_notes(std::int16_t year) {
    // Only the printers are limited to Latin-1; the text modes print no notes
    // and iCalendar carries them whole.
    if (is_page_mode(settings.output_mode)) {
        for (const NoteRule& rule : note_rules) {
            if (rule.beyond_latin1)
                std::fprintf(platform().error_stream(), "Warn: line %ld: note characters beyond Latin-1 print as ?\n",
                             rule.line_number);
        }
    }
    YearNotes resolved = resolve_day_notes(note_rules, year);
    for (const long line : resolved.days_out_of_range)
        std::fprintf(platform().error_stream(), "line %ld: day out of range\n", line);
    settled_notes = std::move(resolved.notes);
}

}  // namespace moonleaf
