// The days the almanacs count from the solar terms: the three periods of
// the dog days (三伏), the nine nines of winter (数九), the start and end of
// the plum rains (入梅, 出梅), the two altar days (春社, 秋社), the cold-food
// day (寒食) and the pentad (物候) a day lies in, three to a term.
//
// Each counts days of the sixty-day cycle from the day the calendar puts a
// term on (solar_terms.h), and the term's own day counts as the first: a 庚
// day that is 夏至 itself is the first 庚 day of the count.
//   初伏 begins on the third 庚 day from 夏至, 中伏 ten days later, and 末伏
//   on the first 庚 day from 立秋, so that 中伏 lasts 10 days or, when 立秋
//   falls after the fourth 庚 day, 20; 初伏 and 末伏 last 10.
//   一九 begins on the day of 冬至; each nine lasts nine days, 81 in all.
//   入梅 is the first 丙 day from 芒种, 出梅 the first 未 day from 小暑 (the
//   rule of the Jiangnan almanacs; the weather service's dates, from the
//   rains themselves, differ year by year).
//   春社 and 秋社 are the fifth 戊 day from 立春 and from 立秋.
//   寒食 is the day before 清明.
//   A term's pentads begin on its day and 5 and 10 days later; the third
//   lasts until the next term's day.
#pragma once

#include <cstdint>
#include <string>

#include "base/date.h"

namespace moonleaf {

enum class FuPeriod : std::uint8_t { none, first, middle, last };  // 初伏 中伏 末伏

struct FuDay {
    FuPeriod period = FuPeriod::none;
    std::int8_t day = 0;  // 1..10, or 1..20 in a 中伏 of 20 days
};

struct NineDay {
    std::int8_t nine = 0;  // 1..9, 0 outside the nines
    std::int8_t day = 0;   // 1..9
};

// The days that carry a name of their own; at most one falls on a day.
enum class TermCountedMark : std::uint8_t { none, plum_rains_begin, plum_rains_end, spring_altar, autumn_altar, cold_food };

struct Pentad {
    std::int8_t term = 0;   // 1..24 (立春 first): the term it belongs to
    std::int8_t which = 0;  // 0..2: 初候, 二候, 三候
    // 0..71, 立春's first pentad 0.
    constexpr int index() const { return (term - 1) * 3 + which; }
};

struct TermCountedDays {
    FuDay fu;
    NineDay nine;
    TermCountedMark mark = TermCountedMark::none;
    Pentad pentad;
};

// The counted days of a date of 1841..2100.
TermCountedDays term_counted_days_of(const Date& date);

// A day of the dog days or of the nines as the almanacs name it, in UTF-8:
// 初伏第1天, 一九第3天.
std::string fu_day_name(const FuDay& day);
std::string nine_day_name(const NineDay& day);

}  // namespace moonleaf
