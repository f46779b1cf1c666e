#include "calendar/day_walk.h"

#include "calendar/day_computation.h"
#include "calendar/gregorian.h"

namespace moonleaf {

DayWalk::DayWalk(std::chrono::sys_days first)
    : day_(first), lunar_(first), info_(day_info_of(Date{first}, lunar_.date())),
      weekday_(static_cast<int>(std::chrono::weekday{first}.c_encoding())) {
    enter_gregorian_month();
    mark_term();
}

void DayWalk::enter_gregorian_month() {
    const int year = year_of(info_.date);
    const int month = month_of(info_.date);
    gregorian_month_length_ = month_length(year, month);
    term_days_ = term_days(year, month);
}

void DayWalk::mark_term() {
    const int day = day_of(info_.date);
    info_.is_first_term = day == term_days_.first;
    info_.is_second_term = day == term_days_.second;
    term_ = term_of_day(info_);
}

void DayWalk::advance() {
    // The lunar walk first: past the table's end it throws with nothing changed.
    lunar_.advance();
    day_ += std::chrono::days{1};
    info_.lunar = lunar_.date();
    if (info_.lunar.day == 1) set_year_and_month_pillars(info_);
    info_.day_stem = static_cast<std::int16_t>(info_.day_stem == 9 ? 0 : info_.day_stem + 1);
    info_.day_branch = static_cast<std::int16_t>(info_.day_branch == 11 ? 0 : info_.day_branch + 1);
    weekday_ = weekday_ == 6 ? 0 : weekday_ + 1;
    const int day = day_of(info_.date);
    if (day < gregorian_month_length_) {
        info_.date = Date{info_.date.year(), info_.date.month(), std::chrono::day{static_cast<unsigned>(day + 1)}};
    } else {
        const int month = month_of(info_.date);
        info_.date = month == 12 ? date_of(year_of(info_.date) + 1, 1, 1) : date_of(year_of(info_.date), month + 1, 1);
        enter_gregorian_month();
    }
    mark_term();
}

}  // namespace moonleaf
