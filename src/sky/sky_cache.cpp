#include "sky/sky_cache.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

#include <erfaextra.h>

#include "base/checksum.h"

namespace moonleaf::sky {
namespace {

constexpr std::string_view magic = "moonleaf sky instants\n";

std::string header_of(int year) {
    char line[200];
    std::snprintf(line, sizeof line, "model %d erfa %s sofa %s\nyear %d\n", sky_model_version, eraVersion(),
                  eraSofaVersion(), year);
    return std::string(magic) + line;
}

// An instant as the 16 hexadecimal digits of its bits, so that it reads
// back as the very number computed, whatever the locale.
void append_instant(std::string& out, const char* kind, long first, int second, TtDate tt) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %ld %d %016" PRIx64 "\n", kind, first, second,
                  std::bit_cast<std::uint64_t>(tt.days));
    out += line;
}

struct InstantLine {
    char kind;  // 't' or 'p'
    long first;
    int second;
    TtDate tt;
};

// One field of a line and the space after it (the last has none); the
// numbers are read as written, without the locale's say.
template <typename Number>
bool take_number(std::string_view& line, Number& value, int base, bool last) {
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value, base);
    if (error != std::errc() || end == line.data()) return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    if (last) return line.empty();
    if (line.empty() || line.front() != ' ') return false;
    line.remove_prefix(1);
    return true;
}

std::optional<InstantLine> instant_line_of(std::string_view line) {
    InstantLine read{};
    if (line.starts_with("term ")) {
        read.kind = 't';
        line.remove_prefix(5);
    } else if (line.starts_with("phase ")) {
        read.kind = 'p';
        line.remove_prefix(6);
    } else {
        return std::nullopt;
    }
    std::uint64_t bits = 0;
    const std::size_t digits = line.size() - std::min(line.size(), line.rfind(' ') + 1);
    if (!take_number(line, read.first, 10, false) || !take_number(line, read.second, 10, false) || digits != 16 ||
        !take_number(line, bits, 16, true))
        return std::nullopt;
    read.tt = TtDate{std::bit_cast<double>(bits)};
    if (!std::isfinite(read.tt.days)) return std::nullopt;
    return read;
}

// Days since J2000.0 of 1 January of a year, near enough to bound it.
double year_start_days(int year) { return (year - 2000) * 365.2425 - 0.5; }

}  // namespace

std::string sky_cache_name(int year) { return "sky-" + std::to_string(year); }

std::string bytes_of_year_instants(int year, const YearInstants& instants) {
    std::string out = header_of(year);
    for (int i = 0; i < 24; ++i) {
        const std::optional<TtDate>& tt = instants.terms[static_cast<std::size_t>(i)];
        if (tt) append_instant(out, "term", i / 2 + 1, i % 2, *tt);
    }
    // In order, so that a year's file is the same whichever months asked first.
    std::vector<KeptPhase> phases = instants.phases;
    std::sort(phases.begin(), phases.end(), [](const KeptPhase& a, const KeptPhase& b) {
        return a.lunation != b.lunation ? a.lunation < b.lunation : a.phase < b.phase;
    });
    for (const KeptPhase& p : phases) append_instant(out, "phase", p.lunation, static_cast<int>(p.phase), p.tt);
    char end[40];
    std::snprintf(end, sizeof end, "end %016" PRIx64 "\n", checksum_of(out));
    return out + end;
}

std::optional<YearInstants> year_instants_of_bytes(std::string_view bytes, int year) {
    const std::string header = header_of(year);
    if (!bytes.starts_with(header) || !bytes.ends_with("\n")) return std::nullopt;
    const std::size_t last = bytes.rfind('\n', bytes.size() - 2);
    if (last == std::string_view::npos || last + 1 < header.size()) return std::nullopt;
    const std::string_view body = bytes.substr(0, last + 1);
    char end[40];
    std::snprintf(end, sizeof end, "end %016" PRIx64 "\n", checksum_of(body));
    if (bytes.substr(last + 1) != end) return std::nullopt;

    YearInstants instants;
    const double start = year_start_days(year);
    for (std::size_t at = header.size(); at < body.size();) {
        const std::size_t newline = body.find('\n', at);
        const std::optional<InstantLine> line = instant_line_of(body.substr(at, newline - at));
        at = newline + 1;
        if (!line) return std::nullopt;
        // Each instant lies where its name says, within the bounds of the
        // first guesses: a file that says otherwise is not to be trusted.
        if (line->kind == 't') {
            if (line->first < 1 || line->first > 12 || line->second < 0 || line->second > 1) return std::nullopt;
            const int month = static_cast<int>(line->first);
            if (std::fabs(line->tt.days - term_guess_days(year, month, line->second)) > 5) return std::nullopt;
            auto& slot = instants.terms[static_cast<std::size_t>((month - 1) * 2 + line->second)];
            if (slot) return std::nullopt;
            slot = line->tt;
        } else {
            if (line->second < 0 || line->second > 3) return std::nullopt;
            const auto phase = static_cast<MoonPhase>(line->second);
            const double mean = mean_phase_days(line->first, phase);
            if (mean < start - 40 || mean > start + 406 || std::fabs(line->tt.days - mean) > 1) return std::nullopt;
            for (const KeptPhase& p : instants.phases)
                if (p.lunation == line->first && p.phase == phase) return std::nullopt;
            instants.phases.push_back({line->first, phase, line->tt});
        }
    }
    return instants;
}

}  // namespace moonleaf::sky
