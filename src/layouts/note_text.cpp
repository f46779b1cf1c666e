#include "layouts/note_text.h"

#include <algorithm>
#include <cstddef>

#include "base/run_settings.h"
#include "calendar/day_info.h"
#include "layouts/scratch_text.h"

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

const char* escape_for_postscript(const char* text) {
    std::size_t n = 0;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        // Room for an escaped character and the terminating zero; notes are
        // at most 32 characters, so this never cuts a stored note.
        if (n + 3 > scratch_text.size()) break;
        if (needs_escape(c)) scratch_text[n++] = '\\';
        scratch_text[n++] = is_control(static_cast<unsigned char>(c)) ? ' ' : c;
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
