// The Chinese headings that pages drawn from a font carry: the lunar year by
// its stem and branch and its animal (乙巳年 蛇年), and the lunar months a
// Gregorian month spans with the days on which the new ones begin
// (八月 · 九月初一 21日), in either script.
#pragma once

#include <string>

#include "glyphs/chinese_script.h"
#include "model/day.h"
#include "model/day_span.h"

namespace moonleaf {

// The lunar years from the first day's to the last day's (of a Gregorian
// month or year), joined by " · ".
std::u32string lunar_years_heading(const Day& first, const Day& last, ChineseScript script);

// The lunar month of the Gregorian month's first day, then each lunar month
// that begins in it with its first day: "八月 · 九月初一 21日".
std::u32string lunar_months_heading(const DaySpan& month, ChineseScript script);

}  // namespace moonleaf
