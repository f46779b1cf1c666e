#include "layouts/note_text.h"

#include <cstddef>

#include "base/run_settings.h"
#include "calendar/day_info.h"
#include "calendar/day_notes.h"
#include "layouts/scratch_text.h"

namespace moonleaf {
namespace {

// Backslash and both parentheses would end or garble a PostScript string.
constexpr bool needs_escape(char c) { return c == '\\' || c == '(' || c == ')'; }

const char* escape_for_postscript(const char* text) {
    std::size_t n = 0;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        // Room for an escaped character and the terminating zero; notes are
        // at most 32 characters, so this never cuts a stored note.
        if (n + 3 > scratch_text.size()) break;
        if (needs_escape(c)) scratch_text[n++] = '\\';
        scratch_text[n++] = c;
    }
    scratch_text[n] = '\0';
    return scratch_text.data();
}

}  // namespace

const char* day_note_text() {
    const char* stored = note_of_date(day_info.month, day_info.day);
    if (settings.output_mode != OutputMode::postscript) return stored;
    return escape_for_postscript(stored != nullptr ? stored : "");
}

}  // namespace moonleaf
