#include "icalendar/ical_document.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "icalendar/ical_text.h"

namespace moonleaf {
namespace {

using Line = ContentLine<OutputWriter>;

void line(OutputWriter& out, std::string_view name, std::string_view value) { Line(out, name).raw(value); }

void text_line(OutputWriter& out, std::string_view name, std::string_view text) { Line(out, name).text(text); }

// A line that never reaches the fold, a name and its value with the line's
// end ("BEGIN:VEVENT\r\n"), written whole: every event has a dozen.
void whole_line(OutputWriter& out, std::string_view line_and_end) { out.literal(line_and_end); }

// "DTSTART;VALUE=DATE:20260101", made in one piece: the name is one of the
// few short ones of a date.
void date_line(OutputWriter& out, std::string_view name, const Date& day) {
    struct Piece {
        char text[48];
        std::size_t size = 0;
        void literal(std::string_view bytes) {
            std::memcpy(text + size, bytes.data(), bytes.size());
            size += bytes.size();
        }
    } piece;
    if (name.size() + 1 + 8 + 2 > sizeof piece.text) {
        Line value(out, name);
        put_date(value, day);
        return;
    }
    piece.literal(name);
    piece.literal(":");
    put_date(piece, day);
    piece.literal("\r\n");
    out.literal({piece.text, piece.size});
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

// stamp_line: the run's "DTSTAMP:...\r\n", the same in every event.
void write_event(OutputWriter& out, const CalendarEvent& event, std::string_view stamp_line, std::string_view zone) {
    whole_line(out, "BEGIN:VEVENT\r\n");
    line(out, "UID", event.uid);
    whole_line(out, stamp_line);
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
        whole_line(out, "DURATION:PT0S\r\n");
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
        whole_line(out, !event.working_day ? "CATEGORIES:HOLIDAY\r\n"
                        : event.holiday    ? "CATEGORIES:HOLIDAY,WORKDAY\r\n"
                                           : "CATEGORIES:WORKDAY\r\n");
    }
    // Phones mark the days off and the working days of the arrangement.
    if (event.official != DayBadge::none)
        whole_line(out, event.official == DayBadge::day_off ? "X-APPLE-SPECIAL-DAY:WORK-HOLIDAY\r\n"
                                                            : "X-APPLE-SPECIAL-DAY:ALTERNATE-WORKDAY\r\n");
    // The day stays free in the client's schedule; working hours are busy.
    whole_line(out, event.local_hours ? "TRANSP:OPAQUE\r\n" : "TRANSP:TRANSPARENT\r\n");
    if (event.alarm_minutes > 0 || event.alarm_days > 0) {
        whole_line(out, "BEGIN:VALARM\r\n");
        whole_line(out, "ACTION:DISPLAY\r\n");
        text_line(out, "DESCRIPTION", event.summary);
        trigger_line(out, event);
        whole_line(out, "END:VALARM\r\n");
    }
    whole_line(out, "END:VEVENT\r\n");
}

}  // namespace

IcalendarDocument::IcalendarDocument(OutputWriter& out, const CalendarHeader& header)
    : out_(out), stamp_line_("DTSTAMP:" + utc_stamp(header.stamp) + "\r\n"), zone_(header.zone.name) {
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
    for (const CalendarEvent& event : events) write_event(out_, event, stamp_line_, zone_);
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
