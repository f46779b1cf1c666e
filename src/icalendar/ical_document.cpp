#include "icalendar/ical_document.h"

#include <algorithm>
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

// "DTSTART;TZID=Asia/Shanghai:20260105T090000": a minute of the day, past
// midnight for 24:00, in the calendar's zone.
void local_time_line(OutputWriter& out, std::string_view name, std::string_view zone, const Date& date, int minute) {
    Line value(out);
    value.raw(name).raw(";TZID=").raw(zone).raw(":");
    put_date(value, days_after(date, minute / 1440));
    value.raw("T");
    put_digits(value, static_cast<std::uint64_t>(minute % 1440 / 60), 2);
    put_digits(value, static_cast<std::uint64_t>(minute % 60), 2);
    value.raw("00");
}

// So many minutes before a timed event, or days before the start of a day,
// at midnight: "-P3D", "-PT1H", "-PT90M".
void trigger_line(OutputWriter& out, const CalendarEvent& event) {
    Line trigger(out, "TRIGGER");
    if (event.alarm_minutes == 0) {
        trigger.raw("-P");
        put_digits(trigger, static_cast<std::uint64_t>(event.alarm_days), 1);
        trigger.raw("D");
    } else if (event.alarm_minutes % 60 == 0) {
        trigger.raw("-PT");
        put_digits(trigger, static_cast<std::uint64_t>(event.alarm_minutes / 60), 1);
        trigger.raw("H");
    } else {
        trigger.raw("-PT");
        put_digits(trigger, static_cast<std::uint64_t>(event.alarm_minutes), 1);
        trigger.raw("M");
    }
}

void write_event(OutputWriter& out, const CalendarEvent& event, std::string_view stamp, std::string_view zone) {
    line(out, "BEGIN", "VEVENT");
    line(out, "UID", event.uid);
    line(out, "DTSTAMP", stamp);
    if (event.local_hours) {
        local_time_line(out, "DTSTART", zone, event.date, event.local_hours->start_minute);
        local_time_line(out, "DTEND", zone, event.date, event.local_hours->end_minute);
    } else if (event.utc_start) {
        // A moment, which takes no time: said outright, since clients
        // that find no end give the event an hour, into the next day.
        {
            Line start(out, "DTSTART");
            put_utc_time(start, *event.utc_start);
        }
        line(out, "DURATION", "PT0S");
    } else {
        date_line(out, "DTSTART;VALUE=DATE", event.date);
        // An all-day event ends at the start of the next day.
        date_line(out, "DTEND;VALUE=DATE", days_after(event.date, event.days));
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
    // Phones mark the days off and the working days of the arrangement.
    if (event.official != DayBadge::none)
        line(out, "X-APPLE-SPECIAL-DAY", event.official == DayBadge::day_off ? "WORK-HOLIDAY" : "ALTERNATE-WORKDAY");
    // The day stays free in the client's schedule; working hours are busy.
    line(out, "TRANSP", event.local_hours ? "OPAQUE" : "TRANSPARENT");
    if (event.alarm_minutes > 0 || event.alarm_days > 0) {
        line(out, "BEGIN", "VALARM");
        line(out, "ACTION", "DISPLAY");
        text_line(out, "DESCRIPTION", event.summary);
        trigger_line(out, event);
        line(out, "END", "VALARM");
    }
    line(out, "END", "VEVENT");
}

}  // namespace

IcalendarDocument::IcalendarDocument(OutputWriter& out, const CalendarHeader& header)
    : out_(out), stamp_(utc_stamp(header.stamp)), zone_(header.zone.name) {
    line(out, "BEGIN", "VCALENDAR");
    line(out, "VERSION", "2.0");
    Line(out, "PRODID").text("-//Moonleaf//Moonleaf ").text(header.product_version).text("//EN");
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
    if (header.local_times)
        for (const std::string& zone_line : timezone_lines(header.zone)) Line(out).raw(zone_line);
}

void IcalendarDocument::add(std::span<const CalendarEvent> events) {
    for (const CalendarEvent& event : events) write_event(out_, event, stamp_, zone_);
}

void IcalendarDocument::finish() { line(out_, "END", "VCALENDAR"); }

void write_icalendar(OutputWriter& out, CalendarHeader header, std::span<const CalendarEvent> events) {
    header.local_times =
        header.local_times || std::ranges::any_of(events, [](const CalendarEvent& e) { return e.local_hours.has_value(); });
    IcalendarDocument document(out, header);
    document.add(events);
    document.finish();
}

}  // namespace moonleaf
