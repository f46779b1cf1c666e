#include <gtest/gtest.h>

#include "calendar/gregorian.h"

namespace moonleaf {
namespace {

TEST(WeekdayOfNewYear, JulianAndGregorianYears) {
    const struct { int year, weekday; } cases[] = {
        {1752, 3}, {1753, 1}, {1800, 3}, {1841, 5}, {1900, 1}, {1993, 5}, {2000, 6}, {2060, 4}, {2061, 6}};
    for (const auto& c : cases) EXPECT_EQ(weekday_of_new_year(static_cast<std::int16_t>(c.year)), c.weekday) << c.year;
}

}  // namespace
}  // namespace moonleaf
