// Prints the almanac of every day from one Gregorian date to another, as the
// program computes it, for the check against another calendar:
//
//   almanac_day_list 1841-01-01 2100-12-31
//
// One line a day, fields parted by tabs: YYYY-MM-DD, then the items in the
// order of almanac_check.js's table (officer … 忌), a list's words parted by
// spaces.
#include <chrono>
#include <cstdio>
#include <string>

#include "almanac/almanac.h"
#include "calendar/day_computation.h"
#include "support/day_list_arguments.h"

int main(int argc, char** argv) {
    std::chrono::sys_days first, last;
    if (argc != 3 || !moonleaf::read_day_argument(argv[1], first) || !moonleaf::read_day_argument(argv[2], last)) {
        std::fputs("usage: almanac_day_list YYYY-MM-DD YYYY-MM-DD\n", stderr);
        return 2;
    }
    std::string line;
    for (std::chrono::sys_days day = first; day <= last; day += std::chrono::days{1}) {
        const moonleaf::Date ymd{day};
        const moonleaf::Almanac a = moonleaf::almanac_of(moonleaf::day_info_of(ymd));
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", moonleaf::year_of(ymd), moonleaf::month_of(ymd),
                      moonleaf::day_of(ymd));
        line = date;
        for (const std::string& item :
             {std::string(a.officer), std::string(a.spirit), std::string(a.spirit_path), std::string(a.spirit_luck),
              std::string(a.lodge), std::string(a.lodge_luck), std::string(a.lodge_animal), moonleaf::clash_text(a),
              std::string(a.sha), std::string(a.year_na_yin), std::string(a.month_na_yin), std::string(a.day_na_yin),
              std::string(a.peng_zu_stem), std::string(a.peng_zu_branch), std::string(a.fetus), std::string(a.joy),
              std::string(a.fortune), std::string(a.wealth), std::string(a.yang_noble), std::string(a.yin_noble),
              std::string(a.nine_star), a.good_spirits.joined(), a.bad_spirits.joined(), a.yi.joined(),
              a.ji.joined()}) {
            line += '\t';
            line += item;
        }
        line += '\n';
        std::fputs(line.c_str(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
