/*
 * Parses the lunar fixture text into a map from Gregorian year and month to the solar-term days
 * and lunar month starts, read once and shared by later callers.
 */
#include "support/lunar_fixture.h"

#include <fstream>
#include <sstream>
#include <string>

namespace moonleaf::testing {
namespace {

// Lines "YYYY-MM first second day:month[L] ...".
std::map<std::pair<int, int>, FixtureMonth> read_fixture(const std::string& path) {
    std::map<std::pair<int, int>, FixtureMonth> months;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int year = 0, month = 0;
        char dash = 0;
        FixtureMonth entry;
        fields >> year >> dash >> month >> entry.first_term >> entry.second_term;
        std::string start;
        while (fields >> start) {
            const auto colon = start.find(':');
            const int day = std::stoi(start.substr(0, colon));
            // "19:6L" means that leap month 6 begins on day 19; stoi stops at the L.
            entry.starts[day] = {std::stoi(start.substr(colon + 1)), start.back() == 'L'};
        }
        months[{year, month}] = entry;
    }
    return months;
}

}  // namespace

const std::map<std::pair<int, int>, FixtureMonth>& lunar_fixture() {
    // Filled at the first call and kept for the whole run; a file that cannot be opened gives an
    // empty map.
    static const auto fixture = read_fixture(MOONLEAF_SOURCE_DIR "/tests/fixtures/lunar_days.txt");
    return fixture;
}

}  // namespace moonleaf::testing
