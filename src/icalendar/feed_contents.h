// What an iCalendar feed holds, kind by kind.
#pragma once

#include <optional>

namespace moonleaf {

// The hours of a working day, in minutes from local midnight, the start
// before the end: "ical.workday: 09:00-18:00" is 540 to 1080.
struct WorkHours {
    int start_minute = 0;
    int end_minute = 0;
};

// By default the starts of the lunar months, the solar terms and the notes;
// the lunar date of every day (the "alternate calendar" of phone calendars)
// only when asked for.
struct FeedContents {
    bool lunar_days = false;
    bool lunar_months = true;
    bool solar_terms = true;
    bool notes = true;
    // The solar terms as timed events at their instant, in UTC, and not as
    // days ("term-times", which asks for the terms too).
    bool term_times = false;
    // The days off and the working days of an official arrangement alone,
    // without the other notes ("holidays", "workdays"); "notes" holds them
    // as well.
    bool holidays = false;
    bool workdays = false;
    // The Moon's four phases as timed events ("phases").
    bool phases = false;
    // The almanac of every day, and the days counted from the terms
    // ("almanac").
    bool almanac = false;
    // Every working day as a busy stretch of these hours, in local time
    // ("ical.workday:"); none when not asked for.
    std::optional<WorkHours> work_hours = std::nullopt;
};

}  // namespace moonleaf
