// What every output of a run shows of one day, found once: the Gregorian
// date and weekday, the lunar date and the length of its month, the pillars,
// the solar term, the sky's instants when the times are asked for, and the
// day's notes with its holiday and working-day state. The text calendars,
// the agenda, the pages and the iCalendar feed read it; how each writes a
// fact is its own. A fact that a later output shows of a day gets a field
// here. Days come from day_span.h, a month or a range at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "almanac/almanac.h"
#include "base/date.h"
#include "calendar/day_info.h"
#include "calendar/lunar_date.h"
#include "calendar/term_counted_days.h"
#include "notes/day_notes.h"
#include "pillars/practice_pillars.h"
#include "sky/day_sky.h"

namespace moonleaf {

struct Day {
    // The Gregorian and the lunar date, the pillars and the term flags.
    DayInfo calendar;
    std::chrono::weekday weekday{};
    std::int16_t lunar_month_length = 0;  // 29 or 30
    int term = 0;                         // the solar term the calendar puts on the day, 1..24; 0 for none
    // The term's instant in civil time and the Moon's phases of the day;
    // empty when the run asks for no times.
    sky::DaySky sky;
    // The same instant of the term in seconds since 1970-01-01 00:00 UTC,
    // with sky.term.
    std::optional<std::int64_t> term_utc_seconds;
    // The day's notes in the order read, in UTF-8 with their ages applied;
    // they live in the notes of the year, which outlive the day.
    std::span<const DayNote> notes;
    bool holiday = false;      // some line marks it as a holiday (never with working_day)
    bool working_day = false;  // an official working day
    DayBadge badge = DayBadge::none;  // what an official arrangement makes it, on the pages
    // The reminder of the lines that mark the day without a text.
    std::int16_t mark_alarm_days = 0;

    const Date& date() const { return calendar.date; }
    const LunarDate& lunar() const { return calendar.lunar; }

    // The days counted from the solar terms that the day is (三伏, 数九,
    // 入梅, ...) and its pentad: found when asked, so that a run that shows
    // none pays nothing for them.
    TermCountedDays term_counted() const { return term_counted_days_of(date()); }
    // The year and month pillars of Ba Zi practice, from the instants of the
    // 节 (calendar.year_stem and the rest are the lunar calendar's); found
    // when asked.
    PracticePillars practice_pillars(DayPillarStart start) const { return practice_pillars_of(date(), start); }

    // The lines the day's notes come to in a list: its notes in order, then
    // a note without a text for a holiday or working-day mark that none of
    // them carries, with the reminder of the marks.
    std::vector<DayNote> listed_notes() const;
    // Whether listed_notes has any line: most days of most runs have none.
    bool has_listed_notes() const { return !notes.empty() || holiday || working_day; }
};

// The day's almanac, computed when an output asks for it (some 700
// instructions), so that runs that show none pay nothing.
inline Almanac almanac_of(const Day& day) { return almanac_of(day.calendar); }

}  // namespace moonleaf
