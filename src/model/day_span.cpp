#include "model/day_span.h"

#include <chrono>
#include <cstddef>

#include "calendar/day_walk.h"
#include "calendar/gregorian.h"

namespace moonleaf {
namespace {

using std::chrono::sys_days;

// The day's notes and marks from its year's table.
void take_notes(const DayNotes& notes, Day& day) {
    const auto slot = static_cast<std::size_t>(note_slot(month_of(day.date()), day_of(day.date())));
    day.notes = notes.day_notes[slot];
    day.holiday = notes.holiday[slot] != 0;
    day.working_day = notes.working_day[slot] != 0;
    day.badge = notes.badge_at(slot);
    day.mark_alarm_days = notes.mark_alarm_days[slot];
}

// The term's instant and the Moon's phases, when the times are asked for.
void take_sky(const sky::SkyDays* sky, Day& day) {
    if (sky == nullptr) return;
    day.sky = sky->of(day.date(), day.term);
    if (day.term != 0) {
        // A month's first term is the odd one.
        const sky::UtDate ut = sky->term_instant(year_of(day.date()), month_of(day.date()), day.term % 2 == 1 ? 0 : 1);
        day.term_utc_seconds = sky::unix_seconds_of(ut);
    }
}

// Walks on from the walk's day to last, one Day each appended to days, the
// notes of a day's year given for it; the walk stays on last.
template <typename NotesOf>
void walk_on(DayWalk& walk, sys_days last, NotesOf notes_of, const sky::SkyDays* sky, std::vector<Day>& days) {
    // A day of the empty table keeps the Day's own notes and marks: none.
    const DayNotes* const none = &no_day_notes();
    for (;;) {
        Day& day = days.emplace_back();
        day.calendar = walk.info();
        day.weekday = walk.weekday();
        day.lunar_month_length = static_cast<std::int16_t>(walk.lunar_month_length());
        day.term = walk.term();
        take_sky(sky, day);
        if (const DayNotes& notes = notes_of(year_of(day.date())); &notes != none) take_notes(notes, day);
        if (walk.day() == last) break;
        walk.advance();
    }
}

// Walks the days from the first, one Day each, the notes of a day's year
// given for it.
template <typename NotesOf>
DaySpan walk_days(sys_days first, sys_days last, NotesOf notes_of, const sky::SkyDays* sky) {
    DaySpan span;
    if (last < first) return span;
    span.days.reserve(static_cast<std::size_t>((last - first).count() + 1));
    DayWalk walk(first);
    walk_on(walk, last, notes_of, sky, span.days);
    return span;
}

}  // namespace

const DayNotes& NotesOfYears::of(int year) const {
    const int index = year - first_year;
    if (index < 0 || static_cast<std::size_t>(index) >= years.size() || !years[static_cast<std::size_t>(index)])
        return no_day_notes();
    return *years[static_cast<std::size_t>(index)];
}

DaySpan month_days(std::int16_t year, std::int16_t month, const DayNotes& notes, const sky::SkyDays* sky) {
    return days_of_year(date_of(year, month, 1), date_of(year, month, month_length(year, month)), notes, sky);
}

DaySpan days_of_year(const Date& first, const Date& last, const DayNotes& notes, const sky::SkyDays* sky) {
    return walk_days(sys_days{first}, sys_days{last}, [&notes](int) -> const DayNotes& { return notes; }, sky);
}

DaySpan days_of_month_or_year(std::int16_t year, std::int16_t month, const DayNotes& notes, const sky::SkyDays* sky) {
    if (month != 0) return month_days(year, month, notes, sky);
    return days_of_year(date_of(year, 1, 1), date_of(year, 12, 31), notes, sky);
}

std::array<DaySpan, 12> months_of_year(std::int16_t year, const DayNotes& notes) {
    std::array<DaySpan, 12> months;
    for (std::size_t m = 0; m < months.size(); ++m)
        months[m] = month_days(year, static_cast<std::int16_t>(m + 1), notes);
    return months;
}

DaySpan days_between(const Date& first, const Date& last, const NotesOfYears& notes, const sky::SkyDays* sky) {
    return walk_days(sys_days{first}, sys_days{last}, [&notes](int year) -> const DayNotes& { return notes.of(year); },
                     sky);
}

const DaySpan& MonthsInTurn::month(std::int16_t year, std::int16_t month, const DayNotes& notes,
                                   const sky::SkyDays* sky) {
    const sys_days first{date_of(year, month, 1)};
    const sys_days last{date_of(year, month, month_length(year, month))};
    if (walk_ && walk_->day() + std::chrono::days{1} == first) {
        walk_->advance();
    } else {
        walk_.emplace(first);
    }
    days_.days.clear();
    walk_on(*walk_, last, [&notes](int) -> const DayNotes& { return notes; }, sky, days_.days);
    return days_;
}

}  // namespace moonleaf
