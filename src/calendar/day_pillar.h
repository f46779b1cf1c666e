// The day pillar: the sixty-day cycle runs on regardless of months and years.
#pragma once

#include <chrono>

#include "calendar/lunar_date.h"

namespace moonleaf {

// 3 February 1840, day 0 of the lunar count, was a Ren-Chen day.
inline constexpr int epoch_day_stem = 8;
inline constexpr int epoch_day_branch = 4;

constexpr int day_stem_of(std::chrono::sys_days day) {
    return ((days_since_lunar_epoch(day) + epoch_day_stem) % 10 + 10) % 10;
}
constexpr int day_branch_of(std::chrono::sys_days day) {
    return ((days_since_lunar_epoch(day) + epoch_day_branch) % 12 + 12) % 12;
}

}  // namespace moonleaf
