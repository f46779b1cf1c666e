#include "sky/sky_time.h"

namespace moonleaf::sky {

// Delta T from the polynomials of Espenak and Meeus, Five Millennium Canon of
// Solar Eclipses, 2006, as published by NASA's eclipse pages ("Polynomial
// Expressions for Delta T"): piecewise fits to the observed values up to
// 2005, and its extrapolation after. Only the pieces for 1800-2150 are kept,
// the years the lunar table spans.
double delta_t_seconds(double y) {
    if (y < 1860) {
        const double t = y - 1800;
        return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * t * t * t - 0.00037436 * t * t * t * t +
               0.0000121272 * t * t * t * t * t - 0.0000001699 * t * t * t * t * t * t +
               0.000000000875 * t * t * t * t * t * t * t;
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * t * t * t * t +
               t * t * t * t * t / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t +
               0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

UtDate ut_of(TtDate tt) { return {tt.days - delta_t_seconds(decimal_year_of(tt)) / seconds_a_day}; }

TtDate tt_of(UtDate ut) {
    // Delta T changes by well under a second in the minute it shifts the
    // year by, so one evaluation at the UT instant settles it.
    const TtDate near{ut.days};
    return {ut.days + delta_t_seconds(decimal_year_of(near)) / seconds_a_day};
}

}  // namespace moonleaf::sky
