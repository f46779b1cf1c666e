/*
 * Floors a UT instant to whole Unix seconds, then shifts it by the offset and splits it into date
 * and clock.
 */
#include "sky/civil_time.h"

#include <chrono>
#include <cmath>

namespace moonleaf::sky {

std::int64_t unix_seconds_of(UtDate ut) {
    return static_cast<std::int64_t>(std::floor(j2000_unix_seconds + ut.days * seconds_a_day));
}

CivilTime civil_time_of(UtDate ut, int offset_seconds) {
    const std::int64_t local = unix_seconds_of(ut) + offset_seconds;
    // Division truncates toward zero, so negatives are rounded down by hand: -1 gives day -1 and
    // second 86399, 23:59:59 on 1969-12-31.
    const std::int64_t day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    const std::int64_t second_of_day = local - day * 86400;
    CivilTime time;
    time.date = Date{std::chrono::sys_days{std::chrono::days{day}}};
    time.hour = static_cast<int>(second_of_day / 3600);
    time.minute = static_cast<int>(second_of_day / 60 % 60);
    time.second = static_cast<int>(second_of_day % 60);
    time.offset_seconds = offset_seconds;
    return time;
}

}  // namespace moonleaf::sky
