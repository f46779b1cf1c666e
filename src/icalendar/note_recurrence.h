// A lunar note of many years as one event of a feed ("ical.recur:"), rather
// than an event for each year.
//
// A client that subscribes to a feed of a lunar birthday gets one event for
// all its years: DTSTART its first day in the range and RDATE every other
// day, which every client reads. The Chinese calendar's own rule of those
// days (RFC 7529's RSCALE=CHINESE) is carried beside them as
// X-MOONLEAF-RRULE, not as an RRULE: a client that does not reckon in the
// Chinese calendar either refuses such an RRULE (khal then leaves the whole
// event out, python's recurring_ical_events fails on the whole calendar) or
// passes over the RSCALE part and puts the event on Gregorian days (the
// 15th of August for the 15th of the eighth lunar month) that are not the
// birthday. The X- property changes nothing in any client, and a tool that
// reckons in the Chinese calendar can make its RRULE of it.
#pragma once

#include <cstdint>
#include <vector>

#include "icalendar/calendar_events.h"

namespace moonleaf {

enum class NoteRecurrence : std::uint8_t {
    per_year,  // an event for each day of each year, which every client shows the same
    dates,     // one event of a lunar note, with the RDATE of its other days
    rscale,    // the same, with the rule of the days in the Chinese calendar
};

// The events with the days of each lunar note gathered into the event of its
// first day, which then has the note's UID without a date; a note whose
// summary, marks or reminder differ from one year to another (an age in
// brackets: "(80)" in 2026, "(81)" in 2027) keeps an event for each day.
// Its description gives the lunar date as written, without the Gregorian
// date or the day's pillar, which differ from year to year. The other
// events keep their order. The rule of rscale is given where the events are
// of whole years only (whole_years): of one month of each year it would
// name the days of the other months too.
void gather_lunar_notes(std::vector<CalendarEvent>& events, NoteRecurrence recurrence, bool whole_years);

// "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=8;BYMONTHDAY=15;UNTIL=21000918": the
// day of the ordinary lunar month (never its leap month, as a note takes
// it), the last day of a short month for a 30th (SKIP=BACKWARD), up to the
// last day given.
std::string lunar_yearly_rule(int lunar_month, int lunar_day, const Date& last);

}  // namespace moonleaf
