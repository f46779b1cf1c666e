/*
 * Turns note rules into one year's tables of texts and holiday flags, and looks dates up in them.
 * resolve_day_notes reduces each rule to a list of dates and writes its note at the slot of each.
 * The lookups find their entry through the same slot_index, so a date is read where it was
 * written, and -1 must be tested before it becomes an array index.
 */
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
    // The pointer is into the table's own string, so it holds only while the DayNotes lives and
    // that entry is unchanged.
    return note.has_value() ? note->c_str() : nullptr;
}

}  // namespace

const char* DayNotes::text_of(int month, int day) const { return text_in(note_text, month, day); }
const char* DayNotes::utf8_text_of(int month, int day) const { return text_in(utf8_text, month, day); }

bool DayNotes::any_text_beyond_ascii() const {
    return std::ranges::any_of(note_text, [](const auto& note) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast none would pass
        // the test.
        return note && std::ranges::any_of(*note, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    });
}

bool DayNotes::holiday_of(int month, int day) const {
    const std::ptrdiff_t slot = slot_index(month, day);
    return slot >= 0 && holiday[static_cast<std::size_t>(slot)] != 0;
}

std::optional<Date> weekday_rule_day(std::chrono::year_month month, std::chrono::weekday weekday, int count,
                                     bool from_end) {
    // No month holds a weekday more than five times.
    if (count < 1 || count > 5) return std::nullopt;
    if (!from_end) {
        // Not ok when the month has fewer than count of them.
        const std::chrono::year_month_weekday nth =
            month / std::chrono::weekday_indexed{weekday, static_cast<unsigned>(count)};
        if (!nth.ok()) return std::nullopt;
        return Date{nth};
    }
    // Counts back in whole weeks, which can leave the month. For Sundays of February 2027 the last
    // is the 28th: count 4 gives the 7th, count 5 gives 31 January, which the month test rejects.
    const std::chrono::sys_days last{month / std::chrono::weekday_last{weekday}};
    const Date nth{last - std::chrono::weeks{count - 1}};
    if (nth.year() / nth.month() != month) return std::nullopt;
    return nth;
}

YearNotes resolve_day_notes(std::span<const NoteRule> rules, int year) {
    YearNotes result;
    std::vector<Date> days;
    for (const NoteRule& rule : rules) {
        // The vector is shared by all rules; dates left in it would receive the next rule's note
        // too.
        days.clear();
        switch (rule.kind) {
            case NoteDateKind::fixed:
                // Only its month and day are read: 29 February keeps its slot
                // even in a common year.
                days.push_back(date_of(year, rule.month, rule.day));
                break;
            case NoteDateKind::nth_from_start:
            case NoteDateKind::nth_from_end: {
                const std::chrono::year_month month{std::chrono::year{year},
                                                    std::chrono::month{static_cast<unsigned>(rule.month)}};
                const std::optional<Date> day =
                    weekday_rule_day(month, rule.weekday, rule.count, rule.kind == NoteDateKind::nth_from_end);
                if (!day) {
                    result.days_out_of_range.push_back(rule.line_number);
                    // Goes on to the next rule, not just out of the switch.
                    continue;
                }
                days.push_back(*day);
                break;
            }
            case NoteDateKind::lunar:
                // May give several dates or none; each gets the note, and an empty list is not
                // reported.
                days = days_of_lunar_date(year, rule.month, rule.day);
                break;
        }
        for (const Date& date : days) {
            const std::ptrdiff_t slot = slot_index(month_of(date), day_of(date));
            if (slot < 0) continue;
            const auto index = static_cast<std::size_t>(slot);
            // Written even without a text: a later plain rule with no text clears an earlier
            // holiday but leaves its words.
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
