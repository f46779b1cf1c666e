#include "notes/note_rules.h"

#include <algorithm>

namespace moonleaf {

const char* file_of_rule(const NoteRule& rule, std::span<const std::string> files) {
    const auto index = static_cast<std::size_t>(rule.source);
    return index < files.size() ? files[index].c_str() : "";
}

std::unique_ptr<const DayNotes> settle_day_notes(std::span<const NoteRule> rules, std::span<const std::string> files,
                                                 std::int16_t year, Diagnostics& diagnostics) {
    // Made where it stays: the table of a year's days is too large to move.
    // Default-initialised: its members say how they start.
    std::unique_ptr<DayNotes> notes(new DayNotes);
    std::vector<std::size_t> rules_without_day;
    resolve_day_notes_into(rules, year, *notes, rules_without_day);
    for (const std::size_t index : rules_without_day) {
        const NoteRule& rule = rules[index];
        diagnostics.warn_at(file_of_rule(rule, files), rule.line_number, "no such day in %d", year);
    }
    return notes;
}

}  // namespace moonleaf
