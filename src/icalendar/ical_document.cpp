#include "icalendar/ical_document.h"

#include <chrono>
#include <string>

#include "icalendar/ical_text.h"

namespace moonleaf {
namespace {

void line(OutputWriter& out, std::string_view name, std::string_view value) {
    std::string text(name);
    text += ':';
    text += value;
    out.literal(folded_line(text));
}

void text_line(OutputWriter& out, std::string_view name, std::string_view text) {
    line(out, name, escaped_text(text));
}

void write_event(OutputWriter& out, const CalendarEvent& event, const std::string& stamp) {
    line(out, "BEGIN", "VEVENT");
    line(out, "UID", event.uid);
    line(out, "DTSTAMP", stamp);
    if (event.utc_start) {
        // A moment: no end, so it takes no time.
        line(out, "DTSTART", utc_stamp(*event.utc_start));
    } else {
        line(out, "DTSTART;VALUE=DATE", date_value(event.date));
        // An all-day event ends at the start of the next day.
        line(out, "DTEND;VALUE=DATE", date_value(Date{std::chrono::sys_days{event.date} + std::chrono::days{1}}));
    }
    text_line(out, "SUMMARY", event.summary);
    if (!event.description.empty()) text_line(out, "DESCRIPTION", event.description);
    // A client files the event under its categories.
    if (event.holiday || event.working_day) {
        const char* categories = !event.working_day ? "HOLIDAY" : event.holiday ? "HOLIDAY,WORKDAY" : "WORKDAY";
        line(out, "CATEGORIES", categories);
    }
    // The day stays free in the client's schedule.
    line(out, "TRANSP", "TRANSPARENT");
    if (event.alarm_days > 0) {
        // Before the start of the day, at midnight, the days asked for.
        line(out, "BEGIN", "VALARM");
        line(out, "ACTION", "DISPLAY");
        text_line(out, "DESCRIPTION", event.summary);
        line(out, "TRIGGER", "-P" + std::to_string(event.alarm_days) + "D");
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
    const std::string stamp = utc_stamp(header.stamp);
    for (const CalendarEvent& event : events) write_event(out, event, stamp);
    line(out, "END", "VCALENDAR");
}

}  // namespace moonleaf
