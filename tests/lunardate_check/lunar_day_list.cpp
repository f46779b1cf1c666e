// Prints the lunar date of every day from one Gregorian date to another, as
// the program's lunar table gives it, for a check against another table:
//
//   lunar_day_list 2061-01-01 2099-12-31
//
// One line a day: YYYY-MM-DD, then the lunar year, month and day, and 1 for a
// day of a leap month, else 0.
#include <chrono>
#include <cstdio>

#include "calendar/lunar_date.h"
#include "support/day_list_arguments.h"

int main(int argc, char** argv) {
    std::chrono::sys_days first, last;
    if (argc != 3 || !moonleaf::read_day_argument(argv[1], first) || !moonleaf::read_day_argument(argv[2], last)) {
        std::fputs("usage: lunar_day_list YYYY-MM-DD YYYY-MM-DD\n", stderr);
        return 2;
    }
    for (std::chrono::sys_days day = first; day <= last; day += std::chrono::days{1}) {
        const moonleaf::Date ymd{day};
        const moonleaf::LunarDate lunar = moonleaf::lunar_date_of(day);
        std::printf("%04d-%02d-%02d %d %d %d %d\n", moonleaf::year_of(ymd), moonleaf::month_of(ymd),
                    moonleaf::day_of(ymd), lunar.year, lunar.month, lunar.day, lunar.leap ? 1 : 0);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
