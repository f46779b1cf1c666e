/*
 * Walks a month's days in order and keeps an entry only where the pillars or the leap flag differ
 * from the last one kept.
 */
#include "model/month_pillars.h"

namespace moonleaf {

YearMonthPillars lunar_pillars(const DayInfo& info) {
    return {info.year_stem, info.year_branch, info.month_stem, info.month_branch};
}

std::vector<PillarsFrom> pillars_of_month(std::span<const Day> days, PillarRule rule) {
    std::vector<PillarsFrom> out;
    for (const Day& day : days) {
        const auto day_number = static_cast<std::int16_t>(day_of(day.date()));
        PillarsFrom now{day_number, lunar_pillars(day.calendar), day.lunar().leap};
        if (rule.practice) {
            const PracticePillars p = day.practice_pillars(rule.day_start);
            now = {day_number, p.change ? p.change->pillars : p.at_start, false};
            // Only day 1 finds the list empty; a change on it gives two entries for day 1, before
            // and after.
            if (out.empty() && p.change) out.push_back({day_number, p.at_start, false});
        }
        if (out.empty() || out.back().pillars != now.pillars || out.back().leap != now.leap) out.push_back(now);
    }
    return out;
}

}  // namespace moonleaf
