/*
 * Chooses the second that a run is stamped with, from the environment or the platform's clock, and
 * spells such a second out as digits by plain UTC arithmetic, so the local time zone plays no
 * part.
 */
#include "base/run_time.h"

#include <charconv>
#include <chrono>
#include <string>
#include <utility>

#include "base/date.h"

namespace moonleaf {

std::optional<std::int64_t> run_time_utc(Platform& platform) {
    const std::optional<std::string> fixed = platform.environment(fixed_time_variable);
    // Empty counts as unset, as the convention has it.
    if (!fixed || fixed->empty()) return platform.utc_seconds();
    std::int64_t seconds = 0;
    for (const char c : *fixed) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = 10 * seconds + (c - '0');
        // Checked after each digit, so the next multiplication by ten starts from a bounded value
        // and cannot overflow, however long the text is.
        if (seconds > last_stamp_seconds) return std::nullopt;
    }
    return seconds;
}

std::string utc_digits(std::int64_t seconds) {
    // Rounds down rather than toward zero, which keeps in_day within 0 to 86399: -1 gives day -1
    // and second 86399.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const std::int64_t in_day = seconds - days * 86400;
    // sys_days count from 1970-01-01, as the seconds do.
    const Date date{std::chrono::sys_days{std::chrono::days{days}}};
    std::string text;
    for (const auto& [value, width] : {std::pair<std::int64_t, std::size_t>{year_of(date), 4},
                                      {month_of(date), 2},
                                      {day_of(date), 2},
                                      {in_day / 3600, 2},
                                      {in_day / 60 % 60, 2},
                                      {in_day % 60, 2}}) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        const auto count = static_cast<std::size_t>(end - digits);
        // to_chars writes no leading zeros, so March comes out as "3" and becomes "03" here.
        if (count < width) text.append(width - count, '0');
        text.append(digits, count);
    }
    return text;
}

}  // namespace moonleaf
