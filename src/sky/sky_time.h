// The time scales of the sky: Terrestrial Time, in which the positions of the
// Sun and the Moon are computed, and Universal Time, on which civil clocks
// run. Each is a Julian date counted in days from J2000.0 (2000-01-01 12:00
// of its own scale), so that one is never taken for the other.
#pragma once

namespace moonleaf::sky {

inline constexpr double j2000_julian_date = 2451545.0;
inline constexpr double seconds_a_day = 86400.0;

// Terrestrial Time, days since J2000.0 TT.
struct TtDate {
    double days = 0;
};

// Universal Time (UT1, which civil time followed before leap seconds and
// stays within a second of since), days since 2000-01-01 12:00 UT.
struct UtDate {
    double days = 0;
};

// TT - UT in seconds at a decimal year (2026.5 for the middle of 2026).
double delta_t_seconds(double decimal_year);

// How far Delta T at a decimal year may be off, in seconds: the measured
// values' own error, then, after the last of them, how far predictions
// drift: the rate the Earth's core sets changes by up to a tenth of a second
// a year within a decade, and what is predicted today for 2100 (this
// program, the Espenak-Meeus polynomials, other calendars) spans some two
// minutes.
double delta_t_uncertainty_seconds(double decimal_year);
// The last year Delta T is measured for; a prediction after it.
double last_measured_delta_t_year();

// The decimal year of a TT instant, close enough for Delta T.
constexpr double decimal_year_of(TtDate tt) { return 2000.0 + tt.days / 365.25; }

UtDate ut_of(TtDate tt);
TtDate tt_of(UtDate ut);

}  // namespace moonleaf::sky
