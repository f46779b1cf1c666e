// The lines above a UTF-8 month grid in Chinese, for a reader whose locale is
// a Chinese one: the Gregorian month (2027年9月) with the lunar years its days
// fall in, by stem and branch and by animal (丁未年 羊年), and the weekdays
// (日 一 二 三 四 五 六) at the columns the English names stand at.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/output_form.h"
#include "base/output_writer.h"
#include "calendar/day_info.h"
#include "calendar/gregorian.h"
#include "text/chinese_text.h"

namespace moonleaf {

// The title line of a month, centred over the grid as the English one: the
// first day of the month gives its Gregorian year and month, and it and the
// last day the lunar years. indent is the width of the week numbers left of
// the grid, when shown.
void write_chinese_month_title(OutputWriter& out, const OutputForm& form, const DayInfo& first_day, const DayInfo& last_day,
                               std::size_t indent = 0);

// The start of the title line with Ba Zi: the same further left, leaving room
// for the year and month pillars that follow.
void write_chinese_ba_zi_title_start(OutputWriter& out, const OutputForm& form, const DayInfo& first_day,
                                     const DayInfo& last_day, std::size_t indent = 0);

// The weekdays, ten columns each, from the week's first day.
void write_chinese_weekday_line(OutputWriter& out, WeekStart week_start);

}  // namespace moonleaf
