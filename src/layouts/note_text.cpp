#include "layouts/note_text.h"

#include <algorithm>


namespace moonleaf {

DayNotes day_notes;

const char* note_of_date(int month, int day) { return day_notes.text_of(month, day); }
bool is_holiday_date(int month, int day) { return day_notes.holiday_of(month, day); }

bool notes_beyond_ascii() {
    return std::ranges::any_of(day_notes.note_text, [](const auto& note) {
        return note && std::ranges::any_of(*note, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    });
}

std::string day_note_text(int month, int day) {
    const char* stored = note_of_date(month, day);
    return stored == nullptr ? std::string() : std::string(stored);
}

}  // namespace moonleaf
