/*
 * Reads year spans from resource text, keeps one span for each file path, and words the warning
 * for printed years outside it. The readers work on a local pointer and move the caller's only on
 * success, so a failed read leaves the text where it was. The warning turns a test on single years
 * into runs of years, once for the missing years and once for those the law's days reach.
 */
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
        // The terminating NUL is no digit, so a short text ends the loop before anything past its
        // end is read.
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

std::optional<YearSpan> read_year_span(const char*& text) {
    const char* p = skip_blanks(text);
    const std::optional<std::int16_t> first = read_year(p);
    if (!first) return std::nullopt;
    std::optional<std::int16_t> last = first;
    // The hyphen must touch the first year: "2027 - 2030" reads as 2027 alone, and
    // read_covered_years then refuses it at the hyphen.
    if (*p == '-') {
        ++p;
        last = read_year(p);
        if (!last || *last < *first) return std::nullopt;
    }
    text = p;
    return YearSpan{*first, *last};
}

std::optional<YearSpan> read_covered_years(const char* value) {
    const std::optional<YearSpan> years = read_year_span(value);
    if (!years) return std::nullopt;
    value = skip_blanks(value);
    if (*value != '\0' && *value != '\n' && *value != '#') return std::nullopt;
    return years;
}

void add_covered_years(const std::string& path, YearSpan years, std::vector<CoveredYears>& covers) {
    for (CoveredYears& cover : covers) {
        if (cover.path == path) {
            // Only the years change; statutory spans already recorded for the file stay.
            cover.years = years;
            return;
        }
    }
    covers.push_back({path, years});
}

namespace {

// "2027", "1950-2003 and 2027-2030", "1950-1960, 1970 and 2027": the years
// that pass the test among those printed, as runs of years.
template <typename Test>
std::string years_where(YearSpan printed, Test test) {
    std::vector<std::string> runs;
    for (int year = printed.first; year <= printed.last; ++year) {
        if (!test(year)) continue;
        // The inner loop leaves year on the run's last year, never past printed.last, and the
        // outer step moves on from there.
        const int first = year;
        while (year < printed.last && test(year + 1)) ++year;
        runs.push_back(years_text(first, year));
    }
    std::string text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // With three runs, i = 1 gets the comma and i = 2 the "and".
        if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
        text += runs[i];
    }
    return text;
}

bool holds(YearSpan span, int year) { return year >= span.first && year <= span.last; }

}  // namespace

void warn_uncovered_years(const std::vector<CoveredYears>& covers, YearSpan printed, Diagnostics& diagnostics) {
    for (const CoveredYears& cover : covers) {
        const auto missing = [&](int year) { return !holds(cover.years, year); };
        // Limited to missing years, so that the two texts are equal exactly when the law reaches
        // every missing year.
        const auto by_law = [&](int year) {
            return missing(year) && std::ranges::any_of(cover.statutory, [&](YearSpan law) { return holds(law, year); });
        };
        const std::string missing_years = years_where(printed, missing);
        if (missing_years.empty()) continue;
        const std::string law_years = years_where(printed, by_law);
        // The law's days stand in for the arrangement where it has them: the
        // weekend swaps are what is not yet known.
        std::string law;
        if (law_years == missing_years)
            law = "; the statutory days of the law are shown, without weekend swaps";
        else if (!law_years.empty())
            law = "; the statutory days of the law are shown for " + law_years + ", without weekend swaps";
        diagnostics.warn("%s: no arrangement for %s (it covers %s)%s", cover.path.c_str(), missing_years.c_str(),
                         years_text(cover.years.first, cover.years.last).c_str(), law.c_str());
    }
}

}  // namespace moonleaf
