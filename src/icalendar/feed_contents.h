// What an iCalendar feed holds, kind by kind.
#pragma once

namespace moonleaf {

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
};

}  // namespace moonleaf
