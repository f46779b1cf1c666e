// The calendar facts of consecutive days, each found from the day before:
// the Gregorian date counts on through its month, the day pillar through the
// sixty-day cycle, the lunar date through the months of the table
// (LunarWalk), and the year and month pillars and the month's two term days
// change only where a month does. Between the days where a month of either
// calendar begins or a term falls, a day only counts on its day numbers and
// one counter of stems, branches and weekdays; day_info_of works it out from
// the epoch.
#pragma once

#include <chrono>

#include "calendar/day_info.h"
#include "calendar/lunar_walk.h"
#include "calendar/solar_terms.h"

namespace moonleaf {

class DayWalk {
public:
    // A day outside the lunar table throws DateOutOfRange "Year out of range.".
    explicit DayWalk(std::chrono::sys_days first);

    // What day_info_of gives for the day.
    const DayInfo& info() const { return info_; }
    std::chrono::sys_days day() const { return day_; }
    std::chrono::weekday weekday() const { return std::chrono::weekday{static_cast<unsigned>(weekday_)}; }
    // 29 or 30: the days of the lunar month the day lies in.
    int lunar_month_length() const { return lunar_.month_length(); }
    // The solar term on the day, 1..24; 0 for none (term_of_day).
    int term() const { return term_; }

    // On to the next day; past the table's last day it throws DateOutOfRange.
    void advance();

private:
    void enter_gregorian_month();
    void mark_term();
    void count_plain_days();
    void take_cycle_day(int cycle);
    // The step onto a day where a month begins or a term falls.
    [[gnu::noinline]] void enter_next_day();

    std::chrono::sys_days day_;
    LunarWalk lunar_;
    DayInfo info_{};
    int weekday_ = 0;  // 0 = Sunday
    int gregorian_month_length_ = 0;
    TermDays term_days_{};
    int first_term_ = 0;  // of the Gregorian month, 1..23 (first_term_of_month)
    int term_ = 0;
    int cycle_ = 0;       // the day's place in the 420 days of stems, branches and weekdays
    int plain_days_ = 0;  // advances ahead that change no month and reach no term day
};

}  // namespace moonleaf
