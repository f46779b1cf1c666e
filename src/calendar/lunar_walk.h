// The lunar dates of consecutive days, found from the first by counting on
// through the months of the table rather than each from its start, with the
// length of the month each falls in.
#pragma once

#include <chrono>

#include "calendar/lunar_date.h"
#include "calendar/lunar_year_table.h"

namespace moonleaf {

class LunarWalk {
public:
    // A day outside the table throws DateOutOfRange "Year out of range.".
    explicit LunarWalk(std::chrono::sys_days first);

    const LunarDate& date() const { return date_; }
    // 29 or 30: the days of the lunar month the date lies in.
    int month_length() const { return months_.lengths[static_cast<std::size_t>(position_)]; }
    // On to the next day; past the table's last day it throws DateOutOfRange.
    void advance();

private:
    void enter_year(int k);

    int k_ = 0;         // the lunar year is lunar_base_year + k_
    int position_ = 1;  // of the month among the year's, 1..13, the leap month after the one it repeats
    LunarYearMonths months_{};
    LunarDate date_{};
};

}  // namespace moonleaf
