#include "calendar/day_walk.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "calendar/day_computation.h"
#include "calendar/gregorian.h"

namespace moonleaf {
namespace {

// The day's stem and branch and its weekday repeat together every 420 days
// (10, 12 and 7 have that least common multiple): day c of the cycle has stem
// c % 10, branch c % 12 and weekday c % 7, so one counter turns all three.
struct CycleDay {
    std::int16_t stem;
    std::int16_t branch;
    int weekday;  // 0 = Sunday
};

constexpr int cycle_length = 420;

constexpr std::array<CycleDay, cycle_length> cycle_days = [] {
    std::array<CycleDay, cycle_length> days{};
    for (int c = 0; c < cycle_length; ++c)
        days[static_cast<std::size_t>(c)] = {static_cast<std::int16_t>(c % 10), static_cast<std::int16_t>(c % 12), c % 7};
    return days;
}();

// The place in the cycle of the day with these: the sixty-day cycle's place
// c60 has c60 % 10 == stem and c60 % 12 == branch; 60 days move the weekday
// on by 4, and 2 undoes 4 modulo 7.
int cycle_place(int stem, int branch, int weekday) {
    const int c60 = ((6 * stem - 5 * branch) % 60 + 60) % 60;
    const int sixties = ((2 * (weekday - c60)) % 7 + 7) % 7;
    return c60 + 60 * sixties;
}

}  // namespace

DayWalk::DayWalk(std::chrono::sys_days first)
    : day_(first), lunar_(first), info_(day_info_of(Date{first}, lunar_.date())),
      weekday_(static_cast<int>(std::chrono::weekday{first}.c_encoding())),
      cycle_(cycle_place(info_.day_stem, info_.day_branch, weekday_)) {
    enter_gregorian_month();
    mark_term();
    count_plain_days();
}

void DayWalk::enter_gregorian_month() {
    const int year = year_of(info_.date);
    const int month = month_of(info_.date);
    gregorian_month_length_ = month_length(year, month);
    term_days_ = term_days(year, month);
    first_term_ = first_term_of_month(month);
}

void DayWalk::mark_term() {
    const int day = day_of(info_.date);
    info_.is_first_term = day == term_days_.first;
    info_.is_second_term = day == term_days_.second;
    term_ = info_.is_first_term ? first_term_ : info_.is_second_term ? first_term_ + 1 : 0;
}

// The days that follow with neither month ending and no term falling: the
// next Gregorian month, the next lunar month and the next term day each want
// the full step, and so does the cycle's turn.
void DayWalk::count_plain_days() {
    const int day = day_of(info_.date);
    int plain = std::min(gregorian_month_length_ - day, lunar_.month_length() - info_.lunar.day);
    // The cycle's turn back to its start comes every 420 days.
    plain = std::min(plain, cycle_length - 1 - cycle_);
    if (day < term_days_.first) {
        plain = std::min(plain, term_days_.first - day - 1);
    } else if (day < term_days_.second) {
        plain = std::min(plain, term_days_.second - day - 1);
    }
    plain_days_ = plain;
}

void DayWalk::advance() {
    if (plain_days_ == 0) {
        enter_next_day();
        return;
    }
    // Most days: the day numbers and the cycle count on, and a term day
    // before is over. The lunar walk waits on the day the run began.
    --plain_days_;
    day_ += std::chrono::days{1};
    ++info_.lunar.day;
    info_.date = Date{info_.date.year(), info_.date.month(), info_.date.day() + std::chrono::days{1}};
    info_.is_first_term = false;
    info_.is_second_term = false;
    term_ = 0;
    take_cycle_day(cycle_ + 1);
}

void DayWalk::take_cycle_day(int cycle) {
    cycle_ = cycle;
    const CycleDay& c = cycle_days[static_cast<std::size_t>(cycle)];
    info_.day_stem = c.stem;
    info_.day_branch = c.branch;
    weekday_ = c.weekday;
}

void DayWalk::enter_next_day() {
    // The lunar walk catches up with the plain days, all inside its month,
    // then steps: past the table's end it throws on the day the walk stands on.
    while (lunar_.date().day < info_.lunar.day) lunar_.advance();
    lunar_.advance();
    day_ += std::chrono::days{1};
    info_.lunar = lunar_.date();
    if (info_.lunar.day == 1) set_year_and_month_pillars(info_);
    take_cycle_day(cycle_ == cycle_length - 1 ? 0 : cycle_ + 1);
    const int day = day_of(info_.date);
    if (day < gregorian_month_length_) {
        info_.date = Date{info_.date.year(), info_.date.month(), std::chrono::day{static_cast<unsigned>(day + 1)}};
    } else {
        const int month = month_of(info_.date);
        info_.date = month == 12 ? date_of(year_of(info_.date) + 1, 1, 1) : date_of(year_of(info_.date), month + 1, 1);
        enter_gregorian_month();
    }
    mark_term();
    count_plain_days();
}

}  // namespace moonleaf
