#include "icalendar/ical_document.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "icalendar/ical_text.h"

namespace moonleaf {
namespace {

void line(OutputWriter& out, std::string_view name, std::string_view value) {
    // Most lines fit as they are, and go out without a copy.
    if (name.size() + 1 + value.size() <= folded_line_octets) {
        out.literal(name).character(':').literal(value).literal("\r\n");
        return;
    }
    std::string text(name);
    text += ':';
    text += value;
    out.literal(folded_line(text));
}

void text_line(OutputWriter& out, std::string_view name, std::string_view text) {
    line(out, name, escaped_text(text));
}

// "DTSTART;TZID=Asia/Shanghai:20260105T090000": a minute of the day, past
// midnight for 24:00, in the calendar's zone.
void local_time_line(OutputWriter& out, std::string_view name, const std::string& zone, const Date& date, int minute) {
    std::string value = date_value(days_after(date, minute / 1440)) + "T";
    append_digits(value, static_cast<std::uint64_t>(minute % 1440 / 60), 2);
    append_digits(value, static_cast<std::uint64_t>(minute % 60), 2);
    value += "00";
    line(out, std::string(name) + ";TZID=" + zone, value);
}

// So many minutes before a timed event, or days before the start of a day,
// at midnight.
std::string alarm_trigger(const CalendarEvent& event) {
    if (event.alarm_minutes == 0) return "-P" + std::to_string(event.alarm_days) + "D";
    if (event.alarm_minutes % 60 == 0) return "-PT" + std::to_string(event.alarm_minutes / 60) + "H";
    return "-PT" + std::to_string(event.alarm_minutes) + "M";
}

void write_event(OutputWriter& out, const CalendarEvent& event, const std::string& stamp, const std::string& zone) {
    line(out, "BEGIN", "VEVENT");
    line(out, "UID", event.uid);
    line(out, "DTSTAMP", stamp);
    if (event.local_hours) {
        local_time_line(out, "DTSTART", zone, event.date, event.local_hours->start_minute);
        local_time_line(out, "DTEND", zone, event.date, event.local_hours->end_minute);
    } else if (event.utc_start) {
        // A moment, which takes no time: said outright, since clients
        // that find no end give the event an hour, into the next day.
        line(out, "DTSTART", utc_stamp(*event.utc_start));
        line(out, "DURATION", "PT0S");
    } else {
        line(out, "DTSTART;VALUE=DATE", date_value(event.date));
        // An all-day event ends at the start of the next day.
        line(out, "DTEND;VALUE=DATE", date_value(days_after(event.date, event.days)));
    }
    text_line(out, "SUMMARY", event.summary);
    if (!event.description.empty()) text_line(out, "DESCRIPTION", event.description);
    // A client files the event under its categories.
    if (event.holiday || event.working_day) {
        const char* categories = !event.working_day ? "HOLIDAY" : event.holiday ? "HOLIDAY,WORKDAY" : "WORKDAY";
        line(out, "CATEGORIES", categories);
    }
    // Phones mark the days off and the working days of the arrangement.
    if (event.official != DayBadge::none)
        line(out, "X-APPLE-SPECIAL-DAY", event.official == DayBadge::day_off ? "WORK-HOLIDAY" : "ALTERNATE-WORKDAY");
    // The day stays free in the client's schedule; working hours are busy.
    line(out, "TRANSP", event.local_hours ? "OPAQUE" : "TRANSPARENT");
    if (event.alarm_minutes > 0 || event.alarm_days > 0) {
        line(out, "BEGIN", "VALARM");
        line(out, "ACTION", "DISPLAY");
        text_line(out, "DESCRIPTION", event.summary);
        line(out, "TRIGGER", alarm_trigger(event));
        line(out, "END", "VALARM");
    }
    line(out, "END", "VEVENT");
}

}  // namespace

void write_icalendar(OutputWriter& out, const CalendarHeader& header, std::span<const CalendarEvent> events) {
    line(out, "BEGIN", "VCALENDAR");
    line(out, "VERSION", "2.0");
    text_line(out, "PRODID", "-//Moonleaf//Moonleaf " + header.product_version + "//EN");
    line(out, "CALSCALE", "GREGORIAN");
    line(out, "METHOD", "PUBLISH");
    text_line(out, "X-WR-CALNAME", header.name);
    text_line(out, "NAME", header.name);
    if (!header.description.empty()) {
        text_line(out, "X-WR-CALDESC", header.description);
        text_line(out, "DESCRIPTION", header.description);
    }
    if (header.zone.in_database) text_line(out, "X-WR-TIMEZONE", header.zone.name);
    // A subscribed calendar is fetched again once a day.
    line(out, "REFRESH-INTERVAL;VALUE=DURATION", "P1D");
    line(out, "X-PUBLISHED-TTL", "P1D");
    if (std::ranges::any_of(events, [](const CalendarEvent& e) { return e.local_hours.has_value(); }))
        for (const std::string& zone_line : timezone_lines(header.zone)) out.literal(folded_line(zone_line));
    const std::string stamp = utc_stamp(header.stamp);
    for (const CalendarEvent& event : events) write_event(out, event, stamp, header.zone.name);
    line(out, "END", "VCALENDAR");
}

}  // namespace moonleaf
