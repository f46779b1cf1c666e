#include <algorithm>
#include <iterator>

#include "sky/delta_t_table.h"
#include "sky/sky_time.h"

namespace moonleaf::sky {

namespace {

using delta_t_table::measured;

constexpr auto measured_count = std::size(measured);
constexpr delta_t_table::Point last_measured = measured[measured_count - 1];
// The rate of the last year measured: over twelve months, so that the
// Earth's yearly and half-yearly swings in speed cancel.
constexpr delta_t_table::Point year_before = measured[measured_count - 13];
constexpr double last_rate = (last_measured.seconds - year_before.seconds) / (last_measured.year - year_before.year);
// The long-term bend of Delta T from the tides' braking of the Earth,
// 32 s a century squared in the parabola -20 + 32 ((year - 1820) / 100)^2
// that Morrison and Stephenson fitted to 2,700 years of eclipses: half its
// second derivative, in seconds a year squared.
constexpr double tidal_bend = 32.0 / (100.0 * 100.0);

}  // namespace

// Delta T as measured (delta_t_table.h), interpolated linearly between its
// half-yearly and then monthly values (the curve bends by well under a
// tenth of a second in half a year). After the last value measured, a
// prediction: the parabola that leaves the last value at the rate of its
// last year and bends as the tides bend the long-term trend. The decade
// swings of the Earth's core, which set today's rate, cannot be foreseen;
// the tides' braking can. Before the table's first year (1830, a decade
// before the calendar's first) its first value stands.
double delta_t_seconds(double y) {
    if (y >= last_measured.year) {
        const double t = y - last_measured.year;
        return last_measured.seconds + last_rate * t + tidal_bend * t * t;
    }
    if (y <= measured[0].year) return measured[0].seconds;
    const auto* after = std::upper_bound(std::begin(measured), std::end(measured), y,
                                         [](double year, const delta_t_table::Point& p) { return year < p.year; });
    const auto* before = after - 1;
    const double f = (y - before->year) / (after->year - before->year);
    return before->seconds + f * (after->seconds - before->seconds);
}

double last_measured_delta_t_year() { return last_measured.year; }

double delta_t_uncertainty_seconds(double y) {
    if (y >= last_measured.year) {
        const double n = y - last_measured.year;
        return 0.1 * n + 0.017 * n * n;
    }
    // Atomic clocks from 1955; before, the timings of occultations of stars
    // by the Moon, fewer and coarser the earlier.
    if (y >= 1955) return 0.01;
    if (y >= 1900) return 0.1;
    if (y >= 1860) return 0.5;
    return 1.0;
}

UtDate ut_of(TtDate tt) { return {tt.days - delta_t_seconds(decimal_year_of(tt)) / seconds_a_day}; }

TtDate tt_of(UtDate ut) {
    // Delta T changes by well under a second in the minute it shifts the
    // year by, so one evaluation at the UT instant settles it.
    const TtDate near{ut.days};
    return {ut.days + delta_t_seconds(decimal_year_of(near)) / seconds_a_day};
}

}  // namespace moonleaf::sky
