#include "driver/note_rules.h"

namespace moonleaf {

std::unique_ptr<const DayNotes> settle_day_notes(std::span<const NoteRule> rules, std::int16_t year, OutputMode mode,
                                                 Diagnostics& diagnostics) {
    // Only the printers are limited to Latin-1; the text modes print no notes
    // and iCalendar carries them whole.
    if (is_page_mode(mode)) {
        for (const NoteRule& rule : rules) {
            if (rule.beyond_latin1)
                diagnostics.warn("Warn: line %ld: note characters beyond Latin-1 print as ?\n", rule.line_number);
        }
    }
    YearNotes resolved = resolve_day_notes(rules, year);
    for (const long line : resolved.days_out_of_range) diagnostics.warn("line %ld: day out of range\n", line);
    return std::make_unique<const DayNotes>(std::move(resolved.notes));
}

}  // namespace moonleaf
