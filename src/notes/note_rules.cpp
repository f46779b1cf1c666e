#include "notes/note_rules.h"

#include <algorithm>

namespace moonleaf {
namespace {

const char* file_of(const NoteRule& rule, std::span<const std::string> files) {
    const auto index = static_cast<std::size_t>(rule.source);
    return index < files.size() ? files[index].c_str() : "";
}

// Whether the rule may name a day of the years first to last: a one-year
// date only in its year, a statutory day only in the years of its law that
// its file's arrangement leaves out.
bool may_name_a_day(const NoteRule& rule, int first, int last) {
    if (rule.kind == NoteDateKind::one_year) return rule.year >= first && rule.year <= last;
    if (!rule.statutory) return true;
    for (int year = std::max(first, rule.in_force.first); year <= std::min(last, rule.in_force.last); ++year)
        if (!rule.arranged.holds(year)) return true;
    return false;
}

}  // namespace

void warn_unprintable_notes(std::span<const NoteRule> rules, std::span<const std::string> files, OutputMode mode,
                            bool with_font, int first, int last, Diagnostics& diagnostics) {
    // Only the printers are limited to Latin-1, and not with a font; the text
    // modes and iCalendar carry the notes in their own characters.
    if (!is_page_mode(mode) || with_font) return;
    for (const NoteRule& rule : rules) {
        if (rule.beyond_latin1 && may_name_a_day(rule, first, last))
            diagnostics.warn_at(file_of(rule, files), rule.line_number, "note characters beyond Latin-1 print as ?");
    }
}

std::unique_ptr<const DayNotes> settle_day_notes(std::span<const NoteRule> rules, std::span<const std::string> files,
                                                 std::int16_t year, Diagnostics& diagnostics) {
    YearNotes resolved = resolve_day_notes(rules, year);
    for (const std::size_t index : resolved.rules_without_day) {
        const NoteRule& rule = rules[index];
        diagnostics.warn_at(file_of(rule, files), rule.line_number, "no such day in %d", year);
    }
    return std::make_unique<const DayNotes>(std::move(resolved.notes));
}

}  // namespace moonleaf
