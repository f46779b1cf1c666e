// Months side by side, as a terminal shows them whole: each week on two
// lines, the day numbers and under each its lunar mark. ASCII puts three
// months across in three columns a day, UTF-8 two months in five columns a
// day (a Chinese character is two columns); neither passes 80 columns, week
// numbers included.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/output_writer.h"
#include "style/run_style.h"

namespace moonleaf {

// One month of a compact calendar.
struct CompactMonth {
    std::int16_t year = 0;
    std::int16_t month = 0;
};

// Whether a text encoding has the compact forms: ASCII and UTF-8, the codes
// of terminals. GB, BIG-5 and HZ files keep their month calendars.
constexpr bool has_compact_form(TextEncoding encoding) {
    return encoding == TextEncoding::ascii || encoding == TextEncoding::utf8;
}

// The month before, the month and the month after, those of them that the
// lunar table holds whole (1841 to 2100).
std::vector<CompactMonth> months_around(std::int16_t year, std::int16_t month);

// The twelve months of a year under the year's title, each titled by its name.
void print_compact_year(OutputWriter& out, const RunStyle& style, std::int16_t year);

// The month before, the month and the month after, in one row, each titled
// by its name and year; across a new year the neighbours are of the years
// before and after.
void print_three_months(OutputWriter& out, const RunStyle& style, std::int16_t year, std::int16_t month);

// The name a compact cell gives the first day of a lunar month: 正月 ... 十月,
// 十一月, 十二月, as the other outputs name them, and for a leap month 闰 (閏)
// before the month's number: 闰六, 闰十一. A name of three characters runs on
// into the next day's place, whose mark (初二) it replaces.
std::string_view compact_lunar_month_name(int month, bool leap, bool traditional);

}  // namespace moonleaf
