// The hours of each working day, as busy time in the calendar's zone.
#include <chrono>
#include <cstdio>
#include <string>

#include "icalendar/day_kinds.h"

namespace moonleaf {

bool is_working_day(const Day& day, bool arranged_year) {
    if (day.working_day) return true;
    if (day.weekday == std::chrono::Saturday || day.weekday == std::chrono::Sunday) return false;
    return arranged_year ? day.badge != DayBadge::day_off : !day.holiday;
}

CalendarEvent work_hours_event(const Day& day, WorkHours hours) {
    char span[32];
    std::snprintf(span, sizeof span, "%02d:%02d-%02d:%02d", hours.start_minute / 60, hours.start_minute % 60,
                  hours.end_minute / 60, hours.end_minute % 60);
    // A weekend day of work says which holiday it makes up for.
    std::string description = span;
    for (const DayNote& note : day.notes)
        if (note.working_day) description += "\n" + note.text;
    CalendarEvent event{day.date(), EventKind::work_hours, "Working day 上班", std::move(description), false,
                        event_uid(day.date(), "work-hours")};
    event.working_day = day.working_day;
    event.local_hours = hours;
    event.alarm_minutes = 60;
    return event;
}

}  // namespace moonleaf
