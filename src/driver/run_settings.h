// The settings of a run, as the clock, moonleaf.ini, the options and the -r
// files leave them; complete once start-up has checked them. Their style
// part is what the text calendars and the layouts read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date.h"
#include "base/output_form.h"
#include "calendar/gregorian.h"
#include "devices/paper_size.h"
#include "glyphs/chinese_script.h"
#include "icalendar/feed_contents.h"
#include "icalendar/note_recurrence.h"
#include "style/run_style.h"

namespace moonleaf {

// The sizes of the pages' texts: the classic small ones, the legible ones of
// a wall calendar, or those of a wall calendar when the pages draw from a font.
enum class PageStyle { automatic, wall, classic };

struct RunSettings : RunStyle {
    // The sheet: "Paper:" names one, "ml.pw:" and "ml.pl:" give sizes alone.
    Sheet sheet;
    std::int16_t year = 0;
    std::int16_t month = 0;  // 1 to 12, or 0 for every month
    // The pages are the one year page (-m 13 and past with pages), whatever
    // the month and the desk form say.
    bool year_page = false;
    // The day of the month that the one-line form (-1) tells of: the
    // clock's, or the one an ISO date word gave; 1 once -y or -m name a month.
    std::int16_t day = 1;
    DeskMode desk = DeskMode::none;
    std::optional<std::string> output_path;
    // The font that -f or "Font:" names, with its face: FILE, FILE:INDEX or FILE:FAMILY.
    std::optional<std::string> font_name;
    std::int64_t agenda_days = 0;  // -n: the days the agenda lists; 0 for the calendars
    bool utf8_locale = false;  // the reader's characters are UTF-8: the ASCII calendar's notes are too
    // What -i writes: the kinds of event ("ical.events:"), and a reminder so
    // many days before each note's event: each file's "ical.alarm:" is for
    // its notes, and this the default of files without one, moonleaf.ini's
    // (0 for none).
    FeedContents ical_events;
    std::int16_t ical_alarm_days = 0;
    // "ical.recur:": a lunar note as an event for each year, or as one event
    // of all its days.
    NoteRecurrence ical_recur = NoteRecurrence::per_year;
    // "Style: wall" makes the pages legible from across a room, as a font
    // does unless "Style: classic" keeps the small sizes; see wall_sizes.h.
    PageStyle page_style = PageStyle::automatic;
    bool text_week_numbers = false;  // -w, for a text document's week_numbers
    // The text forms beside the month calendars: a year given alone as a
    // word (as cal takes it) prints the compact year; -3
    // the months before and after the month beside it, in the same form; -1
    // one line for the day.
    bool compact_year = false;
    bool three_months = false;
    bool one_line = false;
};

}  // namespace moonleaf
