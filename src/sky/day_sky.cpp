#include "sky/day_sky.h"

#include <chrono>
#include <utility>

#include "sky/sky_instants.h"
#include "sky/sky_time.h"

namespace moonleaf::sky {

namespace {

// 2000-01-01 00:00 UT as a UT date.
UtDate midnight_ut(const Date& date) {
    const auto days = std::chrono::sys_days{date} - std::chrono::sys_days{date_of(2000, 1, 1)};
    return UtDate{static_cast<double>(days.count()) - 0.5};
}

}  // namespace

SkyDays::SkyDays(ZoneOffset local_offset) : local_offset_(std::move(local_offset)) {}

CivilTime SkyDays::civil(UtDate ut) const {
    const int offset = local_offset_ ? local_offset_(unix_seconds_of(ut)) : china_offset_seconds;
    return civil_time_of(ut, offset);
}

SkyDays::Month& SkyDays::month_of_sky(int year, int month) const {
    // Documents ask for their days in order, so the month asked for is
    // nearly always the last one made: look from the newest back, so that a
    // feed of many years does not search every month before for each day.
    if (!months_.empty() && months_.back().year == year && months_.back().month == month) return months_.back();
    for (auto m = months_.rbegin(); m != months_.rend(); ++m)
        if (m->year == year && m->month == month) return *m;
    Month m{year, month, {}, {}};
    // Civil days lie within 14 hours of UT: the phases of a day before to a
    // day after the month, kept when their civil day is in it.
    const Date first = date_of(year, month, 1);
    const Date next = month == 12 ? date_of(year + 1, 1, 1) : date_of(year, month + 1, 1);
    const TtDate from = tt_of(UtDate{midnight_ut(first).days - 1});
    const TtDate to = tt_of(UtDate{midnight_ut(next).days + 1});
    for (long lunation = lunation_at(TtDate{from.days - 1}); lunation <= lunation_at(TtDate{to.days + 1}); ++lunation) {
        for (const MoonPhase phase :
             {MoonPhase::new_moon, MoonPhase::first_quarter, MoonPhase::full_moon, MoonPhase::last_quarter}) {
            const double mean = mean_phase_days(lunation, phase);
            if (mean < from.days - 1 || mean >= to.days + 1) continue;
            const CivilTime time = civil(ut_of(phase_tt(lunation, phase)));
            if (year_of(time.date) != year || month_of(time.date) != month) continue;
            m.phases.push_back({phase, time});
            m.phase_days |= std::uint32_t{1} << day_of(time.date);
        }
    }
    months_.push_back(std::move(m));
    return months_.back();
}

UtDate SkyDays::term_instant(int year, int month, int which) const {
    Month& m = month_of_sky(year, month);
    std::optional<UtDate>& term = m.terms[static_cast<std::size_t>(which)];
    if (!term) term = ut_of(term_tt(year, month, which));
    return *term;
}

DaySky SkyDays::of(const Date& date, int term) const {
    DaySky day;
    const int year = year_of(date);
    const int month = month_of(date);
    if (term != 0) {
        // A month's first term is the odd one.
        day.term = civil(term_instant(year, month, term % 2 == 1 ? 0 : 1));
    }
    const Month& m = month_of_sky(year, month);
    if ((m.phase_days >> day_of(date) & 1) == 0) return day;
    for (const PhaseTime& p : m.phases) {
        if (p.time.date == date && day.phase_count < day.phases.size()) day.phases[day.phase_count++] = p;
    }
    return day;
}

}  // namespace moonleaf::sky
