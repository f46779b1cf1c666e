// The settings of a run, as the clock, moonleaf.ini, the options and the -r
// files leave them; complete once start-up has checked them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date.h"
#include "base/output_mode.h"
#include "calendar/gregorian.h"
#include "devices/drawing_device.h"
#include "icalendar/calendar_events.h"
#include "layouts/page_layout.h"
#include "sky/day_sky.h"
#include "text/text_style.h"

namespace moonleaf {

struct RunSettings {
    std::int16_t paper_length = 3507;
    std::int16_t paper_width = 2475;
    // The sheet "Paper:" names; it sets the two sizes above, which the
    // layouts' positions are made for when none is named.
    const PaperSize* paper = nullptr;
    // "Colour: red" prints the marked numbers of the pages, and their notes, in red.
    HolidayMark holiday_mark = HolidayMark::outline;
    std::int16_t year_page_x = 250;
    std::int16_t year_page_y = 175;
    std::int16_t year_page_step = 792;
    std::int16_t month_page_x = 300;
    std::int16_t month_page_y = 100;
    std::int16_t week1_x = 300;
    std::int16_t week1_y = 150;
    std::int16_t week1_d = 1500;
    std::int16_t week2_x = 75;
    std::int16_t week2_y = 150;
    std::int16_t week2_d = 225;
    std::int16_t year = 0;
    std::int16_t month = 0;
    OutputMode output_mode = OutputMode::ascii;
    std::int16_t date_size = 25;
    std::int16_t date_dx = 12;
    std::int16_t date_dy = 249;
    std::int16_t glyph_size = 24;
    std::int16_t chinese_dx = 149;
    std::int16_t chinese_dy = 276;
    DeskMode desk = DeskMode::none;
    std::optional<std::string> output_path;
    // The font that -f or "Font:" names, with its face: FILE, FILE:INDEX or FILE:FAMILY.
    std::optional<std::string> font_name;
    std::int16_t bazi = 0;
    std::int64_t agenda_days = 0;  // -n: the days the agenda lists; 0 for the calendars
    // Today, when the text calendars go to a terminal that shows its cell in
    // reverse video; none for files, pipes and plain terminals.
    std::optional<Date> today_mark;
    bool chinese_locale = false;  // the reader's: the UTF-8 calendars head in Chinese
    // What -i writes: the kinds of event ("ical.events:"), and a reminder so
    // many days before each note's event ("ical.alarm:"; 0 for none).
    FeedContents ical_events;
    std::int16_t ical_alarm_days = 0;
    // "Week: Monday" or -M: every grid's weeks start on Monday; "Week
    // numbers: yes" labels the month pages' weeks with their ISO numbers.
    WeekStart week_start = WeekStart::sunday;
    bool week_numbers = false;
    // "Times: yes" or -T: the times of the solar terms and the Moon's phases;
    // "Times: local" in the zone of TZ.
    sky::TimesRequest times;
};

// Month pages, the year page and week pages are landscape; the two-pages-per-week
// desk form is portrait.
inline bool pages_are_landscape(const RunSettings& s) {
    return s.month == year_page_month || s.desk == DeskMode::none || s.desk == DeskMode::week;
}

// Glyphs are squares of this many dots: the year page keeps to 24 whatever
// the resource files set.
inline int page_glyph_size(const RunSettings& s) { return s.month == year_page_month ? 24 : s.glyph_size; }

// The paper and the orientation of the run's pages. On a named sheet the
// pages move by half of what the sheet is larger (or smaller) than the one
// the layouts are made for, so that they stand as centred on it as there.
inline PageSetup page_setup_of(const RunSettings& s) {
    PageSetup page{s.paper_width, s.paper_length, pages_are_landscape(s), page_glyph_size(s), s.paper};
    if (s.paper != nullptr) {
        const int wider = (s.paper_width - RunSettings{}.paper_width) / 2;
        const int longer = (s.paper_length - RunSettings{}.paper_length) / 2;
        page.shift_x = page.landscape ? longer : wider;
        page.shift_y = page.landscape ? wider : longer;
    }
    return page;
}

// Where the pages put their parts.
inline PageLayout page_layout_of(const RunSettings& s) {
    return {
        {s.year_page_x, s.year_page_y},
        s.year_page_step,
        {s.month_page_x, s.month_page_y},
        {s.week1_x, s.week1_y},
        {s.week2_x, s.week2_y},
        s.week2_d,
        {month_page_cell_size, s.date_size, s.date_dx, s.date_dy, s.chinese_dx, s.chinese_dy, true},
        s.holiday_mark,
        s.week_start,
        s.week_numbers,
    };
}

}  // namespace moonleaf
