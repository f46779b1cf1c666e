// Notes for calendar days: the rules that note lines give (a fixed date, a
// weekday rule such as the second Sunday of May, a lunar date, or a date of
// one year only), and the notes they come to for one Gregorian year: short
// texts, a holiday flag and an official working-day flag per day, and the
// days that an official holiday arrangement makes days off or working days.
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

// What an official holiday arrangement makes a day: none, a day off or a
// working day.
enum class DayBadge : std::uint8_t { none, day_off, working_day };

// One note of a day: its text, as the year shows it (a year in brackets
// becomes an age), and whether the line that gave it
// marks the day as a holiday or as an official working day, and whether an
// official arrangement gave it.
struct DayNote {
    std::string text;  // UTF-8, every character as written; never empty
    bool holiday = false;
    bool working_day = false;
    bool official = false;  // from an official holiday arrangement: its holiday is a day off
    bool lunar = false;  // given by a lunar date: its age counts in lunar years
    // The UTF-8 text as its line wrote it, the year in brackets and all: the
    // same from year to year, it names the note.
    std::string written_text{};
    // A reminder so many days before the day, as the note's file asks
    // ("ical.alarm:"); 0 for none.
    std::int16_t alarm_days = 0;
    // Names the line that gave the note, the same in every year and every
    // run: its file's name, its date as written and its place among that
    // file's lines of the date, but not its text, so that a calendar client
    // takes an edited text for the same event.
    std::uint64_t line_key = 0;
    // A lunar note's date as its line wrote it, month and day (the day may
    // be a 30th that a short month lacks).
    std::int8_t lunar_month = 0;
    std::int8_t lunar_day = 0;
};

// One year's notes, by note slot (0 for 29 February, 1..365 through a common
// year): every note of a day in the order read, and the day's holiday flag,
// set when any line for the day marks it, and likewise its working-day flag:
// a weekend day that the official holiday arrangement makes a working day.
// Marks that no note of the day carries (a line of marks alone, "09/15*")
// keep the reminder of the lines that gave them.
// A working day is never a holiday: the official arrangement is what the day
// is, whatever a festival of the same day says, and none of its notes is
// then a holiday's.
// The day's flag (its working day, else its holiday) is official when an
// official arrangement gave it: such a day bears a badge on the pages, 休
// on a day off, 班 on a working day; a festival's holiday bears none.
struct DayNotes {
    std::array<std::vector<DayNote>, 366> day_notes;
    std::array<std::uint8_t, 366> holiday{};
    std::array<std::uint8_t, 366> working_day{};
    std::array<std::uint8_t, 366> official{};
    std::array<std::int16_t, 366> mark_alarm_days{};

    // The notes of a date and its holiday flag; a date without a slot, such
    // as the day 0 of an empty cell, has neither.
    std::span<const DayNote> notes_of(int month, int day) const;
    bool holiday_of(int month, int day) const;
    bool working_day_of(int month, int day) const;
    DayBadge badge_of(int month, int day) const;
    // The same of a note slot (0..365).
    DayBadge badge_at(std::size_t slot) const;
    // True when some day bears a badge.
    bool any_badge() const;
};

// A table without notes, for the runs and tests that have none.
const DayNotes& no_day_notes();

enum class NoteDateKind : std::uint8_t { fixed, nth_from_start, nth_from_end, lunar, one_year, solar_term };

// Years first to last, both included; the default holds none.
struct NoteYears {
    int first = 0;
    int last = -1;
    constexpr bool holds(int year) const { return year >= first && year <= last; }
    friend constexpr bool operator==(const NoteYears&, const NoteYears&) = default;
};

// One note line as read (or the lines of one file with the same date as
// written and the same text, which are one note with the marks of them all).
struct NoteRule {
    NoteDateKind kind = NoteDateKind::fixed;
    int year = 0;     // one-year dates: the only year the note is for
    int month = 0;    // Gregorian month, or the ordinary lunar month
    int day = 0;      // fixed, lunar and one-year dates; the term's number 1..24 (from 立春) for a term's day
    int count = 0;                   // weekday rules: the count-th ...
    std::chrono::weekday weekday{};  // ... weekday from the start or the end of the month
    bool holiday = false;
    bool working_day = false;  // "!": an official working day, whatever its weekday
    bool official = false;     // from a file that is an official arrangement (it has a "Covers:" key)
    // A statutory day off of a holiday law ("Statutory: 2025-2100 L01/01*
    // 春节"): a note of the years the law was in force, but for those its
    // file's official arrangement covers, where the arrangement says what
    // the days are.
    bool statutory = false;
    NoteYears in_force{};
    NoteYears arranged{};
    std::string text;  // as written, in UTF-8 and whole; empty: marks for the day, no note
    long line_number = 0;   // in its resource file, for messages: of the first line that gave it
    int source = 0;         // which resource file gave it, counted in the order read
    // Its file, for the names of its notes' events: a hash of the file's
    // name without its directory (and of how many files of the run before
    // it have that name), so that the file may move.
    std::uint64_t file_key = 0;
    // Its place among its file's rules of the same date as written, from 0.
    int place = 0;
    std::int16_t alarm_days = 0;  // the reminder its file asks for ("ical.alarm:"); 0 for none
};

struct YearNotes {
    DayNotes notes;
    // The rules (indices into the rules given) that name no day of the year:
    // a weekday rule with no such day, 29 February in a common year. A lunar
    // date that misses the year, or a one-year date of another year, is none
    // of them.
    std::vector<std::size_t> rules_without_day;
};

// The date of a rule as written, as one number: the same for two rules that
// name the same fixed day, the same lunar day, the same weekday rule or the
// same day of one year, whatever day they fall on. The number is below 2 to
// the power written_date_bits.
inline constexpr int written_date_bits = 33;
std::uint64_t written_date(const NoteRule& rule);

// The key of the notes a rule gives (DayNote::line_key).
std::uint64_t line_key_of(const NoteRule& rule);

// The notes of the rules for one year, the rules taken in order: every rule
// with a text is a note of each day it names, of whichever source and date
// as written, a text the day already has counting once (with the marks and
// the reminder of every rule that gave it); a rule without a text gives its
// marks to the day alone. A mark is never taken back. A year in brackets in
// a text becomes the age (with_age), in the lunar year of the day for a lunar
// date.
YearNotes resolve_day_notes(std::span<const NoteRule> rules, int year);
// The same into a table without notes, where it lies: the rules that name
// no day of the year go after those given.
void resolve_day_notes_into(std::span<const NoteRule> rules, int year, DayNotes& notes,
                            std::vector<std::size_t>& rules_without_day);

// The day a weekday rule names in a month: the count-th weekday from its start
// or from its end (the last one and the weeks before it); none when the month
// has no such day.
std::optional<Date> weekday_rule_day(std::chrono::year_month month, std::chrono::weekday weekday, int count,
                                     bool from_end);

}  // namespace moonleaf
