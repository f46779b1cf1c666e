#include "calendar/lunar_walk.h"

#include "calendar/date_out_of_range.h"

namespace moonleaf {
namespace {

// The number a month at a position carries, and whether it is the leap
// month: the leap month repeats the number of the one before it, and every
// month after it sits one place further on than its number.
void name_month(const LunarYearMonths& months, int position, LunarDate& date) {
    date.leap = months.leap > 0 && position == months.leap + 1;
    date.month = static_cast<std::int16_t>(months.leap > 0 && position > months.leap ? position - 1 : position);
}

}  // namespace

LunarWalk::LunarWalk(std::chrono::sys_days first) : date_(lunar_date_of(first)) {
    k_ = date_.year - lunar_base_year;
    months_ = months_of_lunar_year(k_);
    position_ = date_.month + (months_.leap > 0 && (date_.leap || date_.month > months_.leap) ? 1 : 0);
}

void LunarWalk::enter_year(int k) {
    if (k >= lunar_year_count) throw DateOutOfRange("Year out of range.");
    k_ = k;
    months_ = months_of_lunar_year(k);
    position_ = 1;
    date_.year = static_cast<std::int16_t>(lunar_base_year + k);
}

void LunarWalk::advance() {
    if (date_.day < month_length()) {
        ++date_.day;
        return;
    }
    date_.day = 1;
    // A year without a leap month has no thirteenth.
    if (position_ == 13 || months_.lengths[static_cast<std::size_t>(position_) + 1] == 0) {
        enter_year(k_ + 1);
    } else {
        ++position_;
    }
    name_month(months_, position_, date_);
}

}  // namespace moonleaf
