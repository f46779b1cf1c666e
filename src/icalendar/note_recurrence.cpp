#include "icalendar/note_recurrence.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "icalendar/ical_text.h"

namespace moonleaf {
namespace {

constexpr int short_lunar_month = 29;

bool is_lunar_note(const CalendarEvent& event) {
    return event.kind == EventKind::day_note && event.lunar_month != 0 && !event.utc_start;
}

// The same event on another day: what a client shows of it is the same.
bool same_every_year(const CalendarEvent& a, const CalendarEvent& b) {
    return a.summary == b.summary && a.holiday == b.holiday && a.working_day == b.working_day &&
           a.alarm_days == b.alarm_days && a.official == b.official && a.days == b.days;
}

// "note-9f6c0a...@moonleaf": the note's line, with no date, as the event is
// of every year.
std::string recurring_uid(std::uint64_t line) {
    std::string uid = "note-";
    append_digits(uid, line, 16, 16);
    return uid + "@moonleaf";
}

// "八月十五 (Bayue shiwu)", and for a 30th the day it is in a short month.
std::string written_lunar_date(int month, int day) {
    std::string words = lunar_date_words({0, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), false});
    if (day > short_lunar_month) words += ", the month's last day when it has 29";
    return words;
}

}  // namespace

std::string lunar_yearly_rule(int lunar_month, int lunar_day, const Date& last) {
    std::string rule = "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=";
    append_digits(rule, static_cast<std::uint64_t>(lunar_month), 1);
    rule += ";BYMONTHDAY=";
    append_digits(rule, static_cast<std::uint64_t>(lunar_day), 1);
    // A 30th falls on the 29th of a month that has no 30th.
    if (lunar_day > short_lunar_month) rule += ";SKIP=BACKWARD";
    return rule + ";UNTIL=" + date_value(last);
}

void gather_lunar_notes(std::vector<CalendarEvent>& events, NoteRecurrence recurrence, bool whole_years) {
    if (recurrence == NoteRecurrence::per_year) return;
    // The events of each note's line, in the order of their days.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> days_of_note;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (is_lunar_note(events[i])) days_of_note[events[i].note_line].push_back(i);
    std::vector<bool> gathered(events.size(), false);
    for (const auto& [line, places] : days_of_note) {
        CalendarEvent& first = events[places.front()];
        if (!std::ranges::all_of(places, [&](std::size_t i) { return same_every_year(first, events[i]); })) continue;
        for (std::size_t k = 1; k < places.size(); ++k) {
            first.more_dates.push_back(events[places[k]].date);
            gathered[places[k]] = true;
        }
        first.uid = recurring_uid(line);
        first.description = written_lunar_date(first.lunar_month, first.lunar_day);
        if (recurrence == NoteRecurrence::rscale && whole_years) {
            const Date& last = first.more_dates.empty() ? first.date : first.more_dates.back();
            first.lunar_rule = lunar_yearly_rule(first.lunar_month, first.lunar_day, last);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (!gathered[i] && kept++ != i) events[kept - 1] = std::move(events[i]);
    events.resize(kept);
}

}  // namespace moonleaf
