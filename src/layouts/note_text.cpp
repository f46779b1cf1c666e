#include "layouts/note_text.h"

#include <algorithm>

#include "base/run_settings.h"

namespace moonleaf {

DayNotes day_notes;

const char* note_of_date(int month, int day) { return day_notes.text_of(month, day); }
bool is_holiday_date(int month, int day) { return day_notes.holiday_of(month, day); }

bool notes_beyond_ascii() {
    return std::ranges::any_of(day_notes.note_text, [](const auto& note) {
        return note && std::ranges::any_of(*note, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    });
}

namespace {

// Backslash and both parentheses would end or garble a PostScript string.
constexpr bool needs_escape(char c) { return c == '\\' || c == '(' || c == ')'; }

// Control bytes reach the printer as blanks: ^D would end the job, ESC start
// a printer command.
constexpr bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0); }

std::string escape_for_postscript(const char* text) {
    std::string escaped;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        if (needs_escape(c)) escaped.push_back('\\');
        escaped.push_back(is_control(static_cast<unsigned char>(c)) ? ' ' : c);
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
