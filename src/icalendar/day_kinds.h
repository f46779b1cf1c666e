// The events of a day that the kinds beyond the calendar's own give: the
// Moon's phases, the almanac with the days counted from the terms, and the
// hours of a working day. calendar_events puts them after the day's notes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "icalendar/calendar_events.h"
#include "model/day.h"

namespace moonleaf {

// "20230122-lunar-month@moonleaf": the date and the kind, which no two
// events of a document share (notes add their line's key).
std::string event_uid(const Date& date, std::string_view kind);

// Each phase of the Moon that falls on the day (its sky), a moment in UTC:
// "Full moon 望 19:37", the clock of the zone the sky keeps.
void add_phase_events(const Day& day, std::vector<CalendarEvent>& events);

// The day's almanac, its summary the lunar date and what the day is good
// for ("正月初一 宜 祭祀 祈福"), its description the rest; then the days
// the almanacs count from the terms: "初伏第1天", "一九第1天", "入梅", and
// the pentad, one event over its days.
void add_almanac_events(const Day& day, std::vector<CalendarEvent>& events);

// A day of work: an official working day, or a Monday to Friday that is no
// day off. In an arranged year only the arrangement's days off are; in
// another any holiday mark makes one.
bool is_working_day(const Day& day, bool arranged_year);

// The working hours of the day, busy, with a reminder an hour before.
CalendarEvent work_hours_event(const Day& day, WorkHours hours);

}  // namespace moonleaf
