#include "sky/moon_position.h"

#include <algorithm>
#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "sky/elp_mpp02_series.h"

namespace moonleaf::sky {

namespace {

constexpr double radians_an_arcsecond = ERFA_DAS2R;
constexpr double days_a_century = ERFA_DJC;
constexpr double kilometres_an_au = ERFA_DAU / 1000;

// A value and its rate.
struct SeriesValue {
    double value = 0;
    double rate = 0;
};

// A polynomial and its derivative by Horner's rule.
SeriesValue polynomial(const double* c, int degree, double t) {
    SeriesValue p{c[degree], 0};
    for (int i = degree - 1; i >= 0; --i) {
        p.rate = p.rate * t + p.value;
        p.value = p.value * t + c[i];
    }
    return p;
}

// The turn from the ecliptic of J2000 that the series are referred to (with
// its departure point, the J2000 equinox the lunar laser ranging fixes) to
// the ICRS axes the Earth's place comes in: the IAU 2006 ecliptic of J2000
// with the frame bias, which is built on the same lunar ranging equinox.
struct Turn {
    double matrix[3][3];
};
Turn icrs_from_ecliptic_of_j2000() {
    double ecliptic_from_icrs[3][3];
    eraEcm06(j2000_julian_date, 0, ecliptic_from_icrs);
    Turn turn;
    eraTr(ecliptic_from_icrs, turn.matrix);
    return turn;
}

// Each power's terms of at least `least`: a prefix, the terms going from
// the largest down.
struct Prefixes {
    std::span<const MoonTerm> powers[4];
    Prefixes(MoonCoordinate coordinate, double least) {
        for (std::size_t p = 0; p < coordinate.size() && p < 4; ++p) {
            const auto terms = coordinate[p];
            const auto* end = std::partition_point(terms.data(), terms.data() + terms.size(),
                                                   [least](const MoonTerm& t) { return std::fabs(t.amplitude) >= least; });
            powers[p] = terms.first(static_cast<std::size_t>(end - terms.data()));
        }
    }
};

// One coordinate's value and its rate (a century, from its larger terms) at
// T, centuries from J2000.
SeriesValue series_value(MoonCoordinate coordinate, double t) {
    // The sum of power p, with its rate, times T^p. The rate steers the
    // search for a phase and carries the place back over the light time,
    // and a thousandth of it would do for both: only terms of at least a
    // twentieth of a unit (0.05", or 50 m) add to it, which spares the
    // cosine and the derivative of most terms.
    constexpr double least_for_the_rate = 0.05;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    SeriesValue total;
    double t_power = 1;        // T^p
    double t_power_rate = 0;   // p T^(p-1)
    for (std::size_t p = 0; p < coordinate.size(); ++p) {
        SeriesValue sum;
        for (const MoonTerm& term : coordinate[p]) {
            const double* c = term.phase;
            const double phase = c[0] + c[1] * t + c[2] * t2 + c[3] * t3 + c[4] * t4;
            if (std::fabs(term.amplitude) < least_for_the_rate) {
                sum.value += term.amplitude * std::sin(phase);
                continue;
            }
            const double phase_rate = c[1] + 2 * c[2] * t + 3 * c[3] * t2 + 4 * c[4] * t3;
            sum.value += term.amplitude * std::sin(phase);
            sum.rate += term.amplitude * std::cos(phase) * phase_rate;
        }
        total.value += sum.value * t_power;
        total.rate += sum.rate * t_power + sum.value * t_power_rate;
        t_power_rate = static_cast<double>(p + 1) * t_power;
        t_power *= t;
    }
    return total;
}

}  // namespace

const MoonSeries& moon_series() {
    static const MoonSeries series{elp_mpp02::mean_longitude, elp_mpp02::longitude, elp_mpp02::latitude,
                                   elp_mpp02::distance};
    return series;
}

const MoonSeries& moon_series_to_steer_by() {
    static const Prefixes longitude{elp_mpp02::longitude, 1.0};
    static const Prefixes latitude{elp_mpp02::latitude, 1.0};
    static const Prefixes distance{elp_mpp02::distance, 1.0};
    static const MoonSeries series{elp_mpp02::mean_longitude, longitude.powers, latitude.powers, distance.powers};
    return series;
}

MoonState moon_state(TtDate tt, const MoonSeries& series) {
    const double t = tt.days / days_a_century;
    const SeriesValue w1 = polynomial(series.mean_longitude, 4, t);
    const SeriesValue l = series_value(series.longitude, t);
    const SeriesValue b = series_value(series.latitude, t);
    const SeriesValue r = series_value(series.distance, t);
    const double longitude = w1.value + l.value * radians_an_arcsecond;
    const double longitude_rate = w1.rate + l.rate * radians_an_arcsecond;
    const double latitude = b.value * radians_an_arcsecond;
    const double latitude_rate = b.rate * radians_an_arcsecond;

    // On the moving ecliptic of the series, in kilometres and kilometres a
    // century.
    const double cl = std::cos(longitude), sl = std::sin(longitude);
    const double cb = std::cos(latitude), sb = std::sin(latitude);
    const double x[3] = {r.value * cb * cl, r.value * cb * sl, r.value * sb};
    const double v[3] = {r.rate * cb * cl - r.value * (sb * cl * latitude_rate + cb * sl * longitude_rate),
                         r.rate * cb * sl - r.value * (sb * sl * latitude_rate - cb * cl * longitude_rate),
                         r.rate * sb + r.value * cb * latitude_rate};

    // Laskar's P and Q of the ecliptic's motion turn it to the fixed
    // ecliptic of J2000; the turn itself moves too slowly to count in the
    // velocity.
    static constexpr double p_coefficients[6] = {0, 0.10180391e-4, 0.47020439e-6, -0.5417367e-9, -0.2507948e-11,
                                                 0.463486e-14};
    static constexpr double q_coefficients[6] = {0, -0.113469002e-3, 0.12372674e-6, 0.1265417e-8, -0.1371808e-11,
                                                 -0.320334e-14};
    const double p = polynomial(p_coefficients, 5, t).value;
    const double q = polynomial(q_coefficients, 5, t).value;
    const double s = std::sqrt(1 - p * p - q * q);
    const double laskar[3][3] = {{1 - 2 * p * p, 2 * p * q, 2 * p * s},
                                 {2 * p * q, 1 - 2 * q * q, -2 * q * s},
                                 {-2 * p * s, 2 * q * s, 1 - 2 * p * p - 2 * q * q}};
    static const Turn to_icrs = icrs_from_ecliptic_of_j2000();
    double both[3][3];
    eraRxr(const_cast<double(*)[3]>(to_icrs.matrix), const_cast<double(*)[3]>(laskar), both);

    MoonState state;
    for (int i = 0; i < 3; ++i) {
        state.position[i] = 0;
        state.velocity[i] = 0;
        for (int j = 0; j < 3; ++j) {
            state.position[i] += both[i][j] * x[j] / kilometres_an_au;
            state.velocity[i] += both[i][j] * v[j] / kilometres_an_au / days_a_century;
        }
    }
    return state;
}

}  // namespace moonleaf::sky
