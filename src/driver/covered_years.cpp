#include "driver/covered_years.h"

#include <algorithm>
#include <string>

#include "base/decimal.h"
#include "driver/resource_lines.h"

namespace moonleaf {
namespace {

// Four digits and no fifth: a year as the data files write it.
std::optional<std::int16_t> read_year(const char*& p) {
    int year = 0;
    for (int i = 0; i < 4; ++i) {
        if (!is_digit(p[i])) return std::nullopt;
        year = year * 10 + (p[i] - '0');
    }
    if (is_digit(p[4])) return std::nullopt;
    p += 4;
    return static_cast<std::int16_t>(year);
}

// "2027", or "2027-2030".
std::string years_text(int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

std::optional<YearSpan> read_covered_years(const char* value) {
    const char* p = skip_blanks(value);
    const std::optional<std::int16_t> first = read_year(p);
    if (!first) return std::nullopt;
    std::optional<std::int16_t> last = first;
    if (*p == '-') {
        ++p;
        last = read_year(p);
        if (!last || *last < *first) return std::nullopt;
    }
    p = skip_blanks(p);
    if (*p != '\0' && *p != '\n' && *p != '#') return std::nullopt;
    return YearSpan{*first, *last};
}

void add_covered_years(const std::string& path, YearSpan years, std::vector<CoveredYears>& covers) {
    for (CoveredYears& cover : covers) {
        if (cover.path == path) {
            cover.years = years;
            return;
        }
    }
    covers.push_back({path, years});
}

void warn_uncovered_years(const std::vector<CoveredYears>& covers, YearSpan printed, Diagnostics& diagnostics) {
    for (const CoveredYears& cover : covers) {
        // The years printed before the cover and those after it.
        std::string missing;
        if (printed.first < cover.years.first)
            missing = years_text(printed.first, std::min<int>(printed.last, cover.years.first - 1));
        if (printed.last > cover.years.last) {
            if (!missing.empty()) missing += " and ";
            missing += years_text(std::max<int>(printed.first, cover.years.last + 1), printed.last);
        }
        if (missing.empty()) continue;
        diagnostics.warn("%s: no arrangement for %s (it covers %s)", cover.path.c_str(), missing.c_str(),
                         years_text(cover.years.first, cover.years.last).c_str());
    }
}

}  // namespace moonleaf
