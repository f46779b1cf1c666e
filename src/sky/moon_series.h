// The form of the Moon's series (elp_mpp02_series.h): each coordinate is a
// polynomial in T, Julian centuries from J2000 TT, whose coefficients are
// sums of sines, so that a coordinate is
//   sum over p of T^p * sum over its terms of A sin(P0 + P1 T + ... + P4 T^4).
#pragma once

#include <span>

namespace moonleaf::sky {

struct MoonTerm {
    double amplitude;  // seconds of arc (longitude, latitude) or kilometres
    double phase[5];   // radians: P0 .. P4
};

// A coordinate's sums of sines, by power of T (at most four).
using MoonCoordinate = std::span<const std::span<const MoonTerm>>;

struct MoonSeries {
    const double* mean_longitude;  // W1, radians: five coefficients in T
    MoonCoordinate longitude;      // added to W1, seconds of arc
    MoonCoordinate latitude;       // seconds of arc
    MoonCoordinate distance;       // kilometres
};

}  // namespace moonleaf::sky
