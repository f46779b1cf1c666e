#include "sky/day_sky.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "sky/sky_time.h"

namespace moonleaf::sky {

namespace {

// 2000-01-01 00:00 UT as a UT date.
UtDate midnight_ut(const Date& date) {
    const auto days = std::chrono::sys_days{date} - std::chrono::sys_days{date_of(2000, 1, 1)};
    return UtDate{static_cast<double>(days.count()) - 0.5};
}

const KeptPhase* kept_phase(const YearInstants& instants, long lunation, MoonPhase phase) {
    for (const KeptPhase& p : instants.phases)
        if (p.lunation == lunation && p.phase == phase) return &p;
    return nullptr;
}

}  // namespace

SkyDays::SkyDays(ZoneOffset local_offset, std::optional<UserCache> cache)
    : local_offset_(std::move(local_offset)), cache_(std::move(cache)) {}

SkyDays::KeptYear& SkyDays::kept_year(int year) const {
    for (KeptYear& k : kept_)
        if (k.year == year) return k;
    KeptYear k{year, {}, false};
    // A file that is missing or refused is as an empty one: its instants
    // are computed, and the file is replaced by one that holds them.
    if (const std::optional<std::string> bytes = cache_->read(sky_cache_name(year))) {
        if (std::optional<YearInstants> read = year_instants_of_bytes(*bytes, year)) k.instants = std::move(*read);
    }
    kept_.push_back(std::move(k));
    return kept_.back();
}

bool SkyDays::keep_instants() {
    if (!cache_) return true;
    bool kept = true;
    for (KeptYear& k : kept_) {
        if (!k.changed) continue;
        // Not tried again: the next run computes the year anew.
        kept = cache_->write(sky_cache_name(k.year), bytes_of_year_instants(k.year, k.instants)) && kept;
        k.changed = false;
    }
    return kept;
}

CivilTime SkyDays::civil(UtDate ut) const {
    const int offset = local_offset_ ? local_offset_(unix_seconds_of(ut)) : china_offset_seconds;
    return civil_time_of(ut, offset);
}

SkyDays::Month& SkyDays::month_of_sky(int year, int month) const {
    for (Month& m : months_)
        if (m.year == year && m.month == month) return m;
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
            const CivilTime time = civil(ut_of(phase_instant(year, lunation, phase)));
            if (year_of(time.date) == year && month_of(time.date) == month) m.phases.push_back({phase, time});
        }
    }
    months_.push_back(std::move(m));
    return months_.back();
}

TtDate SkyDays::phase_instant(int year, long lunation, MoonPhase phase) const {
    const long key = lunation * 4 + static_cast<int>(phase);
    const auto known = std::find_if(phases_.begin(), phases_.end(), [&](const Phase& p) { return p.key == key; });
    KeptYear* kept = cache_ ? &kept_year(year) : nullptr;
    const KeptPhase* in_file = kept != nullptr ? kept_phase(kept->instants, lunation, phase) : nullptr;
    const TtDate tt = known != phases_.end() ? known->tt
                      : in_file != nullptr   ? in_file->tt
                                             : moon_phase_instant(lunation, phase);
    if (known == phases_.end()) phases_.push_back({key, tt});
    if (kept != nullptr && in_file == nullptr) {
        kept->instants.phases.push_back({lunation, phase, tt});
        kept->changed = true;
    }
    return tt;
}

UtDate SkyDays::term_instant(int year, int month, int which) const {
    Month& m = month_of_sky(year, month);
    std::optional<UtDate>& term = m.terms[static_cast<std::size_t>(which)];
    if (term) return *term;
    if (!cache_) {
        term = ut_of(solar_term_of_month(year, month, which));
        return *term;
    }
    KeptYear& kept = kept_year(year);
    std::optional<TtDate>& in_file = kept.instants.terms[static_cast<std::size_t>((month - 1) * 2 + which)];
    if (!in_file) {
        in_file = solar_term_of_month(year, month, which);
        kept.changed = true;
    }
    term = ut_of(*in_file);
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
    for (const PhaseTime& p : month_of_sky(year, month).phases) {
        if (p.time.date == date && day.phase_count < day.phases.size()) day.phases[day.phase_count++] = p;
    }
    return day;
}

}  // namespace moonleaf::sky
