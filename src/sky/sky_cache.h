// The instants of a year's sky kept between runs: Earth's position from
// eraEpv00 and the nutation cost some milliseconds a year, many times what
// printing the year does, and the instants never change for a given build
// of the computation. One file a year ("sky-2026") in the user's cache
// directory (base/user_cache.h), holding the Terrestrial Time of each solar
// term and Moon's phase that the year's months have asked for; the zone and
// Delta T are applied after, so the file does not depend on them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sky/sky_events.h"
#include "sky/sky_time.h"

namespace moonleaf::sky {

// Raise this whenever a change to the computation of the instants
// (sky_events.cpp, apparent_longitude.cpp, the ERFA routines called) can
// change one of them by a bit: files of another version are never used.
inline constexpr int sky_model_version = 1;

struct KeptPhase {
    long lunation = 0;  // as sky_events.h counts them
    MoonPhase phase = MoonPhase::new_moon;
    TtDate tt;
};

struct YearInstants {
    std::array<std::optional<TtDate>, 24> terms{};  // (month - 1) * 2 + which
    std::vector<KeptPhase> phases;
};

std::string sky_cache_name(int year);

// The file's bytes: a header naming the format, the model version, ERFA's
// version and the year, a line an instant (its exact bits), and a checksum.
std::string bytes_of_year_instants(int year, const YearInstants& instants);
// The instants of a file, or none when it is damaged, of another version
// or of another year, or holds an instant that cannot be the one named:
// such a file is refused whole.
std::optional<YearInstants> year_instants_of_bytes(std::string_view bytes, int year);

}  // namespace moonleaf::sky
