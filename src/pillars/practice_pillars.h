// The year and month pillars as Ba Zi reckons them: the year turns at the
// instant of 立春 and the month at the instant of each 节 (the first term of
// each Gregorian month: 立春, 惊蛰, 清明, ... 小寒), in China's standard time
// (UTC+8), whatever zone the times of a run are shown in. The lunar calendar's
// own pillars (day_info.h) turn on the lunar new year and month instead.
//
// A day is given the pillars at its start, and on the day a 节 falls within,
// the pillars from that instant on as well. Where the day starts is the day
// pillar's convention: at midnight, or at 23:00 the evening before, the 子
// hour that opens the day (both are in use; with 23:00 a 节 between 23:00 and
// midnight already belongs to the next day).
#pragma once

#include <cstdint>
#include <optional>

#include "base/date.h"

namespace moonleaf {

enum class DayPillarStart : std::uint8_t { midnight, hour_23 };

struct YearMonthPillars {
    std::int16_t year_stem = 0;
    std::int16_t year_branch = 0;
    std::int16_t month_stem = 0;
    std::int16_t month_branch = 0;

    friend constexpr bool operator==(const YearMonthPillars&, const YearMonthPillars&) = default;
};

// Which pillars a run shows: the lunar calendar's (the default), or those of
// practice ("Pillars: practice"), the day starting as "Day pillar:" says.
struct PillarRule {
    bool practice = false;
    DayPillarStart day_start = DayPillarStart::midnight;
};

// The pillars of practice that one day shows.
struct PracticePillars {
    YearMonthPillars at_start;
    // The 节 that falls within the day, when one does: the clock time in
    // UTC+8 (the minute that holds the instant; 23:xx the evening before
    // with DayPillarStart::hour_23) and the pillars from then on.
    struct Change {
        std::int8_t hour = 0;
        std::int8_t minute = 0;
        bool evening_before = false;  // at 23:xx of the date before (DayPillarStart::hour_23)
        YearMonthPillars pillars;
    };
    std::optional<Change> change;
};

// For a date of 1841..2100.
PracticePillars practice_pillars_of(const Date& date, DayPillarStart start);

}  // namespace moonleaf
