/*
 * Copies a day's notes into a list of the caller's own, leaving the year's notes untouched.
 */
#include "model/day.h"

#include <algorithm>
#include <utility>

namespace moonleaf {

std::vector<DayNote> Day::listed_notes() const {
    if (!has_listed_notes()) return {};
    std::vector<DayNote> lines(notes.begin(), notes.end());
    // A badge is set only on official days, so it tells whether the added mark is official.
    const bool official = badge != DayBadge::none;
    const auto add_mark = [&](bool is_holiday) {
        DayNote mark;
        mark.holiday = is_holiday;
        mark.working_day = !is_holiday;
        mark.official = official;
        mark.alarm_days = mark_alarm_days;
        lines.push_back(std::move(mark));
    };
    if (holiday && std::ranges::none_of(notes, &DayNote::holiday)) add_mark(true);
    if (working_day && std::ranges::none_of(notes, &DayNote::working_day)) add_mark(false);
    return lines;
}

}  // namespace moonleaf
