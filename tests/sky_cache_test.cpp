// The instants of a year kept in the user's cache: what a file holds reads
// back bit for bit, a damaged, foreign or lying file is refused whole, and
// runs print the same bytes without a cache, with a cold one, a warm one, a
// damaged one or one that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "sky/sky_cache.h"
#include "sky/sky_events.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

namespace fs = std::filesystem;
using sky::MoonPhase;
using sky::TtDate;
using sky::YearInstants;

// Some of 2026's instants: the terms of January and February, and the new
// and the full moon of lunation 325 (January 2026).
YearInstants some_of_2026() {
    YearInstants instants;
    instants.terms[0] = sky::solar_term_of_month(2026, 1, 0);
    instants.terms[3] = sky::solar_term_of_month(2026, 2, 1);
    instants.phases.push_back({325, MoonPhase::new_moon, sky::moon_phase_instant(325, MoonPhase::new_moon)});
    instants.phases.push_back({325, MoonPhase::full_moon, sky::moon_phase_instant(325, MoonPhase::full_moon)});
    return instants;
}

bool same_instants(const YearInstants& a, const YearInstants& b) {
    if (a.phases.size() != b.phases.size()) return false;
    for (std::size_t i = 0; i < a.terms.size(); ++i) {
        if (a.terms[i].has_value() != b.terms[i].has_value()) return false;
        if (a.terms[i] && a.terms[i]->days != b.terms[i]->days) return false;
    }
    for (std::size_t i = 0; i < a.phases.size(); ++i) {
        if (a.phases[i].lunation != b.phases[i].lunation || a.phases[i].phase != b.phases[i].phase ||
            a.phases[i].tt.days != b.phases[i].tt.days)
            return false;
    }
    return true;
}

TEST(SkyCacheFile, ReadsBackBitForBitAndRefusesWhatItCannotTrust) {
    const YearInstants instants = some_of_2026();
    const std::string bytes = sky::bytes_of_year_instants(2026, instants);
    const auto read = sky::year_instants_of_bytes(bytes, 2026);
    ASSERT_TRUE(read);
    EXPECT_TRUE(same_instants(*read, instants));
    EXPECT_TRUE(sky::year_instants_of_bytes(sky::bytes_of_year_instants(2026, {}), 2026));

    // A file that says one instant is another one, its checksum made good:
    // the full moon filed as lunation 325's first quarter, a term as
    // another month's, a number that is no instant.
    auto lying = [](YearInstants changed) { return sky::bytes_of_year_instants(2026, changed); };
    YearInstants quarter = instants;
    quarter.phases[1].phase = MoonPhase::first_quarter;
    YearInstants month = instants;
    month.terms[10] = month.terms[0];
    YearInstants far = instants;
    far.phases[0].lunation = 100;
    YearInstants nan = instants;
    nan.terms[0] = TtDate{std::numeric_limits<double>::quiet_NaN()};
    YearInstants twice = instants;
    twice.phases.push_back(twice.phases[0]);

    std::string flipped = bytes;
    flipped[flipped.find("\nterm") + 20] ^= 1;
    std::string version = bytes;
    version[version.find("model ") + 6] = '0';
    const std::map<std::string, std::string> refused = {
        {"empty", ""},
        {"cut short", bytes.substr(0, bytes.size() / 2)},
        {"without its last byte", bytes.substr(0, bytes.size() - 1)},
        {"a bit changed", flipped},
        {"another model version", version},
        {"another year", sky::bytes_of_year_instants(2027, instants)},
        {"a phase filed as another", lying(quarter)},
        {"a term filed as another month's", lying(month)},
        {"a phase of another year", lying(far)},
        {"not a number", lying(nan)},
        {"a phase twice", lying(twice)},
        {"a font's cache", "MLFC" + std::string(200, '\0')},
    };
    for (const auto& [what, file] : refused) EXPECT_FALSE(sky::year_instants_of_bytes(file, 2026)) << what;
}

std::vector<fs::path> files_in(const fs::path& directory) {
    std::vector<fs::path> files;
    if (!fs::exists(directory)) return files;
    for (const auto& entry : fs::directory_iterator(directory)) files.push_back(entry.path());
    return files;
}

// A fixed time, so that iCalendar documents of different runs may be the same bytes.
std::string run_with(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment) {
    testing::RunOptions options;
    options.environment = environment;
    options.environment["SOURCE_DATE_EPOCH"] = "1798761600";
    const testing::RunResult result = testing::run_moonleaf(arguments, options);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return result.out;
}

TEST(SkyCacheRuns, WriteTheSameBytesWithTheCacheWithoutItAndWhereItCannotBeWritten) {
    const std::vector<std::string> year = {"-T", "-n", "365", "-y", "2026", "-m", "1"};
    const std::vector<std::string> february_page = {"-p", "-T", "-y", "2026", "-m", "2"};
    const std::vector<std::string> term_events = {"-i", "-T", "-y", "2025-2026", "-m", "0"};
    const std::map<std::string, std::string> local = {{"TZ", "EST5EDT,M3.2.0,M11.1.0"}};
    const testing::TempDir dir;
    dir.write("local.ini", "Times: local\n");
    const std::vector<std::string> local_year = {"-r", (dir.path() / "local.ini").string(), "-n", "365",
                                                 "-y", "2026", "-m", "1"};
    const std::string year_without = run_with(year, {});
    const std::string page_without = run_with(february_page, {});
    const std::string events_without = run_with(term_events, {});
    const std::string local_without = run_with(local_year, local);

    const fs::path cache = dir.path() / "cache";
    const fs::path file = cache / "moonleaf" / "sky-2026";
    const std::map<std::string, std::string> with = {{"XDG_CACHE_HOME", cache.string()}};
    // A month first: the file holds its instants, and the year's run adds
    // the others to it.
    EXPECT_TRUE(run_with(february_page, with) == page_without);
    ASSERT_EQ(files_in(cache / "moonleaf"), std::vector<fs::path>{file});
    const std::string of_february = testing::read_file(file);
    EXPECT_TRUE(run_with(year, with) == year_without);
    const std::string of_the_year = testing::read_file(file);
    EXPECT_GT(of_the_year.size(), of_february.size());
    // Warm: the same bytes, and the file is left as it was.
    EXPECT_TRUE(run_with(year, with) == year_without);
    EXPECT_TRUE(run_with(february_page, with) == page_without);
    EXPECT_EQ(testing::read_file(file), of_the_year);
    // What a warm run prints is what the file holds: Lichun moved by an
    // hour in it moves it in the agenda.
    {
        auto moved = sky::year_instants_of_bytes(of_the_year, 2026);
        ASSERT_TRUE(moved && moved->terms[2]);
        moved->terms[2]->days += 1.0 / 24;
        dir.write("cache/moonleaf/sky-2026", sky::bytes_of_year_instants(2026, *moved));
        const std::string lichun = "Lichun (Start of Spring) 04:02\n";
        ASSERT_NE(year_without.find(lichun), std::string::npos);
        std::string later = year_without;
        later.replace(later.find(lichun), lichun.size(), "Lichun (Start of Spring) 05:02\n");
        EXPECT_EQ(run_with(year, with), later);
        dir.write("cache/moonleaf/sky-2026", of_the_year);
    }
    // The zone is applied to what the file holds.
    std::map<std::string, std::string> local_with = local;
    local_with.insert(with.begin(), with.end());
    EXPECT_TRUE(run_with(local_year, local_with) == local_without);
    EXPECT_EQ(testing::read_file(file), of_the_year);
    // A document over two years keeps a file for each.
    EXPECT_TRUE(run_with(term_events, with) == events_without);
    EXPECT_EQ(files_in(cache / "moonleaf").size(), 2u);

    // A damaged file is not used, and is replaced by a whole one.
    std::string changed_instant = of_the_year;
    changed_instant[changed_instant.find("\nphase") + 20] ^= 1;
    for (const std::string& damaged : {of_the_year.substr(0, of_the_year.size() / 2), changed_instant,
                                       std::string(of_the_year.size(), 'x')}) {
        dir.write("cache/moonleaf/sky-2026", damaged);
        EXPECT_TRUE(run_with(year, with) == year_without);
        EXPECT_EQ(testing::read_file(file), of_the_year);
    }

    // From HOME where XDG_CACHE_HOME is not set.
    EXPECT_TRUE(run_with(year, {{"HOME", dir.path().string()}}) == year_without);
    EXPECT_EQ(files_in(dir.path() / ".cache" / "moonleaf").size(), 1u);
    // A cache directory that cannot be made: the run goes on without it,
    // with a word, and with its status.
    dir.write("plain-file", "");
    testing::RunOptions unkept;
    unkept.environment = {{"XDG_CACHE_HOME", (dir.path() / "plain-file").string()}};
    const testing::RunResult run = testing::run_moonleaf(year, unkept);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "moonleaf: cannot use the cache directory " + (dir.path() / "plain-file").string() +
                           "/moonleaf: Not a directory\n");
    EXPECT_TRUE(run.out == year_without);
}

}  // namespace
}  // namespace moonleaf
