#include "notes/day_notes.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/text_hash.h"
#include "calendar/gregorian.h"
#include "calendar/lunar_date.h"
#include "calendar/lunar_year_record.h"
#include "calendar/solar_terms.h"
#include "notes/lunar_notes.h"
#include "notes/note_age.h"

namespace moonleaf {
namespace {

// The slot of a date as an index into the tables, or -1 when it has none.
std::ptrdiff_t slot_index(int month, int day) {
    const int slot = note_slot(month, day);
    return slot >= 0 && slot < 366 ? slot : -1;
}

}  // namespace

const DayNotes& no_day_notes() {
    static const DayNotes none;
    return none;
}

std::span<const DayNote> DayNotes::notes_of(int month, int day) const {
    const std::ptrdiff_t slot = slot_index(month, day);
    if (slot < 0) return {};
    return day_notes[static_cast<std::size_t>(slot)];
}

bool DayNotes::any_badge() const {
    return std::ranges::any_of(official, [](std::uint8_t flag) { return flag != 0; });
}

bool DayNotes::holiday_of(int month, int day) const {
    const std::ptrdiff_t slot = slot_index(month, day);
    return slot >= 0 && holiday[static_cast<std::size_t>(slot)] != 0;
}

bool DayNotes::working_day_of(int month, int day) const {
    const std::ptrdiff_t slot = slot_index(month, day);
    return slot >= 0 && working_day[static_cast<std::size_t>(slot)] != 0;
}

DayBadge DayNotes::badge_of(int month, int day) const {
    const std::ptrdiff_t slot = slot_index(month, day);
    return slot < 0 ? DayBadge::none : badge_at(static_cast<std::size_t>(slot));
}

DayBadge DayNotes::badge_at(std::size_t slot) const {
    if (official[slot] == 0) return DayBadge::none;
    if (working_day[slot] != 0) return DayBadge::working_day;
    return holiday[slot] != 0 ? DayBadge::day_off : DayBadge::none;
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
    const std::chrono::sys_days last{month / std::chrono::weekday_last{weekday}};
    const Date nth{last - std::chrono::weeks{count - 1}};
    if (nth.year() / nth.month() != month) return std::nullopt;
    return nth;
}

namespace {

// The day of the year that is the day of the term, none beyond the table.
std::vector<Date> days_of_term(int year, int term) {
    if (year < first_whole_gregorian_year || year > last_whole_gregorian_year) return {};
    const int month = month_of_term(term);
    const TermDays days = term_days(year, month);
    return {date_of(year, month, term == first_term_of_month(month) ? days.first : days.second)};
}

// The days of the year a rule names; none when it names no day.
std::vector<Date> days_of_rule(const NoteRule& rule, int year) {
    // A law's day off holds in the years of the law that its file's
    // arrangement leaves out.
    if (rule.statutory && (!rule.in_force.holds(year) || rule.arranged.holds(year))) return {};
    switch (rule.kind) {
        case NoteDateKind::fixed:
            if (!std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(rule.month)},
                                             std::chrono::day{static_cast<unsigned>(rule.day)}}
                     .ok())
                return {};
            return {date_of(year, rule.month, rule.day)};
        case NoteDateKind::nth_from_start:
        case NoteDateKind::nth_from_end: {
            const std::chrono::year_month month{std::chrono::year{year},
                                                std::chrono::month{static_cast<unsigned>(rule.month)}};
            const std::optional<Date> day =
                weekday_rule_day(month, rule.weekday, rule.count, rule.kind == NoteDateKind::nth_from_end);
            if (!day) return {};
            return {*day};
        }
        case NoteDateKind::lunar:
            return days_of_lunar_date(year, rule.month, rule.day);
        case NoteDateKind::one_year:
            // The line was checked to name a day of its year.
            if (rule.year != year) return {};
            return {date_of(year, rule.month, rule.day)};
        case NoteDateKind::solar_term:
            return days_of_term(year, rule.day);
    }
    return {};
}

}  // namespace

std::uint64_t written_date(const NoteRule& rule) {
    // Fields wide enough for what a line can write: the kind (3 bits), a year
    // of four digits, a month and a weekday's count of one digit, a day up to
    // 31, a weekday up to 6.
    std::uint64_t key = static_cast<std::uint64_t>(rule.kind);
    for (const auto& [value, bits] : {std::pair{rule.year, 14}, std::pair{rule.month, 4}, std::pair{rule.day, 5},
                                      std::pair{rule.count, 4}, std::pair{static_cast<int>(rule.weekday.c_encoding()), 3}})
        key = key << bits | (static_cast<std::uint64_t>(value) & ((std::uint64_t{1} << bits) - 1));
    return key;
}

std::uint64_t line_key_of(const NoteRule& rule) {
    return number_hash(static_cast<std::uint64_t>(rule.place), number_hash(written_date(rule), rule.file_key));
}

namespace {

// The note a rule gives a day, its text as that day's year shows it.
void take_text(const NoteRule& rule, const Date& date, int year, DayNote& note) {
    note.written_text = rule.text;
    note.lunar = rule.kind == NoteDateKind::lunar;
    note.line_key = line_key_of(rule);
    if (note.lunar) {
        note.lunar_month = static_cast<std::int8_t>(rule.month);
        note.lunar_day = static_cast<std::int8_t>(rule.day);
    }
    note.text = rule.text;
    if (rule.text.find('(') == std::string::npos) return;
    // A lunar note's age counts the lunar years, whichever Gregorian year its day falls in.
    const int age_year = note.lunar ? lunar_date_of(std::chrono::sys_days{date}).year : year;
    std::string aged = with_age(rule.text, age_year);
    if (aged != rule.text) note.text = std::move(aged);
}

}  // namespace

YearNotes resolve_day_notes(std::span<const NoteRule> rules, int year) {
    YearNotes result;
    resolve_day_notes_into(rules, year, result.notes, result.rules_without_day);
    return result;
}

void resolve_day_notes_into(std::span<const NoteRule> rules, int year, DayNotes& notes,
                            std::vector<std::size_t>& rules_without_day) {
    // A run without notes: every year of a long range.
    if (rules.empty()) return;
    // What the rules say of the days, a note with its text or marks alone
    // (an empty text), by note slot and then in the rules' order: a list of
    // the few days named rather than a table of every day of the year.
    struct Said {
        std::size_t slot;
        DayNote note;
    };
    std::vector<Said> said;
    said.reserve(rules.size() + rules.size() / 4);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const NoteRule& rule = rules[i];
        const std::vector<Date> days = days_of_rule(rule, year);
        // A lunar date that falls in no day of this Gregorian year is no
        // fault: the twelfth month may lie wholly in the year before.
        // Nor is a one-year date in another year.
        const bool may_miss = rule.kind == NoteDateKind::lunar || rule.kind == NoteDateKind::one_year ||
                              rule.kind == NoteDateKind::solar_term || rule.statutory;
        if (days.empty() && !may_miss) rules_without_day.push_back(i);
        for (const Date& date_of_day : days) {
            const std::ptrdiff_t slot = slot_index(month_of(date_of_day), day_of(date_of_day));
            if (slot < 0) continue;
            DayNote note;
            note.holiday = rule.holiday;
            note.working_day = rule.working_day;
            note.official = rule.official;
            note.alarm_days = rule.alarm_days;
            if (!rule.text.empty()) take_text(rule, date_of_day, year, note);
            said.push_back({static_cast<std::size_t>(slot), std::move(note)});
        }
    }
    // In the order of the days, a day's notes in the rules' order: the
    // notes stay where they are, their slots and places are sorted.
    std::vector<std::pair<std::size_t, std::size_t>> order(said.size());
    for (std::size_t i = 0; i < said.size(); ++i) order[i] = {said[i].slot, i};
    std::ranges::sort(order);
    // Where each text of the day stands among its notes, so that a day of
    // many notes is no slower to merge than a day of few.
    std::unordered_map<std::string, std::size_t> place_of_text;
    // A day no rule names keeps the table's zeros: most days of most runs.
    for (auto first = order.begin(); first != order.end();) {
        const std::size_t slot = first->first;
        const auto end = std::find_if(first, order.end(), [slot](const auto& place) { return place.first != slot; });
        const std::span<const std::pair<std::size_t, std::size_t>> of_day{first, end};
        first = end;
        bool official_day_off = false;
        bool official_working_day = false;
        for (const auto& [_, i] : of_day) {
            const DayNote& note = said[i].note;
            if (note.holiday) notes.holiday[slot] = 1;
            if (note.working_day) notes.working_day[slot] = 1;
            official_day_off = official_day_off || (note.official && note.holiday);
            official_working_day = official_working_day || (note.official && note.working_day);
        }
        const bool working_day = notes.working_day[slot] != 0;
        if (working_day) notes.holiday[slot] = 0;
        // The flag that stands is the official one when an official line set it.
        notes.official[slot] = working_day ? official_working_day : official_day_off;
        std::vector<DayNote>& shown = notes.day_notes[slot];
        // A day of one note has nothing to merge (and most days with notes
        // have one): the map is for the others.
        const bool merging = of_day.size() > 1;
        if (merging) place_of_text.clear();
        for (const auto& [_, i] : of_day) {
            DayNote& note = said[i].note;
            if (note.text.empty()) {
                std::int16_t& marks = notes.mark_alarm_days[slot];
                marks = std::max(marks, note.alarm_days);
                continue;
            }
            if (working_day) note.holiday = false;
            // The same text again (from another line, file or date) is one
            // note, a holiday (or a working day) when either marks it, and
            // reminded of as early as either asks.
            const auto [place, fresh] =
                merging ? place_of_text.try_emplace(note.written_text, shown.size()) : std::pair{place_of_text.end(), true};
            if (fresh) {
                shown.push_back(std::move(note));
                continue;
            }
            DayNote& same = shown[place->second];
            same.holiday = same.holiday || note.holiday;
            same.working_day = same.working_day || note.working_day;
            same.official = same.official || note.official;
            same.alarm_days = std::max(same.alarm_days, note.alarm_days);
        }
    }
}

}  // namespace moonleaf
