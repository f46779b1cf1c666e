// Files that hold an official arrangement say which years it covers
// ("Covers: 2004-2026"); a run that prints a year outside them is told so,
// once for each file, and goes on with status 0. Where the file's statutory
// days ("Statutory:") stand in for the arrangement, the warning says so.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/covered_years.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunOptions;
using testing::RunResult;

TEST(CoveredYears, ReadFromTheKeysValue) {
    const struct {
        const char* value;
        std::optional<YearSpan> years;
    } cases[] = {
        {" 2004-2026\n", YearSpan{2004, 2026}},
        {"2026", YearSpan{2026, 2026}},
        {"\t2004-2027   # the arrangement of 2027 added by hand\n", YearSpan{2004, 2027}},
        {"2026-2026", YearSpan{2026, 2026}},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"26", std::nullopt},         // years of four digits only
        {"02026", std::nullopt},
        {"2004-", std::nullopt},
        {"2004-26", std::nullopt},
        {"2026-2004", std::nullopt},  // the last before the first
        {"2004 2026", std::nullopt},
        {"2004-2026x", std::nullopt},
        {"2004 to 2026", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<YearSpan> read = read_covered_years(c.value);
        ASSERT_EQ(read.has_value(), c.years.has_value()) << c.value;
        if (!read) continue;
        EXPECT_EQ(read->first, c.years->first) << c.value;
        EXPECT_EQ(read->last, c.years->last) << c.value;
    }
}

// The years printed by every kind of run against the file's, as the user
// sees them: nothing for years inside, one line per file otherwise.
TEST(CoveredYears, PrintingAYearOutsideWarnsOncePerFile) {
    const std::string program = "moonleaf";
    const std::string holidays = MOONLEAF_SOURCE_DIR "/data/holidays-cn.ini";
    const std::string holidays_en = MOONLEAF_SOURCE_DIR "/data/holidays-cn-en.ini";
    const std::string warned = program + ": " + holidays + ": no arrangement for ";
    const std::string by_law = "; the statutory days of the law are shown, without weekend swaps\n";
    RunOptions options;
    options.environment["SOURCE_DATE_EPOCH"] = "1700000000";
    options.files["mine.ini"] = "Covers: 2020-2022\nCovers: 2025-2027  # the last key counts\n";
    options.files["bad.ini"] = "Covers: 2004 to 2026\n";
    options.files["law.ini"] = "Covers: 2020-2022\nStatutory: 2023-2024 05/01* Labour Day\nStatutory: 2026 05/01* Labour Day\n";
    const struct {
        std::vector<std::string> arguments;
        std::string errors;
    } cases[] = {
        {{"-a", "-y", "2026", "-m", "0", "-r", holidays}, ""},
        {{"-a", "-y", "2004", "-m", "1", "-r", holidays}, ""},
        {{"-a", "-y", "2027", "-m", "1", "-r", holidays}, warned + "2027 (it covers 2004-2026)" + by_law},
        // Pages without a font read the English names.
        {{"-p", "-y", "2003", "-m", "12", "-r", holidays_en},
         program + ": " + holidays_en + ": no arrangement for 2003 (it covers 2004-2026)" + by_law},
        {{"-i", "-y", "2024-2030", "-m", "0", "-r", holidays}, warned + "2027-2030 (it covers 2004-2026)" + by_law},
        // Read twice, still one file.
        {{"-u", "-y", "2000-2030", "-m", "1", "-r", holidays, "-r", holidays},
         warned + "2000-2003 and 2027-2030 (it covers 2004-2026)" + by_law},
        // The laws begin with 1950: before it the file has nothing to show.
        {{"-a", "-y", "1948-1951", "-m", "1", "-r", holidays},
         warned + "1948-1951 (it covers 2004-2026); the statutory days of the law are shown for 1950-1951, "
                  "without weekend swaps\n"},
        {{"-a", "-y", "2019-2027", "-m", "1", "-r", "law.ini"},
         program + ": law.ini: no arrangement for 2019 and 2023-2027 (it covers 2020-2022); the statutory days of "
                   "the law are shown for 2023-2024 and 2026, without weekend swaps\n"},
        // An agenda prints the years its days reach.
        {{"-n", "45", "-y", "2026", "-m", "12", "-r", holidays}, warned + "2027 (it covers 2004-2026)" + by_law},
        {{"-n", "30", "-y", "2026", "-m", "11", "-r", holidays}, ""},
        // Each file for itself, in the order read.
        {{"-a", "-y", "2028", "-m", "1", "-r", holidays, "-r", "mine.ini"},
         warned + "2028 (it covers 2004-2026)" + by_law + program + ": mine.ini: no arrangement for 2028 (it covers 2025-2027)\n"},
        {{"-a", "-y", "2021", "-m", "1", "-r", "mine.ini"},
         program + ": mine.ini: no arrangement for 2021 (it covers 2025-2027)\n"},
        // A key that names no years is told, and the file covers any year.
        {{"-a", "-y", "2030", "-m", "1", "-r", "bad.ini"},
         "moonleaf: bad.ini:1: Covers must be a year or a range of years (2004-2026)\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = run_moonleaf(c.arguments, options);
        EXPECT_EQ(run.status, 0) << c.arguments[2];
        EXPECT_EQ(run.err, c.errors) << c.arguments[2];
        EXPECT_FALSE(run.out.empty());
    }
}

}  // namespace
}  // namespace moonleaf
