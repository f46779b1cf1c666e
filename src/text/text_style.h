// How a text calendar is written: its characters, whether the cells show the
// Ba Zi pillars, the day it marks as today, the language of its heads, and
// the day its weeks start on, with or without their ISO week numbers.
#pragma once

#include <optional>

#include "base/date.h"
#include "base/output_form.h"
#include "calendar/gregorian.h"

namespace moonleaf {

namespace sky {
class SkyDays;
}

struct TextStyle {
    OutputForm output = ascii_form;  // the encoding and the script of the Chinese text
    bool ba_zi = false;
    // Today, shown in reverse video when its month is printed; none for
    // files, pipes and plain terminals.
    std::optional<Date> today;
    // The reader's locale is a Chinese one: the UTF-8 calendars then head
    // their months and weekdays in Chinese. The other codes keep the English
    // heads, as their files always had them.
    bool chinese_heads = false;
    // The weekday of the grids' first column, and of the weekday heads.
    WeekStart week_start = WeekStart::sunday;
    // Each week row of a grid starts with its ISO 8601 week number.
    bool week_numbers = false;
    // The times of the terms and the Moon's phases, listed under each month;
    // none when they are not asked for.
    const sky::SkyDays* sky = nullptr;
};

}  // namespace moonleaf
