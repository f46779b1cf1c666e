// What leaving out the Moon's smallest terms does to the phases:
//
//   moon_truncation DROPPED
//
// DROPPED holds the terms the program leaves out (tools/astronomia/
// generate.js --dropped). At every phase of 1841-2100 the Moon's place is
// taken with the program's series and with the whole one (those terms
// added back); the difference in longitude on the ecliptic of date, over the
// Moon's gain on the Sun, is what the instant would move by. Fails when any
// moves by 0.1 s or more.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sky/apparent_longitude.h"
#include "sky/moon_position.h"
#include "support/sky_reference.h"

using namespace moonleaf::sky;

namespace {

constexpr double limit_seconds = 0.1;

struct Coordinate {
    std::vector<std::vector<MoonTerm>> powers;
    std::vector<std::span<const MoonTerm>> spans;
};

// The program's terms of a coordinate, with the dropped ones after them.
void join(Coordinate& whole, MoonCoordinate kept) {
    whole.powers.resize(std::max(whole.powers.size(), kept.size()));
    for (std::size_t p = 0; p < kept.size(); ++p) {
        whole.powers[p].insert(whole.powers[p].begin(), kept[p].begin(), kept[p].end());
    }
    for (const auto& terms : whole.powers) whole.spans.emplace_back(terms);
}

void on_ecliptic(const EclipticOfDate& frame, const double p[3], double e[3]) {
    for (int i = 0; i < 3; ++i) {
        e[i] = 0;
        for (int j = 0; j < 3; ++j) e[i] += frame.matrix[i][j] * p[j];
    }
}

double ecliptic_longitude(const EclipticOfDate& frame, const double p[3]) {
    double e[3];
    on_ecliptic(frame, p, e);
    return std::atan2(e[1], e[0]);
}

// The Moon's gain on the Sun, radians a day: its own motion in longitude
// less the Sun's mean motion.
double gain_on_the_sun(const EclipticOfDate& frame, const MoonState& moon) {
    double x[3];
    double v[3];
    on_ecliptic(frame, moon.position, x);
    on_ecliptic(frame, moon.velocity, v);
    return (x[0] * v[1] - x[1] * v[0]) / (x[0] * x[0] + x[1] * x[1]) - 0.9856 * 3.14159265358979323846 / 180;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: moon_truncation DROPPED\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "moon_truncation: %s: cannot be read\n", argv[1]);
        return 2;
    }
    std::map<char, Coordinate> whole;
    std::string line;
    int line_number = 0;
    std::size_t dropped = 0;
    while (std::getline(in, line)) {
        ++line_number;
        std::istringstream fields(line);
        char coordinate;
        std::size_t power;
        MoonTerm term;
        if (!(fields >> coordinate >> power >> term.amplitude >> term.phase[0] >> term.phase[1] >> term.phase[2] >>
              term.phase[3] >> term.phase[4]) ||
            power > 3 || (coordinate != 'L' && coordinate != 'B' && coordinate != 'R')) {
            std::fprintf(stderr, "moon_truncation: %s:%d: not a term\n", argv[1], line_number);
            return 2;
        }
        auto& powers = whole[coordinate].powers;
        if (powers.size() <= power) powers.resize(power + 1);
        powers[power].push_back(term);
        ++dropped;
    }
    const MoonSeries& kept = moon_series();
    join(whole['L'], kept.longitude);
    join(whole['B'], kept.latitude);
    join(whole['R'], kept.distance);
    const MoonSeries full{kept.mean_longitude, whole['L'].spans, whole['B'].spans, whole['R'].spans};

    const TtDate from{(1841 - 2000) * 365.25};
    const TtDate to{(2101 - 2000) * 365.25};
    double largest = 0;
    double at = 0;
    std::size_t count = 0;
    for (const PhaseInstant& phase : moonleaf::testing::moon_phases_between(from, to)) {
        const EclipticOfDate frame = ecliptic_of_date(phase.tt);
        const MoonState a = moon_state(phase.tt, kept);
        const MoonState b = moon_state(phase.tt, full);
        const double rate = gain_on_the_sun(frame, b);
        const double seconds =
            centred_angle(ecliptic_longitude(frame, b.position) - ecliptic_longitude(frame, a.position)) / rate *
            86400;
        if (std::fabs(seconds) > std::fabs(largest)) {
            largest = seconds;
            at = phase.tt.days;
        }
        ++count;
    }
    std::printf("%zu terms left out; %zu phases of 1841-2100: the largest shift %+.4f s (JD %.4f TT), limit %.1f s\n",
                dropped, count, largest, j2000_julian_date + at, limit_seconds);
    const bool passed = count > 12000 && std::fabs(largest) < limit_seconds;
    std::printf("%s\n", passed ? "1 passed, 0 failed" : "0 passed, 1 failed");
    return passed ? 0 : 1;
}
