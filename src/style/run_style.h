// How a run writes its calendar, resolved once at start-up and read, never
// copied, by every text calendar and every page layout: one record for the
// whole run, as the settings leave it (RunSettings is one). Its page part
// is where the pages put their parts and how large.
#pragma once

#include <optional>

#include "base/date.h"
#include "base/output_form.h"
#include "calendar/gregorian.h"
#include "pillars/practice_pillars.h"
#include "sky/times_request.h"
#include "style/page_layout.h"

namespace moonleaf {

// The language of the months' titles and the weekday heads.
enum class HeadingLanguage { english, chinese };

struct RunStyle : PageLayout {
    // The kind of document, and the encoding and the script of its Chinese:
    // the mode letter's, the reader's locale's when none was given; the
    // pages' script as "Script:" or else the reader's locale ask for it,
    // where the pages draw from a font (the built-in glyphs are simplified).
    OutputForm output = ascii_form;
    // Chinese heads: on pages as "Headings:" or else the reader's locale ask,
    // with a font only; in text for a Chinese reader's UTF-8 calendar. The
    // other codes keep the English heads, as their files always had them.
    HeadingLanguage headings = HeadingLanguage::english;
    // "Week: Monday" or -M: every grid's weeks start on Monday, in text and
    // on the month and year pages.
    WeekStart week_start = WeekStart::sunday;
    // Each week of a grid labelled with its ISO 8601 number: on pages as
    // "Week numbers: yes" or -w ask, in text as -w asks.
    bool week_numbers = false;
    bool bazi = false;  // -8: the pillars in the cells, and the hour pillars after the calendar
    // Today, when the text calendars go to a terminal that shows its cell in
    // reverse video; none for files, pipes, plain terminals and pages.
    std::optional<Date> today_mark;
    // "Times: yes" or -T: the times of the solar terms and the Moon's phases;
    // "Times: local" in the zone of TZ.
    sky::TimesRequest times;
    // "Pillars: practice": the year and month pillars of Ba Zi practice (at
    // the instants of 立春 and the 节) in -1, -8's headings and the agenda;
    // "Day pillar: 23" starts the day at 23:00 the evening before.
    PillarRule pillars{};
    // "Almanac: yes": each day's almanac (宜 and 忌, 冲煞, the 建除 officer, the
    // duty spirit, the lodge) and its days counted from the terms, after -1's
    // line and under each day of the agenda and the note lists.
    bool almanac = false;
};

}  // namespace moonleaf
