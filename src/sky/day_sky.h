// What the sky brings to the days a document prints: the instant of the
// day's solar term and the Moon's phases that fall on it, in civil time. A
// month's instants are looked up (sky_instants.h) and brought to civil time
// the first time one of its days is asked for, so a document pays only for
// the months it prints.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/date.h"
#include "sky/civil_time.h"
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
    // An empty offset keeps UTC+8.
    explicit SkyDays(ZoneOffset local_offset = {});

    // The term that the calendar puts on the day (1..24; 0 for none) with
    // its instant, and the phases whose civil day it is.
    DaySky of(const Date& date, int term) const;

    // The instant of the term of a Gregorian month (which 0 the first, 1 the
    // second) in UT, for calendars that take UTC.
    UtDate term_instant(int year, int month, int which) const;

private:
    struct Month {
        int year;
        int month;
        std::array<std::optional<UtDate>, 2> terms;
        std::vector<PhaseTime> phases;
        // Bit d set when a phase falls on day d of the month: most days have
        // none, and they need not look.
        std::uint32_t phase_days = 0;
    };
    Month& month_of_sky(int year, int month) const;
    CivilTime civil(UtDate ut) const;

    ZoneOffset local_offset_;
    mutable std::vector<Month> months_;
};

}  // namespace moonleaf::sky
