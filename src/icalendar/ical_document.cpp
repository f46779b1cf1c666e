#include "icalendar/ical_document.h"

#include <chrono>
#include <string>

#include "icalendar/ical_text.h"

namespace moonleaf {
namespace {

using Line = ContentLine<OutputWriter>;

void line(OutputWriter& out, std::string_view name, std::string_view value) { Line(out, name).raw(value); }

void text_line(OutputWriter& out, std::string_view name, std::string_view text) { Line(out, name).text(text); }

void date_line(OutputWriter& out, std::string_view name, const Date& day) {
    Line value(out, name);
    put_date(value, day);
}

// The event's other days, after its first: "RDATE;VALUE=DATE:20270915,20280903".
void more_dates_line(OutputWriter& out, const CalendarEvent& event) {
    Line value(out, "RDATE;VALUE=DATE");
    const char* comma = "";
    for (const Date& day : event.more_dates) {
        value.raw(comma);
        put_date(value, day);
        comma = ",";
    }
}

void write_event(OutputWriter& out, const CalendarEvent& event, std::string_view stamp) {
    line(out, "BEGIN", "VEVENT");
    line(out, "UID", event.uid);
    line(out, "DTSTAMP", stamp);
    if (event.utc_start) {
        // A moment: no end, so it takes no time.
        Line start(out, "DTSTART");
        put_utc_time(start, *event.utc_start);
    } else {
        date_line(out, "DTSTART;VALUE=DATE", event.date);
        // An all-day event ends at the start of the next day.
        date_line(out, "DTEND;VALUE=DATE", Date{std::chrono::sys_days{event.date} + std::chrono::days{1}});
    }
    if (!event.more_dates.empty()) more_dates_line(out, event);
    // The clients that reckon in the Chinese calendar find the rule of the
    // days here; see note_recurrence.h for why it is not an RRULE.
    if (!event.lunar_rule.empty()) line(out, "X-MOONLEAF-RRULE", event.lunar_rule);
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
        {
            Line trigger(out, "TRIGGER");
            trigger.raw("-P");
            put_digits(trigger, static_cast<std::uint64_t>(event.alarm_days), 1);
            trigger.raw("D");
        }
        line(out, "END", "VALARM");
    }
    line(out, "END", "VEVENT");
}

}  // namespace

IcalendarDocument::IcalendarDocument(OutputWriter& out, const CalendarHeader& header)
    : out_(out), stamp_(utc_stamp(header.stamp)) {
    line(out, "BEGIN", "VCALENDAR");
    line(out, "VERSION", "2.0");
    Line(out, "PRODID").text("-//Moonleaf//Moonleaf ").text(header.product_version).text("//EN");
    line(out, "CALSCALE", "GREGORIAN");
    line(out, "METHOD", "PUBLISH");
    text_line(out, "X-WR-CALNAME", header.name);
}

void IcalendarDocument::add(std::span<const CalendarEvent> events) {
    for (const CalendarEvent& event : events) write_event(out_, event, stamp_);
}

void IcalendarDocument::finish() { line(out_, "END", "VCALENDAR"); }

void write_icalendar(OutputWriter& out, const CalendarHeader& header, std::span<const CalendarEvent> events) {
    IcalendarDocument document(out, header);
    document.add(events);
    document.finish();
}

}  // namespace moonleaf
