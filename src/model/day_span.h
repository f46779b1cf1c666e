// The days a run prints, as Day values: a month's, or a range's, built once
// by walking from the first day (the lunar date counted on, the term days
// and the sky looked up once a month) rather than each day from the epoch.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/date.h"
#include "calendar/day_walk.h"
#include "model/day.h"
#include "notes/day_notes.h"
#include "sky/day_sky.h"

namespace moonleaf {

// Consecutive days, the first first.
struct DaySpan {
    std::vector<Day> days;

    // The day of the month for a span of a month: 1 is its first.
    const Day& day(int day_of_month) const { return days[static_cast<std::size_t>(day_of_month - 1)]; }
    auto begin() const { return days.begin(); }
    auto end() const { return days.end(); }
    std::size_t size() const { return days.size(); }
    const Day& front() const { return days.front(); }
    const Day& back() const { return days.back(); }
};

// The notes of consecutive years, one table each, the first for first_year;
// the years past them have none.
struct NotesOfYears {
    int first_year = 0;
    std::span<const std::unique_ptr<const DayNotes>> years;

    const DayNotes& of(int year) const;
};

// The days of a month (1..12), with the notes of its year; with the sky
// (the times asked for), its instants. A day outside the lunar table throws
// DateOutOfRange "Year out of range.".
DaySpan month_days(std::int16_t year, std::int16_t month, const DayNotes& notes, const sky::SkyDays* sky = nullptr);

// The days from first to last of one year (not before first), with the
// notes of the year.
DaySpan days_of_year(const Date& first, const Date& last, const DayNotes& notes, const sky::SkyDays* sky = nullptr);

// The days of a month (1..12) of the year, or of the whole year for month
// 0, with the notes of the year.
DaySpan days_of_month_or_year(std::int16_t year, std::int16_t month, const DayNotes& notes,
                              const sky::SkyDays* sky = nullptr);

// The months of a run, one after another: a month that follows the one
// before is walked on from that month's last day rather than from the
// epoch, and every month fills the same vector of days. A month is the one
// month_days gives; it lasts until the next is asked for.
class MonthsInTurn {
public:
    const DaySpan& month(std::int16_t year, std::int16_t month, const DayNotes& notes,
                         const sky::SkyDays* sky = nullptr);

private:
    std::optional<DayWalk> walk_;  // on the last day of the month before
    DaySpan days_;
};

// The twelve months of a year, January first, with the notes of the year.
std::array<DaySpan, 12> months_of_year(std::int16_t year, const DayNotes& notes);

// The days from first to last (not before first), each with the notes of
// its own year.
DaySpan days_between(const Date& first, const Date& last, const NotesOfYears& notes,
                     const sky::SkyDays* sky = nullptr);

}  // namespace moonleaf
