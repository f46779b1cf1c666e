// Prints, for every day from one Gregorian date to another, the days counted
// from the solar terms and the pillars of Ba Zi practice as the program gives
// them, for the check against another calendar (lunar_check.js):
//
//   term_day_list 1841-01-01 2100-12-31
//
// One line a day, tab-separated: YYYY-MM-DD; the solar term the calendar
// puts on the day (its name, or "-"); the 伏 ("初伏第3天", or "-");
// the nine ("一九第1天", or "-"); the named day (入梅 出梅 春社 秋社 寒食, or
// "-"); the pentad ("立春 初候 东风解冻"); then for a day starting at
// midnight and for one starting at 23:00 the evening before, the year, month
// and day pillars at the day's start ("丙午 庚子 甲申").
#include <chrono>
#include <cstdio>
#include <string>

#include "calendar/day_computation.h"
#include "calendar/solar_terms.h"
#include "calendar/term_counted_days.h"
#include "calendar/term_counted_names.h"
#include "pillars/practice_pillars.h"
#include "support/day_list_arguments.h"

namespace {

using namespace moonleaf;

constexpr const char* stems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* branches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
constexpr const char* terms[] = {"",     "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满",
                                 "芒种", "夏至", "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露",
                                 "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};

std::string pair(int stem, int branch) { return std::string(stems[stem]) + branches[branch]; }

std::string pillars(const YearMonthPillars& p, const DayInfo& info) {
    return pair(p.year_stem, p.year_branch) + " " + pair(p.month_stem, p.month_branch) + " " +
           pair(info.day_stem, info.day_branch);
}

}  // namespace

int main(int argc, char** argv) {
    std::chrono::sys_days first, last;
    if (argc != 3 || !read_day_argument(argv[1], first) || !read_day_argument(argv[2], last)) {
        std::fputs("usage: term_day_list YYYY-MM-DD YYYY-MM-DD\n", stderr);
        return 2;
    }
    for (std::chrono::sys_days day = first; day <= last; day += std::chrono::days{1}) {
        const Date ymd{day};
        const TermCountedDays counted = term_counted_days_of(ymd);
        const DayInfo info = day_info_of(ymd);
        std::string fu = "-", nine = "-", mark = "-";
        if (counted.fu.period != FuPeriod::none)
            fu = std::string(fu_period_names[static_cast<std::size_t>(counted.fu.period)]) + "第" +
                 std::to_string(counted.fu.day) + "天";
        if (counted.nine.nine != 0)
            nine = std::string(nine_names[static_cast<std::size_t>(counted.nine.nine)]) + "第" +
                   std::to_string(counted.nine.day) + "天";
        if (counted.mark != TermCountedMark::none) mark = term_counted_mark_names[static_cast<std::size_t>(counted.mark)];
        const std::string pentad = std::string(terms[counted.pentad.term]) + " " +
                                   pentad_ordinals[static_cast<std::size_t>(counted.pentad.which)] + " " +
                                   pentad_names[static_cast<std::size_t>(counted.pentad.index())];
        std::printf("%04d-%02d-%02d\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", year_of(ymd), month_of(ymd), day_of(ymd),
                    term_of_day(info) == 0 ? "-" : terms[term_of_day(info)], fu.c_str(),
                    nine.c_str(), mark.c_str(), pentad.c_str(),
                    pillars(practice_pillars_of(ymd, DayPillarStart::midnight).at_start, info).c_str(),
                    pillars(practice_pillars_of(ymd, DayPillarStart::hour_23).at_start, info).c_str());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
