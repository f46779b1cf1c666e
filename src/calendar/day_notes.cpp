#include "calendar/day_notes.h"

#include <algorithm>
#include <cstddef>

#include "calendar/gregorian.h"
#include "calendar/lunar_notes.h"

namespace moonleaf {
namespace {

// The slot of a date as an index into the tables, or -1 when it has none.
std::ptrdiff_t slot_index(int month, int day) {
    const int slot = note_slot(month, day);
    return slot >= 0 && slot < 366 ? slot : -1;
}

// The text of a date in one of the tables, or null.
const char* text_in(const std::array<std::optional<std::string>, 366>& texts, int month, int day) {
    const std::ptrdiff_t slot = slot_index(month, day);
    if (slot < 0) return nullptr;
    const auto& note = texts[static_cast<std::size_t>(slot)];
    return note.has_value() ? note->c_str() : nullptr;
}

}  // namespace

const char* DayNotes::text_of(int month, int day) const { return text_in(note_text, month, day); }
const char* DayNotes::utf8_text_of(int month, int day) const { return text_in(utf8_text, month, day); }

bool DayNotes::any_text_beyond_ascii() const {
    return std::ranges::any_of(note_text, [](const auto& note) {
        return note && std::ranges::any_of(*note, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    });
}

bool DayNotes::holiday_of(int month, int day) const {
    const std::ptrdiff_t slot = slot_index(month, day);
    return slot >= 0 && holiday[static_cast<std::size_t>(slot)] != 0;
}

int nth_weekday(int year, int month, int n, int w, bool from_end) {
    if (w < 0 || w > 6 || month < 1 || month > 12) return 0;
    const MonthShape shape = month_shape(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month));
    const int fw = shape.first_weekday;
    if (w == 0 && fw != 0) w = 7;  // Sunday counts as the seventh day of the week
    if (!from_end) {
        int d = 7 * n + w + 1 - fw;
        if (w >= fw) d -= 7;
        return d;
    }
    // September keeps 30 days even in 1752: the rules count whole months.
    const int e = month_length(month, shape.february_days);
    const int f = (e + fw - 1) % 7;  // weekday of the last day
    int d = e + w - 7 * n - f;
    if (f >= w) d += 7;
    return d;
}

YearNotes resolve_day_notes(std::span<const NoteRule> rules, int year) {
    YearNotes result;
    const int february_days = month_shape(static_cast<std::int16_t>(year), 2).february_days;
    std::vector<MonthDay> days;
    for (const NoteRule& rule : rules) {
        days.clear();
        switch (rule.kind) {
            case NoteDateKind::fixed:
                days.push_back({rule.month, rule.day});
                break;
            case NoteDateKind::nth_from_start:
            case NoteDateKind::nth_from_end: {
                const int day = nth_weekday(year, rule.month, rule.count, rule.weekday,
                                            rule.kind == NoteDateKind::nth_from_end);
                if (day < 1 || day > month_length(rule.month, february_days)) {
                    result.days_out_of_range.push_back(rule.line_number);
                    continue;
                }
                days.push_back({rule.month, day});
                break;
            }
            case NoteDateKind::lunar:
                days = days_of_lunar_date(year, rule.month, rule.day);
                break;
        }
        for (const MonthDay& date : days) {
            const std::ptrdiff_t slot = slot_index(date.month, date.day);
            if (slot < 0) continue;
            const auto index = static_cast<std::size_t>(slot);
            result.notes.holiday[index] = rule.holiday ? 1 : 0;
            if (!rule.text.empty()) {
                result.notes.note_text[index] = rule.text;
                result.notes.utf8_text[index] = rule.utf8_text;
            }
        }
    }
    return result;
}

}  // namespace moonleaf
