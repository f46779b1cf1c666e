#include "driver/note_rules.h"

#include <cstdio>

#include "base/platform.h"
#include "layouts/note_text.h"

namespace moonleaf {

std::vector<NoteRule> note_rules;

void settle_day_notes(std::int16_t year) {
    YearNotes resolved = resolve_day_notes(note_rules, year);
    for (const long line : resolved.days_out_of_range)
        std::fprintf(platform().error_stream(), "line %ld: day out of range\n", line);
    day_notes = std::move(resolved.notes);
}

}  // namespace moonleaf
