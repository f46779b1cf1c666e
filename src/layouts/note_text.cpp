#include "layouts/note_text.h"

#include "base/run_settings.h"
#include "calendar/day_notes.h"

namespace moonleaf {

namespace {

// Backslash and both parentheses would end or garble a PostScript string.
constexpr bool needs_escape(char c) { return c == '\\' || c == '(' || c == ')'; }

std::string escape_for_postscript(const char* text) {
    std::string escaped;
    for (; *text != '\0'; ++text) {
        if (needs_escape(*text)) escaped.push_back('\\');
        escaped.push_back(*text);
    }
    return escaped;
}

}  // namespace

std::string day_note_text(int month, int day) {
    const char* stored = note_of_date(month, day);
    if (stored == nullptr) return {};
    if (settings.output_mode != OutputMode::postscript) return stored;
    return escape_for_postscript(stored);
}

}  // namespace moonleaf
