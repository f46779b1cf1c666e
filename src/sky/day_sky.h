// What the sky brings to the days a document prints: the instant of the
// day's solar term and the Moon's phases that fall on it, in civil time. A
// month's instants are computed the first time one of its days is asked
// for, so a document pays only for the months it prints; with a user's
// cache, those of earlier runs are read back from it (sky_cache.h), and
// keep_instants writes back what this run added.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/date.h"
#include "base/user_cache.h"
#include "sky/civil_time.h"
#include "sky/sky_cache.h"
#include "sky/sky_events.h"

namespace moonleaf::sky {

// Seconds east of UTC of the local zone at an instant (seconds since 1970).
using ZoneOffset = std::function<int(std::int64_t)>;

struct PhaseTime {
    MoonPhase phase;
    CivilTime time;
};

struct DaySky {
    std::optional<CivilTime> term;  // the instant of the day's solar term
    std::array<PhaseTime, 2> phases{};
    std::size_t phase_count = 0;
};

class SkyDays {
public:
    // An empty offset keeps UTC+8; without a cache every instant is
    // computed.
    explicit SkyDays(ZoneOffset local_offset = {}, std::optional<UserCache> cache = std::nullopt);

    // The term that the calendar puts on the day (1..24; 0 for none) with
    // its instant, and the phases whose civil day it is.
    DaySky of(const Date& date, int term) const;

    // The instant of the term of a Gregorian month (which 0 the first, 1 the
    // second) in UT, for calendars that take UTC.
    UtDate term_instant(int year, int month, int which) const;

    // Writes the cache file of each year that got instants it did not
    // have, for the next runs: a step of its own, after the document, so
    // that a failure is told (UserCache::write) and nothing that only reads
    // the sky writes a file. True when every file needed was written (or
    // none was); one that cannot be written is done without.
    bool keep_instants();

private:
    struct Month {
        int year;
        int month;
        std::array<std::optional<UtDate>, 2> terms;
        std::vector<PhaseTime> phases;
    };
    struct Phase {
        long key;  // lunation * 4 + quarter
        TtDate tt;
    };
    struct KeptYear {
        int year;
        YearInstants instants;
        bool changed;
    };
    Month& month_of_sky(int year, int month) const;
    // A phase is found once, though two months (the one it falls in, and
    // the one whose edge it lies a day from) look at it; it is kept in the
    // cache file of the year of the month that asked.
    TtDate phase_instant(int year, long lunation, MoonPhase phase) const;
    // The year's instants read from the cache, or none yet.
    KeptYear& kept_year(int year) const;
    CivilTime civil(UtDate ut) const;

    ZoneOffset local_offset_;
    std::optional<UserCache> cache_;
    mutable std::vector<Month> months_;
    mutable std::vector<Phase> phases_;
    mutable std::vector<KeptYear> kept_;
};

}  // namespace moonleaf::sky
