// The days of a Gregorian month or year that a calendar client should show as
// events: the first day of every lunar month, every solar term, every day
// note, and as asked the lunar date of every day, the Moon's phases, the
// almanac and the hours of the working days.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/text_hash.h"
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
    // A note's: the line that gave it (DayNote::line_key), and a lunar
    // note's month and day as written (0 for a Gregorian note).
    std::uint64_t note_line = 0;
    std::int8_t lunar_month = 0;
    std::int8_t lunar_day = 0;
    // The event's other days, when it is one event of many days of the
    // year (a lunar birthday of every year of the range): each the same
    // all-day event.
    std::vector<Date> more_dates{};
    // The same days as a rule of the Chinese calendar, for the clients that
    // reckon in it; empty for none.
    std::string lunar_rule{};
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
// The same after the events given, for a feed of many years.
void append_calendar_events(const DaySpan& days, bool ba_zi, FeedContents contents, std::vector<CalendarEvent>& events,
                            bool arranged_year = false);

// Makes one event of each run of events with the same run_key on days in a
// row, at the place of the first: it lasts their days, and a note's
// description gives the lunar dates of its first and last day. The events
// are in the order of their dates, as calendar_events gives them (the years
// of a range one after the other). Events joined before join again: the
// events of the next span may go on with them.
void join_day_runs(std::vector<CalendarEvent>& events);

// How many events at the front no event of a later span can join: those
// before the first whose run reaches the end of the span that ends on last
// (a holiday or a pentad over the turn of the year), which wait for the
// next span with the events after them.
std::size_t events_before_open_runs(std::span<const CalendarEvent> events, const Date& last);

// A note of an official arrangement as a phone shows it: what the day is,
// after its name, in the language of the name (Chinese when it has a
// Chinese character): "春节 (休)", "春节调休上班 (班)", "Spring Festival
// (off)", "Working day (Spring Festival) (work)", as the text calendars
// write the marks in their Chinese and their ASCII.
std::string official_summary(std::string_view name, DayBadge badge);

// "八月十五", "闰六月初九": a lunar date in Chinese.
std::string lunar_date_title(const LunarDate& date);
// "八月十五 (Bayue shiwu)": the same with its pinyin.
std::string lunar_date_words(const LunarDate& date);

// The summary of a lunar month's first day: its Chinese name and length (大
// for 30 days, 小 for 29) first, which is what a phone's narrow day shows,
// then the same in English: "八月大, 8th lunar month (30 days)", "闰二月小,
// leap 2nd lunar month (29 days)".
std::string lunar_month_title(int month, bool leap, int days);

}  // namespace moonleaf
