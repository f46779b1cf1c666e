#include "driver/unprintable_notes.h"

#include "base/latin1_text.h"
#include "notes/note_rules.h"

namespace moonleaf {

void warn_unprintable_notes(std::span<const NoteRule> rules, std::span<const std::string> files, DocumentKind kind,
                            bool with_font, int first, int last, Diagnostics& diagnostics) {
    // Only the printers are limited to Latin-1, and not with a font; the text
    // documents and iCalendar carry the notes in their own characters.
    if (!is_page_kind(kind) || with_font) return;
    for (const NoteRule& rule : rules) {
        const bool printed = rule.kind != NoteDateKind::one_year || (rule.year >= first && rule.year <= last);
        if (printed && latin1_from_utf8(rule.text).replaced)
            diagnostics.warn_at(file_of_rule(rule, files), rule.line_number, "note characters beyond Latin-1 print as ?");
    }
}

}  // namespace moonleaf
