#include "driver/unprintable_notes.h"

#include "base/latin1_text.h"
#include "notes/note_rules.h"

#include <algorithm>

namespace moonleaf {
namespace {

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

void warn_unprintable_notes(std::span<const NoteRule> rules, std::span<const std::string> files, DocumentKind kind,
                            bool with_font, int first, int last, Diagnostics& diagnostics) {
    // Only the printers are limited to Latin-1, and not with a font; the text
    // documents and iCalendar carry the notes in their own characters.
    if (!is_page_kind(kind) || with_font) return;
    for (const NoteRule& rule : rules) {
        if (may_name_a_day(rule, first, last) && latin1_from_utf8(rule.text).replaced)
            diagnostics.warn_at(file_of_rule(rule, files), rule.line_number, "note characters beyond Latin-1 print as ?");
    }
}

}  // namespace moonleaf
