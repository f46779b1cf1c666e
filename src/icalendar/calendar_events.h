// The days of a Gregorian month or year that a calendar client should show as
// events: the first day of every lunar month, every solar term, every day
// note, and as asked the lunar date of every day, the Moon's phases, the
// almanac and the hours of the working days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "calendar/lunar_date.h"
#include "icalendar/feed_contents.h"
#include "model/day_span.h"
#include "notes/day_notes.h"

namespace moonleaf {

enum class EventKind : std::uint8_t {
    lunar_day, lunar_month, solar_term, day_note, moon_phase, almanac, counted_day, work_hours
};

// One event, of whole days unless it has a time; its texts are UTF-8, not
// yet escaped.
struct CalendarEvent {
    Date date;
    EventKind kind;
    std::string summary;
    std::string description;  // empty: none
    bool holiday = false;
    // The same for every run that has this event, so that a client importing
    // the next run's document updates the event instead of adding it again.
    std::string uid;
    bool working_day = false;  // an official working day: CATEGORIES:WORKDAY
    // A timed event, at this instant (seconds since 1970-01-01 00:00 UTC),
    // rather than a whole day.
    std::optional<std::int64_t> utc_start = std::nullopt;
    // A reminder so many days before the day, as a note's file asks; 0 for none.
    std::int16_t alarm_days = 0;
    // What an official arrangement makes the day, which phones mark (休, 班).
    DayBadge official = DayBadge::none;
    std::int16_t days = 1;  // of an all-day event: the days it lasts
    // Events of days in a row with the same key are one event over those
    // days (join_day_runs): the days off of one holiday, a pentad. Empty:
    // the event stands alone.
    std::string run_key{};
    // A stretch of the day in the calendar's local zone, busy time, rather
    // than a whole day; with a reminder so many minutes before.
    std::optional<WorkHours> local_hours = std::nullopt;
    std::int16_t alarm_minutes = 0;
};

// The events of the days the driver built (a month's or a year's), by date,
// of the kinds the contents ask for; on one day the lunar date,
// the month's beginning, then the term, then the notes, the Moon's phases,
// the almanac and its counted days, and the working hours. A working day
// is an official one (a "!" line), or a Monday to Friday that is no day
// off: in an arranged year (the official arrangement gives days of the
// year) only its days off count as such, else any holiday mark. Days off
// of the arrangement say so in the summary, "春节 (休)", and come one event
// a day: join_day_runs makes one of a holiday's days in a row. A note's description
// gives its lunar date (and a lunar note's Gregorian date in words); its
// summary is the note's text as the year shows it, "Grandma's birthday (80)"
// in 2026 for "(1946)". With ba_zi each description names the day's pillar.
// Where the days carry the sky's instants, a term's summary gives its time,
// and with contents.term_times the term is a timed event.
std::vector<CalendarEvent> calendar_events(const DaySpan& days, bool ba_zi, FeedContents contents = {},
                                           bool arranged_year = false);

// Makes one event of each run of events with the same run_key on days in a
// row, at the place of the first: it lasts their days, and a note's
// description gives the lunar dates of its first and last day. The events
// are in the order of their dates, as calendar_events gives them (the years
// of a range one after the other).
void join_day_runs(std::vector<CalendarEvent>& events);

// A note of an official arrangement as a phone shows it: what the day is,
// after its name, in the language of the name (Chinese when it has a
// Chinese character): "春节 (休)", "春节调休上班 (班)", "Spring Festival
// (off)", "Working day (Spring Festival) (work)", as the text calendars
// write the marks in their Chinese and their ASCII.
std::string official_summary(std::string_view name, DayBadge badge);

// "八月十五 (Bayue shiwu)": a lunar date in Chinese and in pinyin.
std::string lunar_date_words(const LunarDate& date);

// "八月十五", "闰六月初九": a lunar date in Chinese.
std::string lunar_date_title(const LunarDate& date);

// The summary of a lunar month's first day: its Chinese name and length (大
// for 30 days, 小 for 29) first, which is what a phone's narrow day shows,
// then the same in English: "八月大, 8th lunar month (30 days)", "闰二月小,
// leap 2nd lunar month (29 days)".
std::string lunar_month_title(int month, bool leap, int days);

// The FNV-1a hash of the bytes, which names a note's event by its text.
constexpr std::uint64_t text_hash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return hash;
}

}  // namespace moonleaf
