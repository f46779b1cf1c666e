// The day-by-day answers of the calendar library the lunar year table was
// generated from (tests/fixtures/lunar_days.txt): per Gregorian month its two
// solar-term days and the days that begin a lunar month.
#pragma once

#include <map>
#include <utility>

namespace moonleaf::testing {

struct MonthStart {
    int month;
    bool leap;
};

struct FixtureMonth {
    int first_term = 0;
    int second_term = 0;
    std::map<int, MonthStart> starts;  // by Gregorian day
};

// Keyed by (year, month), February 1840 to January 2101.
const std::map<std::pair<int, int>, FixtureMonth>& lunar_fixture();

}  // namespace moonleaf::testing
