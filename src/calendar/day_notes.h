// Notes for calendar days: the rules that note lines give (a fixed date, a
// weekday rule such as the second Sunday of May, or a lunar date), and the
// notes they come to for one Gregorian year: a short text and a holiday flag
// per day.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/date.h"

namespace moonleaf {

inline constexpr std::size_t note_text_limit = 32;  // characters

// One year's notes, by note slot (0 for 29 February, 1..365 through a common year).
struct DayNotes {
    std::array<std::optional<std::string>, 366> note_text;  // Latin-1, for the printers
    std::array<std::optional<std::string>, 366> utf8_text;  // the same notes whole, in UTF-8
    std::array<std::uint8_t, 366> holiday{};

    // The text of a date (null when it has none) and its holiday flag; a date
    // without a slot, such as the day 0 of an empty cell, has neither.
    const char* text_of(int month, int day) const;
    const char* utf8_text_of(int month, int day) const;
    bool holiday_of(int month, int day) const;
    // True when some text has a byte beyond ASCII: the printers must then
    // print Latin-1.
    bool any_text_beyond_ascii() const;
};

enum class NoteDateKind : std::uint8_t { fixed, nth_from_start, nth_from_end, lunar };

// One note line as read.
struct NoteRule {
    NoteDateKind kind = NoteDateKind::fixed;
    int month = 0;    // Gregorian month, or the ordinary lunar month
    int day = 0;      // fixed and lunar dates
    int count = 0;                   // weekday rules: the count-th ...
    std::chrono::weekday weekday{};  // ... weekday from the start or the end of the month
    bool holiday = false;
    std::string text;       // Latin-1, at most note_text_limit characters; empty: the day keeps any earlier text
    std::string utf8_text;  // the text as written, in UTF-8 and whole; empty when text is
    bool beyond_latin1 = false;  // text has "?" for characters the printers cannot print
    long line_number = 0;   // in its resource file, for messages
};

struct YearNotes {
    DayNotes notes;
    std::vector<long> days_out_of_range;  // line numbers of weekday rules with no such day
};

// The notes of the rules for one year, the rules taken in order: a later rule
// for a day replaces its text (when it has one) and always its flag.
YearNotes resolve_day_notes(std::span<const NoteRule> rules, int year);

// The day a weekday rule names in a month: the count-th weekday from its start
// or from its end (the last one and the weeks before it); none when the month
// has no such day.
std::optional<Date> weekday_rule_day(std::chrono::year_month month, std::chrono::weekday weekday, int count,
                                     bool from_end);

}  // namespace moonleaf
